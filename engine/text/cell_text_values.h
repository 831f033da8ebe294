// The small per-cell values of a text command: height, rotation, style, line spacing, and
// whether the text needs a multiline text.
#pragma once

#include <cstdint>
#include <string>

#include "engine/run_context.h"
#include "engine/text/cell_text_facts.h"

namespace gridwright::engine {

// True when the value text holds a line feed or only multiline texts are wanted; when the
// cell is justified and not vertical; or when a character is superscript or subscript.
bool NeedsMultilineText(const RunContext& run, const CellTextFacts& cell);
bool NeedsMultilineText(const RunContext& run, std::int32_t row, std::int32_t column);

// drawingScale x the first character's size x textHeightFactor, rounded to single precision once.
float CellTextHeight(const RunContext& run, const CellTextFacts& cell);
float CellTextHeight(const RunContext& run, std::int32_t row, std::int32_t column);

// 0 for horizontal, 270 for vertical (stacked), the degrees for rotated text. The host's
// upward and downward constants are the quarter turns they stand for: 90 and -90.
std::int32_t CellTextAngle(std::int32_t orientation);
std::int32_t CellTextAngle(const RunContext& run, std::int32_t row, std::int32_t column);

// verticalTextStyle for vertical (stacked) text, horizontalTextStyle for every other.
const std::string& CellTextStyle(const RunContext& run, const CellTextFacts& cell);
const std::string& CellTextStyle(const RunContext& run, std::int32_t row, std::int32_t column);

// The factor of the chosen line-spacing item ("1.0x", ...), compared exactly; any other
// choice gives the empty text (the command's default).
std::string LineSpacingFactorText(const RunContext& run);

}  // namespace gridwright::engine
