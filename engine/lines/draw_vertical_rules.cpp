// The right edges of the cells, joined down each column into vertical lines. Left borders are
// never read: the host reports a left edge as the right edge of the cell to its left, and the
// zero-width margin column 1 carries the left edges of the sheet's first column.
#include "engine/lines/centred_text_continues.h"
#include "engine/lines/edge_key.h"
#include "engine/lines/error_value_message.h"
#include "engine/lines/line_progress.h"
#include "engine/lines/line_run_builder.h"
#include "engine/lines/merge_area_bounds.h"
#include "engine/lines/scaled_grid.h"
#include "engine/stages.h"

namespace gridwright::engine {
namespace {

std::int32_t LastColumnOfCell(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  return sheet.MergeCells(row, column) ? MergeAreaBounds(sheet, row, column).lastColumn : column;
}

// The right edge inside a centred-across text is not drawn: the text runs over it.
EdgeKey RightEdgeKey(const RunContext& run, std::int32_t row, std::int32_t column) {
  const std::int32_t lineStyle = run.state.worksheet->BorderLineStyle(row, column, host::kEdgeRight);
  if (lineStyle == kLineStyleNone) return EdgeKey::None();
  if (CentredTextContinues(*run.state.worksheet, row, column)) return EdgeKey::None();
  return BorderEdgeKeyOfStyle(run, row, column, BorderEdge::Right, lineStyle);
}

// Only a cell that is unmerged or in the last column of its merge area draws its right edge.
EdgeKey KeyIfDrawnHere(const RunContext& run, std::int32_t row, std::int32_t column, std::int32_t lastColumnOfCell) {
  return lastColumnOfCell == column ? RightEdgeKey(run, row, column) : EdgeKey::None();
}

[[noreturn]] void EndOnErrorValue(RunContext& run, std::int32_t row, std::int32_t column) {
  run.ui.ShowMessage(ErrorValueMessage(row, column), kErrorValueTitle, MessageIcon::Exclamation);
  run.ui.EndApplication();
  throw ApplicationEnded{};
}

}  // namespace

void DrawVerticalRules(RunContext& run) {
  LineStageProgress progress(run.state);
  LineRunBuilder builder;
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t lastRow = run.state.lastRow;
  const std::int32_t lastColumn = run.state.lastColumn;

  // The visit whose cell the message names; the error value itself lies in a neighbour.
  std::int32_t r = 0;
  std::int32_t c = 0;
  try {
    for (c = 1; c <= lastColumn; ++c) {
      const float x = ScaledX(run, c);
      // Each cell's merge state and key are asked once: the visit of row r asks them of row
      // r + 1 and hands them on as its successor's own and, later, above values. That is the
      // visit at which they are first asked either way, so an error value stops the stage at
      // the same cell.
      r = 1;
      EdgeKey above = EdgeKey::None();
      EdgeKey own = KeyIfDrawnHere(run, 1, c, LastColumnOfCell(sheet, 1, c));
      for (; r <= lastRow; ++r) {
        // Row lastRow + 1 is asked too, as its neighbour: an error value beside it still counts.
        const EdgeKey below =
            r < host::kMaxRows ? KeyIfDrawnHere(run, r + 1, c, LastColumnOfCell(sheet, r + 1, c)) : EdgeKey::None();

        builder.Visit(run, own, above, below, r == lastRow, {x, ScaledY(run, r - 1)}, {x, ScaledY(run, r)});
        AdvanceLineProgress(run, progress, 1);

        above = own;
        own = below;
      }
    }
  } catch (const host::ErrorValueComparison&) {
    EndOnErrorValue(run, r, c);
  }
}

}  // namespace gridwright::engine
