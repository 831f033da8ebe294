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
// right margins, never below 0.
float SheetLookWrapWidth(const RunContext& run, std::int32_t column, std::int32_t lastColumn, bool merged);

}  // namespace gridwright::engine
