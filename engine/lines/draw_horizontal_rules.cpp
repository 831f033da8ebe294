// The bottom edges of the cells, joined along each row into horizontal lines. Top borders are
// never read: the host reports a top edge as the bottom edge of the cell above, and the
// zero-height margin row 1 carries the top edges of the sheet's first row.
#include <vector>

#include "engine/lines/cells_to_visit.h"
#include "engine/lines/collapsed_edges.h"
#include "engine/lines/edge_key.h"
#include "engine/lines/line_progress.h"
#include "engine/lines/line_run_builder.h"
#include "engine/lines/scaled_grid.h"
#include "engine/stages.h"

namespace gridwright::engine {
namespace {

// Only a cell that is unmerged or in the last row of its merge area draws its bottom edge: the
// edges between the inner rows of a merged area are never drawn.
EdgeKey BottomEdgeKey(const RunContext& run, std::int32_t row, std::int32_t column) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t lastRowOfCell = sheet.MergeCells(row, column) ? sheet.MergeArea(row, column).lastRow : row;
  if (lastRowOfCell != row) return EdgeKey::None();
  return BorderEdgeKey(run, row, column, BorderEdge::Bottom);
}

}  // namespace

void DrawHorizontalRules(RunContext& run) {
  LineStageProgress progress(run.state);
  run.state.currentLayer.clear();
  LineRunBuilder builder;
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t sheetRows = sheet.Limits().rows;

  const std::int32_t lastRow = run.state.lastRow;
  const std::int32_t lastColumn = run.state.lastColumn;
  // Each visited cell's key is asked once, for the whole row, and serves as the own key of
  // its visit and as the neighbour key of the visits beside it; a cell not visited has no
  // bottom edge (neither it nor the cell below has a border), its key stays None. The key
  // right of lastColumn is never needed: a run always closes at lastColumn.
  std::vector<EdgeKey> keys(static_cast<std::size_t>(lastColumn) + 2);
  std::vector<std::int32_t> thisRow;
  std::vector<std::int32_t> nextRow;
  std::vector<std::int32_t> visited;
  if (lastRow >= 1) CellsWithBorderOrValue(sheet, 1, lastColumn, nextRow);
  CollapsedEdges collapsed(run.drawing.look == DrawingLook::Sheet, lastColumn);

  for (std::int32_t r = 1; r <= lastRow; ++r) {
    std::swap(thisRow, nextRow);
    // The top edges of the row below are the bottom edges of this one.
    nextRow.clear();
    if (r < sheetRows) CellsWithBorderOrValue(sheet, r + 1, lastColumn, nextRow);
    MergeColumns(thisRow, nextRow, visited);
    // A hidden row's bottom edge lies on the bottom edge of the row above.
    collapsed.StartLine(r > 1 && static_cast<std::size_t>(r) < run.grid.rowHeights.size() &&
                        run.grid.rowHeights[static_cast<std::size_t>(r)] == 0);
    for (const std::int32_t c : visited) keys[static_cast<std::size_t>(c)] = collapsed.Filter(c, BottomEdgeKey(run, r, c));
    const float y = ScaledY(run, r);
    std::int32_t counted = 0;  // the cells of this row counted so far
    for (const std::int32_t c : visited) {
      const auto index = static_cast<std::size_t>(c);
      PassOverCells(progress, c - 1 - counted);
      // Column 2 never compares itself with the zero-width margin column 1 on its left: a run
      // that column 1 opened is still open there, and any other starts at column 2.
      const EdgeKey left = c > 2 ? keys[index - 1] : EdgeKey::None();
      const EdgeKey right = c < lastColumn ? keys[index + 1] : EdgeKey::None();
      builder.Visit(run, keys[index], left, right, c == lastColumn, {ScaledX(run, c - 1), y}, {ScaledX(run, c), y});
      AdvanceLineProgress(run, progress, 1);
      counted = c;
    }
    PassOverCells(progress, lastColumn - counted);
    for (const std::int32_t c : visited) keys[static_cast<std::size_t>(c)] = EdgeKey::None();
  }
  FinishLineProgress(run, progress);
}

}  // namespace gridwright::engine
