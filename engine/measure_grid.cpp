// The row heights and column widths of the drawing extent, and their running sums.
#include "engine/stages.h"

namespace gridwright::engine {

// Sums are single precision in index order, as every later stage relies on: the script's
// numbers are the decimal text of exactly these values.
void MeasureGrid(RunContext& run) {
  const host::Worksheet& sheet = *run.state.worksheet;
  const std::int32_t lastRow = run.state.lastRow;
  const std::int32_t lastColumn = run.state.lastColumn;
  GridGeometry& grid = run.grid;
  grid.rowHeights.assign(static_cast<std::size_t>(lastRow) + 2, 0.0f);
  grid.rowBottoms.assign(static_cast<std::size_t>(lastRow) + 1, 0.0f);
  grid.columnWidths.assign(static_cast<std::size_t>(lastColumn) + 1, 0.0f);
  grid.columnRights.assign(static_cast<std::size_t>(lastColumn) + 1, 0.0f);

  float sum = 0;
  for (std::int32_t i = 1; i <= lastRow; ++i) {
    const float height = static_cast<float>(sheet.RowHeight(i));
    grid.rowHeights[i] = height;
    sum += height;
    grid.rowBottoms[i] = sum;
  }
  sum = 0;
  // Sheet look: the pixels the sheet draws each column with, padding included, at 0.75 pt
  // each (the column width factor scales only the classic drawing's character units).
  const bool sheetLook = run.drawing.look == DrawingLook::Sheet;
  const double factor = run.fine.columnWidthFactor;
  for (std::int32_t j = 1; j <= lastColumn; ++j) {
    const float width = sheetLook ? static_cast<float>(kPointsPerPixel * sheet.ColumnPixelWidth(j))
                                  : static_cast<float>(factor * sheet.ColumnWidth(j));
    grid.columnWidths[j] = width;
    sum += width;
    grid.columnRights[j] = sum;
  }
}

}  // namespace gridwright::engine
