/*
 * Turns A1-style text into 1-based row and column numbers; an area is split at its colon and each
 * half goes through the cell parser.
 */
#include "host/xlsx/cell_reference.h"

#include "host/worksheet.h"

namespace gridwright::host::xlsx {

bool ParseCellReference(std::string_view text, CellReference& out) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  std::int64_t column = 0;
  const std::size_t lettersStart = i;
  // A fifth letter is left unread, so the digit scan below finds no digits and rejects the text.
  for (; i < text.size() && i - lettersStart < 4; ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c < 'A' || c > 'Z') break;
    // Base 26 without a zero digit: "AB" gives 1 * 26 + 2 = 28.
    column = column * 26 + (c - 'A' + 1);
  }
  if (i == lettersStart) return false;
  if (i < text.size() && text[i] == '$') ++i;
  std::int64_t row = 0;
  const std::size_t digitsStart = i;
  for (; i < text.size() && i - digitsStart < 8; ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    row = row * 10 + (text[i] - '0');
  }
  if (i == digitsStart || i != text.size()) return false;
  if (row < 1 || row > kPackageSheetLimits.rows || column < 1 || column > kPackageSheetLimits.columns) return false;
  out.row = static_cast<std::int32_t>(row);
  out.column = static_cast<std::int32_t>(column);
  return true;
}

bool ParseAreaReference(std::string_view text, CellReference& first, CellReference& last) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    if (!ParseCellReference(text, first)) return false;
    last = first;
    return true;
  }
  // When the second half fails, first has already been overwritten. The corners are not sorted, so
  // "C3:A1" keeps C3 as first.
  return ParseCellReference(text.substr(0, colon), first) && ParseCellReference(text.substr(colon + 1), last);
}

}  // namespace gridwright::host::xlsx
