// Which of the nine positions of its cell a text takes, and the justification word for it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/run_context.h"
#include "engine/text/cell_text_facts.h"

namespace gridwright::engine {

// 0 left, 1 centre, 2 right. `readsAsNumber` decides general alignment.
int HorizontalPlace(std::int32_t horizontalAlignment, std::int32_t orientation, bool readsAsNumber);
// 0 top, 1 middle, 2 bottom.
int VerticalPlace(std::int32_t verticalAlignment);
// "TL" ... "BR": the cell position, whatever the orientation.
std::string JustifyCode(int horizontalPlace, int verticalPlace);
// Index 1 ... 9 into the code tables; a vertical text turns the grid with it.
int JustifyTableIndex(int horizontalPlace, int verticalPlace, bool vertical);

// Sets run.state.currentJustifyCode and returns the word of mtextAttachCodes (multiline) or
// textJustifyCodes (single-line). A number or a date under general alignment goes right, as
// does a text that reads as a number.
const std::string& CellJustification(RunContext& run, const CellTextFacts& cell, bool multiline);
const std::string& CellJustification(RunContext& run, std::int32_t row, std::int32_t column, bool multiline);

}  // namespace gridwright::engine
