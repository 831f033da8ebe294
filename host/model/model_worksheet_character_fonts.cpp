// The fonts of a cell's characters in one pass over its text's formatting runs.
#include "host/model/model_worksheet.h"

namespace gridwright::host {

// What CharacterFontAt answers for each position, with the cell and its format found once
// and the runs walked forward instead of searched per character.
void ModelWorksheet::CharacterFonts(std::int32_t row, std::int32_t column, std::span<CharacterFont> fonts) const {
  if (fonts.empty()) return;
  const CharacterFont& cellFont = book_.fonts[XfAt(row, column).font].answer;
  const model::Cell* cell = CellAt(row, column);
  const model::StringEntry* entry =
      cell != nullptr && cell->kind == model::StoredKind::Text ? &book_.strings[cell->text] : nullptr;
  if (entry == nullptr || entry->runCount == 0) {
    for (CharacterFont& font : fonts) font = cellFont;
    return;
  }
  const model::Run* run = book_.runs.data() + entry->firstRun;
  const model::Run* end = run + entry->runCount;
  const model::Run* current = nullptr;  // the last run starting at or before the position
  for (std::size_t position = 0; position < fonts.size(); ++position) {
    while (run != end && run->start <= position) current = run++;
    // A run without a font of its own (or past the fonts) shows the cell's font.
    fonts[position] = current != nullptr && current->font < book_.fonts.size() ? book_.fonts[current->font].answer : cellFont;
  }
}

}  // namespace gridwright::host
