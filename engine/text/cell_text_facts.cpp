#include "engine/text/cell_text_facts.h"

namespace gridwright::engine {

void ReadCellTextFacts(const host::Worksheet& sheet, std::int32_t row, std::int32_t column, CellTextFacts& facts) {
  facts.row = row;
  facts.column = column;
  facts.value = sheet.Value(row, column);
  facts.horizontal = sheet.HorizontalAlignment(row, column);
  facts.vertical = sheet.VerticalAlignment(row, column);
  facts.orientation = sheet.Orientation(row, column);
  facts.numberFormat = sheet.NumberFormatLocal(row, column);
  const std::size_t count = facts.isText() && !facts.value.text.empty() ? facts.value.text.size() : 1;
  facts.fonts.resize(count);
  sheet.CharacterFonts(row, column, facts.fonts);
}

CellTextFacts CellTextFactsOf(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  CellTextFacts facts;
  ReadCellTextFacts(sheet, row, column, facts);
  return facts;
}

}  // namespace gridwright::engine
