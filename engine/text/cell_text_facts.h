// What the text stage reads of one cell, read once per cell: the value, the alignment, the
// orientation, the number format and the fonts. Every part of the cell's command is made
// from these, so that no helper asks the sheet again.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/host_constants.h"
#include "host/worksheet.h"

namespace gridwright::engine {

struct CellTextFacts {
  std::int32_t row = 0;
  std::int32_t column = 0;
  host::CellValue value;
  std::int32_t horizontal = kAlignGeneral;
  std::int32_t vertical = kAlignBottom;
  std::int32_t orientation = kOrientationHorizontal;
  std::string_view numberFormat;  // NumberFormatLocal, a view into the workbook
  // Characters(k, 1).Font for k = 1 ... the text's length in UTF-16 units for a text value;
  // the one font of every other value.
  std::vector<host::CharacterFont> fonts;

  bool isText() const { return value.kind == host::ValueKind::Text; }
  bool isVertical() const { return orientation == kOrientationVertical; }
  // Characters(position, 1).Font, position from 1.
  const host::CharacterFont& FontAt(std::int32_t position) const {
    const auto index = static_cast<std::size_t>(position > 0 ? position - 1 : 0);
    return fonts[index < fonts.size() ? index : 0];
  }
};

// Reads the facts of a cell with a value into `facts`, keeping its buffers.
void ReadCellTextFacts(const host::Worksheet& sheet, std::int32_t row, std::int32_t column, CellTextFacts& facts);

// The same into a new record (tests, single questions).
CellTextFacts CellTextFactsOf(const host::Worksheet& sheet, std::int32_t row, std::int32_t column);

}  // namespace gridwright::engine
