// The right edges of the cells, joined down each column into vertical lines. Left borders are
// never read: the host reports a left edge as the right edge of the cell to its left, and the
// zero-width margin column 1 carries the left edges of the sheet's first column.
#include "engine/lines/collapsed_edges.h"
#include "engine/lines/error_value_message.h"
#include "engine/lines/line_progress.h"
#include "engine/lines/line_run_builder.h"
#include "engine/lines/right_edge_keys.h"
#include "engine/lines/scaled_grid.h"
#include "engine/stages.h"

namespace gridwright::engine {
namespace {

// A hidden column's right edge lies on the right edge of the column on its left.
bool HiddenColumn(const RunContext& run, std::int32_t column) {
  return column > 1 && static_cast<std::size_t>(column) < run.grid.columnWidths.size() &&
         run.grid.columnWidths[static_cast<std::size_t>(column)] == 0;
}

// The column-by-column walk. Each cell's key is asked once: the visit of row r asks it of row
// r + 1 and hands it on as its successor's own and, later, above key. That is the visit at
// which the key is first needed either way, so an error value stops the stage at the same cell.
template <typename KeyAt>
void WalkColumns(RunContext& run, KeyAt keyAt) {
  LineStageProgress progress(run.state);
  LineRunBuilder builder;
  const std::int32_t lastRow = run.state.lastRow;
  const std::int32_t lastColumn = run.state.lastColumn;
  const std::int32_t sheetRows = run.state.worksheet->Limits().rows;

  // The visit whose cell the message names; the error value itself lies in a neighbour.
  std::int32_t r = 0;
  std::int32_t c = 0;
  CollapsedEdges collapsed(run.drawing.look == DrawingLook::Sheet, lastRow + 1);
  try {
    for (c = 1; c <= lastColumn; ++c) {
      const float x = ScaledX(run, c);
      collapsed.StartLine(HiddenColumn(run, c));
      r = 1;
      EdgeKey above = EdgeKey::None();
      EdgeKey own = collapsed.Filter(1, keyAt(1, c));
      for (; r <= lastRow; ++r) {
        // Row lastRow + 1 is asked too, as its neighbour: an error value beside it still counts.
        const EdgeKey below = r < sheetRows ? collapsed.Filter(r + 1, keyAt(r + 1, c)) : EdgeKey::None();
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

// The same walk over the keys read beforehand, stepping over the rows where a column has no
// edge: a visit does nothing there but count, unless the key below it met an error value.
void WalkTable(RunContext& run, const RightEdgeKeyTable& table) {
  LineStageProgress progress(run.state);
  LineRunBuilder builder;
  const std::int32_t lastRow = run.state.lastRow;
  const std::int32_t lastColumn = run.state.lastColumn;

  std::int32_t r = 0;
  std::int32_t c = 0;
  CollapsedEdges collapsed(run.drawing.look == DrawingLook::Sheet, lastRow + 1);
  try {
    for (c = 1; c <= lastColumn; ++c) {
      collapsed.StartLine(HiddenColumn(run, c));
      const std::vector<RightEdgeKeyTable::Entry>& entries = table.Column(c);
      std::size_t next = 0;  // the first entry below the rows taken so far
      // The key of row `row` when it is the next entry's, None otherwise.
      const auto take = [&](std::int32_t row) {
        if (next == entries.size() || entries[next].row != row) return EdgeKey::None();
        const RightEdgeKeyTable::Entry& entry = entries[next++];
        if (RightEdgeKeyTable::IsErrorValue(entry)) throw host::ErrorValueComparison();
        return collapsed.Filter(row, table.KeyOf(entry));
      };
      const float x = ScaledX(run, c);
      r = 1;
      EdgeKey above = EdgeKey::None();
      EdgeKey own = take(1);
      while (r <= lastRow) {
        if (!own.drawn) {
          // Up to the row above the next entry, every visit only counts.
          const std::int32_t until = next < entries.size() ? std::min(entries[next].row - 1, lastRow + 1) : lastRow + 1;
          if (until > r) {
            PassOverCells(progress, until - r);
            r = until;
            above = EdgeKey::None();
            if (r > lastRow) break;
          }
        }
        const EdgeKey below = take(r + 1);
        builder.Visit(run, own, above, below, r == lastRow, {x, ScaledY(run, r - 1)}, {x, ScaledY(run, r)});
        AdvanceLineProgress(run, progress, 1);
        above = own;
        own = below;
        ++r;
      }
    }
    FinishLineProgress(run, progress);
  } catch (const host::ErrorValueComparison&) {
    FinishLineProgress(run, progress);  // the visits before the one that met it
    EndOnErrorValue(run, r, c);
  }
}

}  // namespace

void DrawVerticalRules(RunContext& run) {
  // The keys are read row by row first, which the sheet answers several times faster than
  // the walk's column order.
  RightEdgeKeyTable table;
  if (table.Read(run)) {
    WalkTable(run, table);
  } else {
    WalkColumns(run, [&run](std::int32_t row, std::int32_t column) { return RightEdgeKeyDrawnHere(run, row, column); });
  }
}

}  // namespace gridwright::engine
