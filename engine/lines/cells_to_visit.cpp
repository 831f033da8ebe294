/*
 * Builds ascending column lists for the walks along a row. Each function clears its output first,
 * so one vector can serve row after row.
 */
#include "engine/lines/cells_to_visit.h"

#include <algorithm>
#include <iterator>

namespace gridwright::engine {

void CellsWithBorderOrValue(const host::Worksheet& sheet, std::int32_t row, std::int32_t lastColumn,
                            std::vector<std::int32_t>& columns) {
  columns.clear();
  // The search resumes right behind each stretch and ends at the first empty one.
  for (host::Worksheet::ColumnStretch stretch = sheet.NextCellsWithBorderOrValue(row, 1, lastColumn); !stretch.empty();
       stretch = sheet.NextCellsWithBorderOrValue(row, stretch.last + 1, lastColumn)) {
    for (std::int32_t c = stretch.first; c <= stretch.last; ++c) columns.push_back(c);
  }
}

// `out` must be neither `a` nor `b`, as it is cleared before they are read.
void MergeColumns(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b, std::vector<std::int32_t>& out) {
  out.clear();
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
}

void WithLeftNeighbours(const std::vector<std::int32_t>& columns, std::int32_t lastColumn, std::vector<std::int32_t>& out) {
  out.clear();
  for (const std::int32_t c : columns) {
    // Comparing with out.back() drops repeats: columns 3 and 4 give 2, 3, 4.
    if (c - 1 >= 1 && c - 1 <= lastColumn && (out.empty() || out.back() < c - 1)) out.push_back(c - 1);
    if (c <= lastColumn && (out.empty() || out.back() < c)) out.push_back(c);
  }
}

}  // namespace gridwright::engine
