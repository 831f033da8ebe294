#include <charconv>

#include "host/worksheet.h"

namespace gridwright::host {

bool ValueEqualsEmptyText(const CellValue& value) {
  switch (value.kind) {
    case ValueKind::Empty: return true;
    case ValueKind::Text: return value.text.empty();
    case ValueKind::Error: throw ErrorValueComparison();
    default: return false;
  }
}

// A one-cell area is written as its one cell ("R3C2"), the way the host writes it.
R1C1Address::R1C1Address(const CellArea& area) {
  // std::to_chars, not printf: the dump asks this of every cell. Any four numbers fit.
  char* at = text_;
  const auto put = [&at, this](char letter, std::int32_t number) {
    *at++ = letter;
    at = std::to_chars(at, text_ + sizeof text_, number).ptr;
  };
  put('R', area.firstRow);
  put('C', area.firstColumn);
  if (area.firstRow != area.lastRow || area.firstColumn != area.lastColumn) {
    *at++ = ':';
    put('R', area.lastRow);
    put('C', area.lastColumn);
  }
  length_ = static_cast<std::uint8_t>(at - text_);
}

}  // namespace gridwright::host
