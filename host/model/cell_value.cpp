#include <cstdio>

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
  int written;
  if (area.firstRow == area.lastRow && area.firstColumn == area.lastColumn) {
    written = std::snprintf(text_, sizeof text_, "R%dC%d", static_cast<int>(area.firstRow),
                            static_cast<int>(area.firstColumn));
  } else {
    written = std::snprintf(text_, sizeof text_, "R%dC%d:R%dC%d", static_cast<int>(area.firstRow),
                            static_cast<int>(area.firstColumn), static_cast<int>(area.lastRow),
                            static_cast<int>(area.lastColumn));
  }
  length_ = static_cast<std::uint8_t>(written > 0 && written < static_cast<int>(sizeof text_) ? written : 0);
}

}  // namespace gridwright::host
