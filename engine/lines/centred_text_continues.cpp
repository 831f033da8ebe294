#include "engine/lines/centred_text_continues.h"

namespace gridwright::engine {

bool CentredTextContinues(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  if (column <= 1 || column >= host::kMaxColumns) return false;
  const bool neighbourCentred = sheet.HorizontalAlignment(row, column + 1) == kCenterAcrossSelection;
  const bool neighbourEmpty = host::ValueEqualsEmptyText(sheet.Value(row, column + 1));
  if (!neighbourCentred || !neighbourEmpty) return false;
  for (std::int32_t k = column; k > 1; --k) {
    if (sheet.HorizontalAlignment(row, k) != kCenterAcrossSelection) return false;
    if (!host::ValueEqualsEmptyText(sheet.Value(row, k))) return true;
  }
  return false;  // the margin column 1 is never examined
}

}  // namespace gridwright::engine
