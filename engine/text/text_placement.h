// Where a cell text is inserted and the width it wraps in. All values are single precision,
// multiplied by drawingScale; y is the distance below the sheet's top.
#pragma once

#include <cstdint>

#include "engine/run_context.h"
#include "engine/text/cell_text_facts.h"

namespace gridwright::engine {

// Reads currentJustifyCode, so CellJustification must have run for the cell.
float TextInsertionX(const RunContext& run, const CellTextFacts& cell, std::int32_t lastColumn, bool merged);
float TextInsertionX(const RunContext& run, std::int32_t row, std::int32_t column, std::int32_t lastColumn,
                     bool merged);
float TextInsertionY(const RunContext& run, std::int32_t row, std::int32_t lastRow, bool merged);
// The wrapping width of a justified horizontal text (0 when the cell is narrower than both
// margins), or in the sheet look of a wrapped one; 0 (no width) for every other text.
float MTextWidth(const RunContext& run, const CellTextFacts& cell, std::int32_t lastColumn, bool merged);
float MTextWidth(const RunContext& run, std::int32_t row, std::int32_t column, std::int32_t lastColumn, bool merged);

// The summed width of columns first ... last, and height of rows first ... last (single
// precision, in index order; indexes outside the grid count 0).
float ColumnSpanWidth(const GridGeometry& grid, std::int32_t first, std::int32_t last);
float RowSpanHeight(const GridGeometry& grid, std::int32_t first, std::int32_t last);

}  // namespace gridwright::engine
