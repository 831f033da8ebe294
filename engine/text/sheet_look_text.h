// What the sheet look changes in a cell's text command; the classic drawing never gets here
// (each function answers "no change" at once unless the run draws the sheet look).
#pragma once

#include <cstdint>

#include "engine/run_context.h"

namespace gridwright::engine {

// The sheet look wraps the cell's text as the sheet does ("折り返して全体を表示"): a
// horizontal text of a cell that wraps. It becomes multiline text, also for dynamic text.
bool SheetLookWraps(const RunContext& run, std::int32_t row, std::int32_t column);

// The width a wrapped text wraps in: the cell's (or merged area's) width less the left and
// right margins and the indent, never below 0.
float SheetLookWrapWidth(const RunContext& run, std::int32_t row, std::int32_t column, std::int32_t lastColumn,
                         bool merged);

// How far the sheet look moves a left- (or right-) aligned text from its edge: the indent
// level times three spaces of the cell's font, unscaled; 0 in the classic drawing.
float SheetLookIndent(const RunContext& run, std::int32_t row, std::int32_t column);

// The factor (at most 1) by which the sheet look lowers a shrink-to-fit text so that its
// widest line fits `width` (the cell's or merged area's width, unscaled) less both margins and
// the indent; 1 for every other text and in the classic drawing.
float SheetLookShrinkFactor(const RunContext& run, std::int32_t row, std::int32_t column, float width);

}  // namespace gridwright::engine
