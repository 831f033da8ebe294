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
// (an inserted row or column has only the default one).
std::int32_t ModelWorksheet::NextCellWithBorderOrValue(std::int32_t row, std::int32_t from, std::int32_t last) const {
  from = std::max(from, 1);
  last = std::min(last, columns_.size());
  if (from > last) return last + 1;
  if (FormatHasBorder(book_.defaultXf)) return from;
  const std::int32_t storedRow = rows_.StoredAt(row);
  if (storedRow == 0) return last + 1;
  const model::RowEntry* entry = StoredRowEntry(storedRow);
  const bool rowBordered = entry != nullptr && entry->hasFormat && FormatHasBorder(entry->xf);
  const bool columnFormatsApply = entry == nullptr || !entry->hasFormat;
  const model::Cell* cellsBegin = entry != nullptr ? sheet_.cells.data() + entry->firstCell : nullptr;
  const model::Cell* cellsEnd = entry != nullptr ? cellsBegin + entry->cellCount : nullptr;
  const std::vector<std::int32_t>& borderedColumns = BorderedColumns();

  const auto& segments = columns_.segments();
  for (std::size_t i = columns_.SegmentIndex(from); i < segments.size(); ++i) {
    const AxisMap::Segment& s = segments[i];
    if (s.viewFirst > last) break;
    if (s.storedFirst == 0) continue;  // inserted columns: the default format only
    const std::int32_t viewFrom = std::max(from, s.viewFirst);
    const std::int32_t viewTo = std::min(last, s.viewFirst + s.count - 1);
    if (viewFrom > viewTo) continue;
    if (rowBordered) return viewFrom;
    const std::int32_t storedFrom = s.storedFirst + (viewFrom - s.viewFirst);
    const std::int32_t storedTo = s.storedFirst + (viewTo - s.viewFirst);
    std::int32_t found = storedTo + 1;
    if (cellsBegin != nullptr) {
      const model::Cell* cell = std::lower_bound(cellsBegin, cellsEnd, storedFrom, [](const model::Cell& c, std::int32_t wanted) {
        return c.column < wanted;
      });
      if (cell != cellsEnd) found = std::min<std::int32_t>(found, cell->column);
    }
    if (columnFormatsApply) {
      const auto column = std::lower_bound(borderedColumns.begin(), borderedColumns.end(), storedFrom);
      if (column != borderedColumns.end()) found = std::min(found, *column);
    }
    if (found <= storedTo) return s.viewFirst + (found - s.storedFirst);
  }
  return last + 1;
}

}  // namespace gridwright::host
