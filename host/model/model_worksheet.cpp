/*
 * Answers questions about cells, formats, borders and sizes from the stored sheet, which stays as
 * it was read. Two axis maps translate current row and column numbers into stored ones, so
 * inserting or deleting changes only the maps and the merged areas, which are kept in current
 * numbers. A format question first tries a path without searching and falls back to bisection;
 * both have to give the same answer. Cell, row and column formats are indexes into the workbook's
 * format list, and borders are read from a table of line codes prepared per format.
 */
#include "host/model/model_worksheet.h"

#include <algorithm>
#include <array>

#include "host/model/column_width.h"
#include "host/model/vb_text.h"

namespace gridwright::host {
namespace {

// A border line's two answers, side by side so that one code looks up both.
struct LineAnswer {
  std::int32_t style, weight;
};

// BIFF line-style codes 0-13 as (LineStyle, Weight).
constexpr std::array<LineAnswer, 14> kLineAnswers{{
    {-4142, 2}, {1, 2}, {1, -4138}, {-4115, 2}, {-4118, 2}, {1, 4}, {-4119, 4},
    {1, 1}, {-4115, -4138}, {4, 2}, {4, -4138}, {5, 2}, {5, -4138}, {13, -4138},
}};

// Indexed by the stored alignment code, so the order is fixed: code 2 answers -4108. Codes past
// the end get a fallback in the two alignment methods, 1 for horizontal and -4107 for vertical.
constexpr std::array<std::int32_t, 8> kHorizontal{1, -4131, -4108, -4152, 5, -4130, 7, -4117};
constexpr std::array<std::int32_t, 5> kVertical{-4160, -4108, -4107, -4130, -4117};

// The cell of `column` among the first `count` cells of a row, by bisection.
[[gnu::noinline]] const model::Cell* SearchRow(const model::Cell* first, std::uint32_t count, std::int32_t column) {
  const model::Cell* end = first + count;
  // Needs the cells in ascending column order. The bisection stops at the first cell at or right
  // of the wanted column, which counts only when it is exactly that column.
  const model::Cell* it =
      std::lower_bound(first, end, column, [](const model::Cell& c, std::int32_t wanted) { return c.column < wanted; });
  return it != end && it->column == column ? it : nullptr;
}

// Codes above 13 become 0, no line, because `kLineAnswers` has 14 entries and is indexed without a
// further check.
std::uint8_t Drawn(std::uint8_t code) { return code <= 13 ? code : 0; }

// Positions in ModelWorksheet::borderCodes_, by Borders index - kDiagonalDown.
constexpr std::size_t kLeftSlot = kEdgeLeft - kDiagonalDown;
constexpr std::size_t kTopSlot = kEdgeTop - kDiagonalDown;
constexpr std::size_t kBottomSlot = kEdgeBottom - kDiagonalDown;
constexpr std::size_t kRightSlot = kEdgeRight - kDiagonalDown;

}  // namespace

// A direct row index costs 4 bytes per row up to the last stored one: kept while that is at
// most a .xls sheet's height or a few times the rows stored.
constexpr std::int32_t kDenseRowsAlways = kMaxRows;
// A sheet whose last stored row is 1,000,000 gets the direct index only with 125,000 stored rows
// or more; with fewer, each row lookup bisects.
constexpr std::size_t kDenseRowsPerStoredRow = 8;

// Prepares what later questions look up: the row index, the merged areas and the border codes of
// each format. `limits_` has to be initialized before the two axis maps, which are sized from it.
ModelWorksheet::ModelWorksheet(const model::Workbook& book, const model::Sheet& sheet)
    : book_(book), sheet_(sheet), limits_(book.limits), rows_(limits_.rows), columns_(limits_.columns) {
  // Rows are stored in ascending order, which `SearchRowSlot` relies on too, so the last entry has
  // the highest number.
  const std::int32_t lastRow = sheet.rows.empty() ? 0 : sheet.rows.back().row;
  denseRowIndex_ = lastRow <= kDenseRowsAlways ||
                   static_cast<std::size_t>(lastRow) <= kDenseRowsPerStoredRow * sheet.rows.size();
  if (denseRowIndex_) {
    rowIndex_.assign(static_cast<std::size_t>(lastRow) + 1, 0);
    // Positions are stored plus one, so that the 0 the index was filled with means "row not
    // stored"; the first entry gets 1.
    for (std::size_t i = 0; i < sheet.rows.size(); ++i)
      rowIndex_[static_cast<std::size_t>(sheet.rows[i].row)] = static_cast<std::uint32_t>(i + 1);
  }
  std::vector<CellArea> merges;
  merges.reserve(sheet.merges.size());
  for (const model::MergeRange& m : sheet.merges) merges.push_back({m.firstRow, m.firstColumn, m.lastRow, m.lastColumn});
  merges_ = MergeIndex(std::move(merges));
  borderCodes_.reserve(book.xfs.size());
  for (const model::Xf& xf : book.xfs) {
    // The order has to match the Borders index minus `kDiagonalDown`: down, up, left, top, bottom,
    // right. Both diagonals share one stored code, and each takes it only when its own flag is
    // set.
    borderCodes_.push_back({xf.diagonalDown ? Drawn(xf.diagonal) : std::uint8_t{0},
                            xf.diagonalUp ? Drawn(xf.diagonal) : std::uint8_t{0}, Drawn(xf.left), Drawn(xf.top),
                            Drawn(xf.bottom), Drawn(xf.right)});
  }
}

// The position in `sheet_.rows` plus one, or 0 for a row not stored. The cast makes a negative row
// a huge number that fails the bounds test. Where the direct index exists it reaches to the last
// stored row, so a row beyond it needs no search.
std::uint32_t ModelWorksheet::RowSlot(std::int32_t storedRow) const {
  if (static_cast<std::uint32_t>(storedRow) < rowIndex_.size()) return rowIndex_[static_cast<std::size_t>(storedRow)];
  return denseRowIndex_ ? 0 : SearchRowSlot(storedRow);
}

// `RowSlot` by bisection, for sheets without a direct index; the result is shifted by one in the
// same way.
std::uint32_t ModelWorksheet::SearchRowSlot(std::int32_t storedRow) const {
  const auto it = std::lower_bound(sheet_.rows.begin(), sheet_.rows.end(), storedRow,
                                   [](const model::RowEntry& r, std::int32_t wanted) { return r.row < wanted; });
  return it != sheet_.rows.end() && it->row == storedRow ? static_cast<std::uint32_t>(it - sheet_.rows.begin()) + 1 : 0;
}

// Row 0, the mark for a position without a stored row, is turned away here together with rows
// beyond the sheet.
const model::RowEntry* ModelWorksheet::StoredRow(std::int32_t storedRow) const {
  if (storedRow < 1 || storedRow > limits_.rows) return nullptr;
  const std::uint32_t index = RowSlot(storedRow);
  return index == 0 ? nullptr : &sheet_.rows[index - 1];
}

const model::RowEntry* ModelWorksheet::StoredRowEntry(std::int32_t storedRow) const { return StoredRow(storedRow); }

// The format of a cell that neither has a record nor lies in a formatted row: its column's, or the
// workbook's default where no column entry applies.
std::uint16_t ModelWorksheet::ColumnXf(std::int32_t storedColumn) const {
  const model::ColumnEntry* entry = sheet_.ColumnInfo(storedColumn);
  return entry != nullptr ? entry->xf : book_.defaultXf;
}

// Goes from the cheapest test to the dearest: left of the row's first cell, found by position, at
// or beyond the last cell, and only then a bisection. With cells in columns 2, 3 and 7, column 7
// lies at distance 5, past the count of 3, and the test of the last cell finds it.
const model::Cell* ModelWorksheet::StoredCell(const model::RowEntry* row, std::int32_t storedColumn) const {
  if (row == nullptr || row->cellCount == 0) return nullptr;
  const model::Cell* first = sheet_.cells.data() + row->firstCell;
  if (storedColumn < first->column) return nullptr;
  // Columns rise strictly along a row, so a cell lies at most this far from the row's first
  // one, and exactly there in a row without gaps.
  const auto distance = static_cast<std::uint32_t>(storedColumn - first->column);
  if (distance < row->cellCount && first[distance].column == storedColumn) return first + distance;
  const model::Cell* last = first + row->cellCount - 1;
  if (storedColumn >= last->column) return storedColumn == last->column ? last : nullptr;
  // The wanted cell can only lie before index `distance`, so the search stops there. With cells in
  // columns 2, 4, 5 and 9, column 5 has distance 3, and the first three cells are searched. The
  // minimum keeps the search inside this row's cells when the distance exceeds their number.
  return SearchRow(first, std::min(distance, row->cellCount), storedColumn);
}

const model::Cell* ModelWorksheet::CellAt(std::int32_t row, std::int32_t column) const {
  const std::int32_t storedRow = rows_.StoredAt(row);
  const std::int32_t storedColumn = columns_.StoredAt(column);
  // Either axis answers 0 for a position without a stored counterpart, such as an inserted row;
  // there is no cell to find there.
  if (storedRow == 0 || storedColumn == 0) return nullptr;
  return StoredCell(StoredRow(storedRow), storedColumn);
}

// The stored cell when it is found without a search: inside the stretches of both axes that
// keep one shift, in a row without gaps before it. Null otherwise, and for a cell not stored.
const model::Cell* ModelWorksheet::QuickCell(std::int32_t row, std::int32_t column) const {
  // A 0 can also mean just that the number lies outside the current stretch. A null result
  // therefore proves nothing, and the caller has to go on to `CellAt`.
  const std::int32_t storedRow = rows_.StoredInStretch(row);
  const std::int32_t storedColumn = columns_.StoredInStretch(column);
  if (storedRow == 0 || storedColumn == 0) return nullptr;
  const std::uint32_t index = RowSlot(storedRow);
  if (index == 0) return nullptr;
  const model::RowEntry& entry = sheet_.rows[index - 1];
  if (entry.cellCount == 0) return nullptr;
  const model::Cell* first = sheet_.cells.data() + entry.firstCell;
  const auto distance = static_cast<std::uint32_t>(storedColumn - first->column);  // wraps left of the first
  // One unsigned comparison guards both sides: with the first cell in column 3, column 1 gives
  // 4294967294, which is past any count.
  if (distance >= entry.cellCount || first[distance].column != storedColumn) return nullptr;
  return first + distance;
}

// XfIndexAt when it needs no search: inside the stretches of both axes that keep one shift,
// for a cell found by position, a cell outside its row's stored span, or a row not stored.
// -1 otherwise.
std::int32_t ModelWorksheet::QuickXfIndex(std::int32_t row, std::int32_t column) const {
  const std::int32_t storedRow = rows_.StoredInStretch(row);
  const std::int32_t storedColumn = columns_.StoredInStretch(column);
  if (storedRow == 0 || storedColumn == 0) return -1;
  const auto columnXf = [this, storedColumn]() -> std::int32_t { return ColumnXf(storedColumn); };
  const std::uint32_t index = RowSlot(storedRow);
  if (index == 0) return columnXf();
  const model::RowEntry& entry = sheet_.rows[index - 1];
  if (entry.cellCount != 0) {
    const model::Cell* first = sheet_.cells.data() + entry.firstCell;
    const auto distance = static_cast<std::uint32_t>(storedColumn - first->column);  // wraps left of the first
    // A mismatch here means that the row has gaps, so the wanted cell may still sit at an earlier
    // position. With cells in columns 2, 4 and 5, column 4 has distance 2, where column 5 is
    // found, and -1 sends the caller to the search.
    if (distance < entry.cellCount) return first[distance].column == storedColumn ? first[distance].xf : -1;
    const model::Cell& last = first[entry.cellCount - 1];
    if (storedColumn == last.column) return last.xf;
    // Strictly between the first and last cell, only a search can tell whether the column is
    // stored.
    if (storedColumn > first->column && storedColumn < last.column) return -1;
  }
  // By now the cell is known not to be stored, so the row's format comes before the column's, the
  // same precedence as in `XfIndexAt`.
  return entry.hasFormat ? entry.xf : columnXf();
}

// The full lookup: the cell's own format, then the row's if it has one, then the column's. An
// inserted row or column has no stored format and gets the workbook's default.
std::uint16_t ModelWorksheet::XfIndexAt(std::int32_t row, std::int32_t column) const {
  const std::int32_t storedRow = rows_.StoredAt(row);
  const std::int32_t storedColumn = columns_.StoredAt(column);
  if (storedRow == 0 || storedColumn == 0) return book_.defaultXf;
  const model::RowEntry* entry = StoredRow(storedRow);
  if (const model::Cell* cell = StoredCell(entry, storedColumn)) return cell->xf;
  if (entry != nullptr && entry->hasFormat) return entry->xf;
  return ColumnXf(storedColumn);
}

const model::Xf& ModelWorksheet::XfAt(std::int32_t row, std::int32_t column) const {
  const std::int32_t quick = QuickXfIndex(row, column);
  // Index 0 is a valid format, so only a negative number means that the quick way gave no answer.
  return book_.xfs[quick >= 0 ? static_cast<std::size_t>(quick) : XfIndexAt(row, column)];
}

CellValue ModelWorksheet::Value(std::int32_t row, std::int32_t column) const {
  const model::Cell* cell = QuickCell(row, column);
  if (cell == nullptr) cell = CellAt(row, column);
  CellValue value;
  // A cell not stored and a Blank record give the same answer, the untouched default value.
  if (cell == nullptr) return value;
  switch (cell->kind) {
    case model::StoredKind::Blank:
      break;
    case model::StoredKind::Number: {
      // Dates are stored as plain numbers. One counts as a date only if its format is a date
      // format and the number passes `IsDateSerial` for the workbook's date system; otherwise it
      // stays a number.
      const bool isDate = book_.formats[book_.xfs[cell->xf].format].isDate && IsDateSerial(cell->number, book_.date1904);
      value.kind = isDate ? ValueKind::Date : ValueKind::Number;
      value.number = cell->number;
      break;
    }
    case model::StoredKind::Text: {
      const model::StringEntry& entry = book_.strings[cell->text];
      value.kind = ValueKind::Text;
      // Taking the substring of a view avoids building a string from the shared characters of all
      // texts. An offset beyond their end would make `substr` throw.
      value.text = std::u16string_view(book_.characters).substr(entry.offset, entry.length);
      break;
    }
    case model::StoredKind::Boolean:
      value.kind = ValueKind::Boolean;
      value.number = cell->code != 0 ? 1 : 0;
      break;
    case model::StoredKind::Error:
      value.kind = ValueKind::Error;
      value.errorCode = cell->code;
      break;
  }
  return value;
}

// The text of the cell's value, empty for an empty cell. An error value has no text here and
// throws `ErrorValueComparison`, so callers have to expect that.
std::u16string ModelWorksheet::ValueText(std::int32_t row, std::int32_t column) const {
  const CellValue value = Value(row, column);
  switch (value.kind) {
    case ValueKind::Empty: return {};
    case ValueKind::Number: return VbNumberText(value.number);
    case ValueKind::Date: return VbDateText(value.number, book_.date1904);
    case ValueKind::Text: return std::u16string(value.text);
    case ValueKind::Boolean: return value.number != 0 ? u"True" : u"False";
    case ValueKind::Error: break;
  }
  throw ErrorValueComparison();
}

// The nearest row above `row` with content in this column, or 1 if there is none; `row` itself
// does not count. `contentRows` lists stored rows in ascending order, so each segment of the axis
// map, from the lowest upwards, is translated to stored numbers and bisected. If rows 11-12 were
// inserted and stored rows 4 and 11 are filled, asking from row 13 skips the inserted segment and
// answers 4, while asking from row 20 answers 13.
std::int32_t ModelWorksheet::EndUp(std::int32_t row, std::int32_t column) const {
  const std::int32_t storedColumn = columns_.StoredAt(column);
  if (storedColumn == 0 || row <= 1 || static_cast<std::size_t>(storedColumn) >= sheet_.contentRows.size()) return 1;
  const std::vector<std::int32_t>& filled = sheet_.contentRows[static_cast<std::size_t>(storedColumn)];
  const std::int32_t from = std::min(row - 1, rows_.size());
  const auto& segments = rows_.segments();
  // The test comes before the decrement, so the unsigned counter runs from the segment holding
  // `from` down to 0 without wrapping.
  for (std::size_t i = rows_.SegmentIndex(from) + 1; i-- > 0;) {
    const AxisMap::Segment& s = segments[i];
    if (s.storedFirst == 0) continue;
    const std::int32_t viewLast = std::min(from, s.viewFirst + s.count - 1);
    const std::int32_t storedLast = s.storedFirst + (viewLast - s.viewFirst);
    const auto it = std::upper_bound(filled.begin(), filled.end(), storedLast);
    // The row found may lie before this segment, in one further up or among deleted rows, so it
    // counts only from `storedFirst` on.
    if (it != filled.begin() && *(it - 1) >= s.storedFirst) return s.viewFirst + (*(it - 1) - s.storedFirst);
  }
  return 1;
}

// Works like `EndUp`, walking the column segments from right to left. It bisects the row's own
// cells instead of a list of filled positions, which is why it has to step over Blank records
// itself.
std::int32_t ModelWorksheet::EndToLeft(std::int32_t row, std::int32_t column) const {
  const std::int32_t storedRow = rows_.StoredAt(row);
  if (storedRow == 0 || column <= 1) return 1;
  const model::RowEntry* entry = StoredRow(storedRow);
  if (entry == nullptr || entry->cellCount == 0) return 1;
  const auto begin = sheet_.cells.begin() + entry->firstCell;
  const auto end = begin + entry->cellCount;
  const std::int32_t from = std::min(column - 1, columns_.size());
  const auto& segments = columns_.segments();
  for (std::size_t i = columns_.SegmentIndex(from) + 1; i-- > 0;) {
    const AxisMap::Segment& s = segments[i];
    if (s.storedFirst == 0) continue;
    const std::int32_t viewLast = std::min(from, s.viewFirst + s.count - 1);
    const std::int32_t storedLast = s.storedFirst + (viewLast - s.viewFirst);
    auto it = std::upper_bound(begin, end, storedLast,
                               [](std::int32_t c, const model::Cell& cell) { return c < cell.column; });
    // Blank records in between are skipped.
    while (it != begin && (it - 1)->column >= s.storedFirst) {
      --it;
      if (it->kind != model::StoredKind::Blank) return s.viewFirst + (it->column - s.storedFirst);
    }
  }
  return 1;
}

bool ModelWorksheet::MergeCells(std::int32_t row, std::int32_t column) const { return merges_.Find(row, column) != nullptr; }

CellArea ModelWorksheet::MergeArea(std::int32_t row, std::int32_t column) const {
  // Returned as a copy, because the pointer would dangle once a reshape replaces `merges_`.
  if (const CellArea* area = merges_.Find(row, column)) return *area;
  return {row, column, row, column};
}

std::int32_t ModelWorksheet::HorizontalAlignment(std::int32_t row, std::int32_t column) const {
  const std::int32_t xf = QuickXfIndex(row, column);
  const std::uint8_t code = (xf >= 0 ? book_.xfs[static_cast<std::size_t>(xf)] : XfAt(row, column)).horizontal;
  return code < kHorizontal.size() ? kHorizontal[code] : 1;
}

std::int32_t ModelWorksheet::VerticalAlignment(std::int32_t row, std::int32_t column) const {
  const std::uint8_t code = XfAt(row, column).vertical;
  return code < kVertical.size() ? kVertical[code] : -4107;
}

// Stored 1-90 is the upward angle itself, 91-180 is 90 plus the downward angle, and 255 is stacked
// text: 45 answers 45, and 135 answers -45. The remaining codes, 0 among them, count as
// horizontal.
std::int32_t ModelWorksheet::Orientation(std::int32_t row, std::int32_t column) const {
  const std::int32_t rotation = XfAt(row, column).rotation;
  if (rotation == 255) return -4166;
  if (rotation >= 1 && rotation <= 90) return rotation;
  if (rotation >= 91 && rotation <= 180) return -(rotation - 90);
  return -4128;
}

bool ModelWorksheet::WrapText(std::int32_t row, std::int32_t column) const { return XfAt(row, column).wrap; }

std::int32_t ModelWorksheet::IndentLevel(std::int32_t row, std::int32_t column) const {
  return XfAt(row, column).indent;
}

bool ModelWorksheet::ShrinkToFit(std::int32_t row, std::int32_t column) const { return XfAt(row, column).shrink; }

// BorderCode when the cell's format is found without a search, -1 otherwise.
std::int32_t ModelWorksheet::QuickBorderCode(std::int32_t row, std::int32_t column, std::int32_t index) const {
  // An index outside the six borders gives -1 as well, which leaves it to `BorderCode` to answer
  // 0.
  if (index < kDiagonalDown || index > kEdgeRight) return -1;
  const std::int32_t xf = QuickXfIndex(row, column);
  if (xf < 0) return -1;
  const std::uint8_t own = borderCodes_[static_cast<std::size_t>(xf)][static_cast<std::size_t>(index - kDiagonalDown)];
  // Diagonals lie inside a single cell, so a missing one is final; only the four edges go on to
  // the neighbour.
  if (own != 0 || index <= kDiagonalUp) return own;
  return SharedEdgeCode(row, column, index);
}

std::uint8_t ModelWorksheet::BorderCode(std::int32_t row, std::int32_t column, std::int32_t index) const {
  if (index < kDiagonalDown || index > kEdgeRight) return 0;
  const std::uint8_t own = borderCodes_[XfIndexAt(row, column)][static_cast<std::size_t>(index - kDiagonalDown)];
  if (own != 0 || index <= kDiagonalUp) return own;
  return SharedEdgeCode(row, column, index);
}

// An edge without a line of its own shows the line its neighbour draws on the shared edge.
std::uint8_t ModelWorksheet::SharedEdgeCode(std::int32_t row, std::int32_t column, std::int32_t index) const {
  std::int32_t neighbourRow = row;
  std::int32_t neighbourColumn = column;
  std::size_t slot = 0;
  switch (index) {
    case kEdgeLeft:
      // At the rim of the sheet there is no neighbour, and the edge stays without a line.
      if (column <= 1) return 0;
      --neighbourColumn;
      // The shared edge is the opposite one from the neighbour's side. If column 3 has no left
      // line and column 2 draws code 5 on its right, column 3 answers code 5 on its left, which is
      // line style 1 and weight 4.
      slot = kRightSlot;
      break;
    case kEdgeTop:
      if (row <= 1) return 0;
      --neighbourRow;
      slot = kBottomSlot;
      break;
    case kEdgeBottom:
      if (row >= limits_.rows) return 0;
      ++neighbourRow;
      slot = kTopSlot;
      break;
    case kEdgeRight:
      if (column >= limits_.columns) return 0;
      ++neighbourColumn;
      slot = kLeftSlot;
      break;
    default:
      return 0;
  }
  const std::int32_t quick = QuickXfIndex(neighbourRow, neighbourColumn);
  const std::size_t xf = quick >= 0 ? static_cast<std::size_t>(quick) : XfIndexAt(neighbourRow, neighbourColumn);
  // Reads only the neighbour's own line. Asking its `BorderCode` instead would come back to this
  // cell and recurse without end when neither draws a line.
  return borderCodes_[xf][slot];
}

std::int32_t ModelWorksheet::BorderLineStyle(std::int32_t row, std::int32_t column, std::int32_t index) const {
  const std::int32_t quick = QuickBorderCode(row, column, index);
  return kLineAnswers[quick >= 0 ? static_cast<std::size_t>(quick) : BorderCode(row, column, index)].style;
}

std::int32_t ModelWorksheet::BorderWeight(std::int32_t row, std::int32_t column, std::int32_t index) const {
  const std::int32_t quick = QuickBorderCode(row, column, index);
  return kLineAnswers[quick >= 0 ? static_cast<std::size_t>(quick) : BorderCode(row, column, index)].weight;
}

// All six borders with a single format lookup. Each pair has to equal what `BorderLineStyle` and
// `BorderWeight` answer for the same index.
Worksheet::BorderAnswers ModelWorksheet::Borders(std::int32_t row, std::int32_t column) const {
  const std::int32_t quick = QuickXfIndex(row, column);
  const std::array<std::uint8_t, 6>& own =
      borderCodes_[quick >= 0 ? static_cast<std::size_t>(quick) : XfIndexAt(row, column)];
  BorderAnswers answers;
  for (std::size_t slot = 0; slot < own.size(); ++slot) {
    const auto index = static_cast<std::int32_t>(slot) + kDiagonalDown;
    const std::uint8_t code = own[slot] != 0 || index <= kDiagonalUp ? own[slot] : SharedEdgeCode(row, column, index);
    answers[slot] = {kLineAnswers[code].style, kLineAnswers[code].weight};
  }
  return answers;
}

double ModelWorksheet::RowHeight(std::int32_t row) const {
  if (row < 1 || row > limits_.rows) return 0;
  const AxisMap::Position position = rows_.Find(row);
  // A height set after opening wins over the stored one, even over a hidden row's 0. Next comes
  // the row's own record, then the sheet's default.
  if (position.hasSize) return position.size;
  if (position.stored != 0) {
    const model::RowEntry* entry = StoredRow(position.stored);
    // Twentieths of a point: 255 gives 12.75. An entry without a height record falls through to
    // the default.
    if (entry != nullptr && entry->hasRecord) return entry->hidden ? 0 : entry->heightTwips / 20.0;
  }
  return sheet_.defaultRowsHidden ? 0 : sheet_.defaultRowHeightTwips / 20.0;
}

double ModelWorksheet::ColumnWidth(std::int32_t column) const {
  if (column < 1 || column > limits_.columns) return 0;
  const AxisMap::Position position = columns_.Find(column);
  if (position.hasSize) return position.size;
  // Going through pixels gives the width as drawn: 64 pixels at a digit width of 7 are (64 - 5) /
  // 7 = 8.43. A hidden column has 0 pixels, which gives 0.
  return ColumnWidthFromPixels(StoredColumnPixels(position.stored), book_.maxDigitWidth);
}

std::int32_t ModelWorksheet::ColumnPixelWidth(std::int32_t column) const {
  if (column < 1 || column > limits_.columns) return 0;
  const AxisMap::Position position = columns_.Find(column);
  // A set width is in characters and needs the padding added again: 8.43 at a digit width of 7
  // rounds to 59 pixels, plus 5 makes 64.
  if (position.hasSize) return ColumnPixelsFromWidth(position.size, book_.maxDigitWidth);
  return StoredColumnPixels(position.stored);
}

std::int32_t ModelWorksheet::StoredColumnPixels(std::int32_t stored) const {
  if (const model::ColumnEntry* entry = sheet_.ColumnInfo(stored)) {
    if (entry->hidden) return 0;
    // An entry without a width of its own still leaves the width to the sheet-wide values below.
    if (entry->hasWidth) return ColumnPixelsFromUnits(entry->width256, book_.maxDigitWidth);
  }
  // A negative standard width means that the sheet has none. The default count of characters then
  // decides, rounded up to a multiple of 8 pixels: 8 characters at a digit width of 7 make 61, so
  // 64.
  if (sheet_.standardWidth256 >= 0)
    return ColumnPixelsFromUnits(static_cast<std::uint32_t>(sheet_.standardWidth256), book_.maxDigitWidth);
  return ColumnPixelsFromDefault(sheet_.defaultColumnWidth, book_.maxDigitWidth);
}

CharacterFont ModelWorksheet::CharacterFontAt(std::int32_t row, std::int32_t column, std::int32_t start) const {
  const model::Cell* cell = CellAt(row, column);
  if (cell != nullptr && cell->kind == model::StoredKind::Text) {
    const model::StringEntry& entry = book_.strings[cell->text];
    if (entry.runCount > 0) {
      const auto begin = book_.runs.begin() + entry.firstRun;
      const auto end = begin + entry.runCount;
      // `start` counts characters from 1, the runs from 0; a start below 1 is taken as the first
      // character.
      const std::int32_t position = start > 0 ? start - 1 : 0;
      const auto it = std::upper_bound(begin, end, position,
                                       [](std::int32_t p, const model::Run& run) { return p < run.start; });
      // The run before the bisection's result is the last one beginning at or before the
      // character. In front of the first run, or in a run marked `kCellFont`, the cell's own font
      // applies.
      if (it != begin && (it - 1)->font != model::kCellFont) return book_.fonts[(it - 1)->font].answer;
    }
  }
  return book_.fonts[XfAt(row, column).font].answer;
}

// A text's font changes only where one of its stored runs begins.
std::int32_t ModelWorksheet::SameFontUntil(std::int32_t row, std::int32_t column, std::int32_t start,
                                           std::int32_t length) const {
  const model::Cell* cell = CellAt(row, column);
  // Anything but text has one font throughout. The result never falls below `start`, so a caller
  // that continues at the next character always advances.
  if (cell == nullptr || cell->kind != model::StoredKind::Text) return std::max(start, length);
  const model::StringEntry& entry = book_.strings[cell->text];
  const auto begin = book_.runs.begin() + entry.firstRun;
  const auto end = begin + entry.runCount;
  const std::int32_t position = start > 0 ? start - 1 : 0;
  // With runs beginning at 3 and 7 in a text of 10 characters, start 1 answers 3, start 4 answers
  // 7 and start 8 answers 10.
  const auto next = std::upper_bound(begin, end, position, [](std::int32_t p, const model::Run& run) { return p < run.start; });
  // The next run begins at 0-based `next->start`: the stretch ends at the character before it,
  // whose 1-based number that is.
  return std::max(start, next == end ? length : std::min<std::int32_t>(next->start, length));
}

std::string_view ModelWorksheet::NumberFormatLocal(std::int32_t row, std::int32_t column) const {
  return book_.formats[XfAt(row, column).format].local;
}

CellInterior ModelWorksheet::Interior(std::int32_t row, std::int32_t column) const {
  return XfAt(row, column).interior;
}

// Each method that changes the sheet calls this first, so a protected sheet throws before anything
// has moved.
void ModelWorksheet::CheckUnprotected() const {
  if (sheet_.isProtected) throw SheetProtected();
}

// Moves the merged areas to the numbers that hold after [first, last] was inserted or deleted on
// one axis. The caller has already clamped the range to the sheet.
void ModelWorksheet::ReshapeMerges(bool rows, bool insert, std::int32_t first, std::int32_t last) {
  const std::int32_t size = rows ? limits_.rows : limits_.columns;
  const std::int32_t count = last - first + 1;
  std::vector<CellArea> kept;
  kept.reserve(merges_.areas().size());
  // Each area is a copy that `low` and `high` write into, so the index being read stays intact
  // until it is replaced.
  for (CellArea area : merges_.areas()) {
    std::int32_t& low = rows ? area.firstRow : area.firstColumn;
    std::int32_t& high = rows ? area.lastRow : area.lastColumn;
    if (insert) {
      // Inserting rows 3-4 turns an area over rows 3-5 into 5-7, and one over rows 2-5 into 2-7.
      // An area pushed wholly off the sheet is dropped, one pushed off in part is cut at the last
      // line.
      if (low >= first) low += count;
      if (high >= first) high += count;  // an insertion inside the area widens it
      if (low > size) continue;
      high = std::min(high, size);
    } else {
      // The ends first move inward to the nearest lines that remain, then up by the deleted count.
      // Deleting rows 3-5 turns an area over rows 4-8 into 6-8 and then 3-5; an area over rows 3-5
      // gets the reversed range 6-2 and is dropped.
      const std::int32_t keptLow = (low < first || low > last) ? low : last + 1;
      const std::int32_t keptHigh = (high < first || high > last) ? high : first - 1;
      if (keptLow > keptHigh) continue;
      low = keptLow > last ? keptLow - count : keptLow;
      high = keptHigh > last ? keptHigh - count : keptHigh;
    }
    // An area reduced to one cell is no longer a merge: rows 2-4 of one column keep only row 2
    // when rows 3-5 go.
    if (area.firstRow == area.lastRow && area.firstColumn == area.lastColumn) continue;
    kept.push_back(area);
  }
  // The areas keep their order, on which `MergeIndex` relies for areas starting in the same row.
  // The new index also starts without the old one's remembered answer.
  merges_ = MergeIndex(std::move(kept));
}

void ModelWorksheet::DeleteColumns(std::int32_t first, std::int32_t last) {
  CheckUnprotected();
  first = std::max(first, 1);
  last = std::min(last, limits_.columns);
  // A reversed range, or one wholly outside the sheet, changes nothing.
  if (first > last) return;
  // Map and merges have to change together with the same clamped range, or merge answers would
  // belong to other columns than cell answers.
  columns_.Delete(first, last);
  ReshapeMerges(false, false, first, last);
}

void ModelWorksheet::DeleteRows(std::int32_t first, std::int32_t last) {
  CheckUnprotected();
  first = std::max(first, 1);
  last = std::min(last, limits_.rows);
  if (first > last) return;
  rows_.Delete(first, last);
  ReshapeMerges(true, false, first, last);
}

void ModelWorksheet::InsertRows(std::int32_t first, std::int32_t last) {
  CheckUnprotected();
  first = std::max(first, 1);
  last = std::min(last, limits_.rows);
  if (first > last) return;
  // `first` to `last` are the numbers the new rows will have; the row that was `first` moves below
  // them.
  rows_.Insert(first, last);
  ReshapeMerges(true, true, first, last);
}

void ModelWorksheet::InsertColumns(std::int32_t first, std::int32_t last) {
  CheckUnprotected();
  first = std::max(first, 1);
  last = std::min(last, limits_.columns);
  if (first > last) return;
  columns_.Insert(first, last);
  ReshapeMerges(false, true, first, last);
}

namespace {

// The current number of a stored position, 0 when it was deleted.
std::int32_t ViewOf(const AxisMap& map, std::int32_t stored) {
  // Segments of inserted positions have no stored numbers and are skipped. In a segment that
  // begins at current row 13 and stored row 11, stored row 12 is now row 14.
  for (const AxisMap::Segment& s : map.segments())
    if (s.storedFirst != 0 && stored >= s.storedFirst && stored < s.storedFirst + s.count)
      return s.viewFirst + (stored - s.storedFirst);
  return 0;
}

}  // namespace

// The area always begins at row 1, column 1, and only its far ends grow. Blank records count as
// well, since the kind of a cell is not looked at.
CellArea ModelWorksheet::UsedArea() const {
  CellArea area{1, 1, 1, 1};
  for (const model::RowEntry& row : sheet_.rows) {
    if (row.cellCount == 0) continue;
    const std::int32_t viewRow = ViewOf(rows_, row.row);
    if (viewRow == 0) continue;
    bool any = false;
    for (std::uint32_t i = row.firstCell; i < row.firstCell + row.cellCount; ++i) {
      const std::int32_t viewColumn = ViewOf(columns_, sheet_.cells[i].column);
      if (viewColumn == 0) continue;
      area.lastColumn = std::max(area.lastColumn, viewColumn);
      any = true;
    }
    // A row whose stored cells all lie in deleted columns does not extend the area.
    if (any) area.lastRow = std::max(area.lastRow, viewRow);
  }
  // Merged areas are already in current numbers, so they need no translation, and they may reach
  // beyond the last stored cell.
  for (const CellArea& merge : merges_.areas()) {
    area.lastRow = std::max(area.lastRow, merge.lastRow);
    area.lastColumn = std::max(area.lastColumn, merge.lastColumn);
  }
  return area;
}

void ModelWorksheet::SetRowHeight(std::int32_t row, double points) {
  CheckUnprotected();
  // The size is kept in the axis map under the current row number; the stored row record is left
  // alone.
  rows_.SetSize(row, points);
}

void ModelWorksheet::SetColumnWidth(std::int32_t column, double characters) {
  CheckUnprotected();
  // Kept in characters, as `ColumnWidth` reports it; `ColumnPixelWidth` converts it when asked.
  columns_.SetSize(column, characters);
}

}  // namespace gridwright::host
