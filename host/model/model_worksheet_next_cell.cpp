// Where the cells are that may draw a line or hold a value: the line stages ask it to step
// over the long stretches of a drawing extent that hold neither.
#include <algorithm>

#include "host/model/model_worksheet.h"

namespace gridwright::host {

bool ModelWorksheet::FormatHasBorder(std::uint16_t xf) const {
  const std::array<std::uint8_t, 6>& codes = borderCodes_[xf];
  return std::any_of(codes.begin(), codes.end(), [](std::uint8_t code) { return code != 0; });
}

const std::vector<std::int32_t>& ModelWorksheet::BorderedColumns() const {
  std::call_once(borderedColumnsOnce_, [this] {
    for (std::size_t c = 1; c < sheet_.columns.size(); ++c) {
      const model::ColumnEntry& entry = sheet_.columns[c];
      if (entry.hasInfo && FormatHasBorder(entry.xf)) borderedColumns_.push_back(static_cast<std::int32_t>(c));
    }
  });
  return borderedColumns_;
}

// A cell without a record takes its row's format, else its column's, else the default one
// (an inserted row or column has only the default one). The stretch ends where the stored
// cells and the bordered column formats leave a gap, or at the end of a stretch of columns
// that keep one distance to their stored numbers.
Worksheet::ColumnStretch ModelWorksheet::NextCellsWithBorderOrValue(std::int32_t row, std::int32_t from,
                                                                    std::int32_t last) const {
  from = std::max(from, 1);
  last = std::min(last, columns_.size());
  if (from > last) return {};
  if (FormatHasBorder(book_.defaultXf)) return {from, last};
  const std::int32_t storedRow = rows_.StoredAt(row);
  if (storedRow == 0) return {};
  const model::RowEntry* entry = StoredRowEntry(storedRow);
  const bool rowBordered = entry != nullptr && entry->hasFormat && FormatHasBorder(entry->xf);
  const bool columnFormatsApply = entry == nullptr || !entry->hasFormat;
  const model::Cell* cellsBegin = entry != nullptr ? sheet_.cells.data() + entry->firstCell : nullptr;
  const model::Cell* cellsEnd = entry != nullptr ? cellsBegin + entry->cellCount : nullptr;
  const std::vector<std::int32_t>& bordered = BorderedColumns();

  const auto& segments = columns_.segments();
  for (std::size_t i = columns_.SegmentIndex(from); i < segments.size(); ++i) {
    const AxisMap::Segment& s = segments[i];
    if (s.viewFirst > last) break;
    if (s.storedFirst == 0) continue;  // inserted columns: the default format only
    const std::int32_t viewFrom = std::max(from, s.viewFirst);
    const std::int32_t viewTo = std::min(last, s.viewFirst + s.count - 1);
    if (viewFrom > viewTo) continue;
    if (rowBordered) return {viewFrom, viewTo};
    const std::int32_t storedFrom = s.storedFirst + (viewFrom - s.viewFirst);
    const std::int32_t storedTo = s.storedFirst + (viewTo - s.viewFirst);
    const model::Cell* cell =
        cellsBegin == nullptr ? nullptr
                              : std::lower_bound(cellsBegin, cellsEnd, storedFrom,
                                                 [](const model::Cell& c, std::int32_t wanted) { return c.column < wanted; });
    auto column = columnFormatsApply ? std::lower_bound(bordered.begin(), bordered.end(), storedFrom) : bordered.end();
    const auto nextOf = [&]() {
      std::int32_t next = storedTo + 1;
      if (cell != nullptr && cell != cellsEnd) next = std::min<std::int32_t>(next, cell->column);
      if (column != bordered.end()) next = std::min(next, *column);
      return next;
    };
    const std::int32_t first = nextOf();
    if (first > storedTo) continue;
    // Grow the stretch while the next stored cell or bordered column is the next column.
    std::int32_t end = first;
    for (;;) {
      while (cell != nullptr && cell != cellsEnd && cell->column <= end) ++cell;
      while (column != bordered.end() && *column <= end) ++column;
      if (nextOf() != end + 1 || end + 1 > storedTo) break;
      ++end;
    }
    return {s.viewFirst + (first - s.storedFirst), s.viewFirst + (end - s.storedFirst)};
  }
  return {};
}

}  // namespace gridwright::host
