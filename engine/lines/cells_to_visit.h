// The cells of a row the line stages visit: those that may have a border or a value, and the
// neighbours that share an edge with them. Every other cell of the drawing extent has no
// line on the edges the stage asks, so the walks step over it and only count it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/worksheet.h"

namespace gridwright::engine {

// Columns 1 ... lastColumn of `row` whose cell may have a border or a value, ascending,
// written to `columns`.
void CellsWithBorderOrValue(const host::Worksheet& sheet, std::int32_t row, std::int32_t lastColumn,
                            std::vector<std::int32_t>& columns);

// The sorted union of two ascending lists, written to `out`.
void MergeColumns(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b, std::vector<std::int32_t>& out);

// Each column and the one to its left (the cell whose right edge it shares), within
// 1 ... lastColumn, ascending and without repeats, written to `out`. `columns` may hold
// lastColumn + 1, whose left edge is the right edge of lastColumn.
void WithLeftNeighbours(const std::vector<std::int32_t>& columns, std::int32_t lastColumn, std::vector<std::int32_t>& out);

}  // namespace gridwright::engine
