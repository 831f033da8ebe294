// The diagonals of the cells: one line per diagonal of an unmerged cell, one line across the
// whole area for the diagonal of a merged area. Diagonals are never joined.
#include <algorithm>
#include <vector>

#include "engine/lines/cells_to_visit.h"
#include "engine/lines/edge_key.h"
#include "engine/lines/line_progress.h"
#include "engine/lines/scaled_grid.h"
#include "engine/lines/write_border_line.h"
#include "engine/stages.h"

namespace gridwright::engine {

void DrawDiagonalRules(RunContext& run) {
  LineStageProgress progress(run.state);
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t lastRow = run.state.lastRow;
  const std::int32_t lastColumn = run.state.lastColumn;

  // Only a cell with a format of its own can have a diagonal; the others are counted.
  std::vector<std::int32_t> candidates;
  for (std::int32_t r = 1; r <= lastRow; ++r) {
    CellsWithBorderOrValue(sheet, r, lastColumn, candidates);
    std::int32_t counted = 0;  // the cells of this row counted so far
    for (const std::int32_t c : candidates) {
      if (c <= counted) continue;  // passed over with a merged area's diagonal
      PassOverCells(progress, c - 1 - counted);
      const std::int32_t downStyle = sheet.BorderLineStyle(r, c, host::kDiagonalDown);
      const std::int32_t upStyle = sheet.BorderLineStyle(r, c, host::kDiagonalUp);
      const bool down = downStyle != kLineStyleNone;
      const bool up = upStyle != kLineStyleNone;
      // Both diagonals of a cell share one key: the down diagonal's when it has a line.
      EdgeKey key = down ? BorderEdgeKeyOfStyle(run, r, c, BorderEdge::DiagonalDown, downStyle) : EdgeKey::None();
      if (!key.drawn && up) key = BorderEdgeKeyOfStyle(run, r, c, BorderEdge::DiagonalUp, upStyle);

      std::int32_t count = 1;
      if (key.drawn) {
        if (sheet.MergeCells(r, c)) {
          const host::CellArea area = sheet.MergeArea(r, c);
          // An area may reach past the drawing extent, where the grid has no positions: its
          // diagonal is drawn across the part that is drawn, and the walk never counts cells
          // beyond lastColumn.
          const std::int32_t bottom = std::min(area.lastRow, lastRow);
          const std::int32_t right = std::min(area.lastColumn, lastColumn);
          if (r == area.firstRow && c == area.firstColumn) {
            if (down) {
              WriteBorderLine(run, key.layer, key.look, ScaledX(run, c - 1), ScaledY(run, r - 1), ScaledX(run, right),
                              ScaledY(run, bottom));
            }
            if (up) {
              WriteBorderLine(run, key.layer, key.look, ScaledX(run, c - 1), ScaledY(run, bottom), ScaledX(run, right),
                              ScaledY(run, r - 1));
            }
          }
          // The area's other cells in this row are passed over, and counted.
          count = right - c + 1;
        } else {
          if (down) {
            WriteBorderLine(run, key.layer, key.look, ScaledX(run, c - 1), ScaledY(run, r - 1), ScaledX(run, c), ScaledY(run, r));
          }
          if (up) {
            WriteBorderLine(run, key.layer, key.look, ScaledX(run, c - 1), ScaledY(run, r), ScaledX(run, c), ScaledY(run, r - 1));
          }
        }
      }
      AdvanceLineProgress(run, progress, static_cast<std::int16_t>(count));
      counted = c + count - 1;
    }
    PassOverCells(progress, lastColumn - counted);
  }
  FinishLineProgress(run, progress);
}

}  // namespace gridwright::engine
