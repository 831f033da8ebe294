/*
 * Reads from the sheet what the text stage needs of one cell. ReadCellTextFacts overwrites each
 * field of a record that can be used again for the next cell; CellTextFactsOf does the same with a
 * new one. Fonts are spread out to one entry per UTF-16 unit, so a later lookup by position is a
 * plain index.
 */
#include "engine/text/cell_text_facts.h"

#include <algorithm>

namespace gridwright::engine {

void ReadCellTextFacts(const host::Worksheet& sheet, std::int32_t row, std::int32_t column, CellTextFacts& facts) {
  facts.row = row;
  facts.column = column;
  facts.value = sheet.Value(row, column);
  facts.horizontal = sheet.HorizontalAlignment(row, column);
  facts.vertical = sheet.VerticalAlignment(row, column);
  facts.orientation = sheet.Orientation(row, column);
  facts.numberFormat = sheet.NumberFormatLocal(row, column);
  // A text's font is asked once per stretch of one font, every other value's once.
  const auto count = static_cast<std::int32_t>(facts.isText() && !facts.value.text.empty() ? facts.value.text.size() : 1);
  // At least one entry, even for an empty text, so FontAt has one to return.
  facts.fonts.resize(static_cast<std::size_t>(count));
  // With five units and a font change after the second, the passes fill entries 0 to 1 and 2 to 4;
  // start is then 6 and the loop ends.
  for (std::int32_t start = 1; start <= count;) {
    const host::CharacterFont font = sheet.CharacterFontAt(row, column, start);
    const std::int32_t last = facts.isText() ? std::min(sheet.SameFontUntil(row, column, start, count), count) : count;
    std::fill(facts.fonts.begin() + (start - 1), facts.fonts.begin() + last, font);
    start = std::max(last, start) + 1;
  }
}

CellTextFacts CellTextFactsOf(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  CellTextFacts facts;
  ReadCellTextFacts(sheet, row, column, facts);
  return facts;
}

}  // namespace gridwright::engine
