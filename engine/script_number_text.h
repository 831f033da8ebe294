// The text form of a single-precision number in script lines.
#pragma once

#include <cstddef>
#include <string>

namespace gridwright::engine {

// The longest text ScriptNumberText gives ("-1.234568E-45", "-0.0001234568").
inline constexpr std::size_t kScriptNumberTextCapacity = 16;

// Rounded to 7 significant digits (halves to the even neighbour, on the exact single-precision
// value), "." as the decimal mark, no trailing zeros, no leading blank; plain notation from
// 0.0001 up to below 10,000,000, else mantissa + "E+"/"E-" + two exponent digits (12345678
// gives "1.234568E+07"). Zero, negative zero and NaN give "0".
//
// The drawing never holds an infinite value (the settings and the grid are finite); should one
// arrive all the same, debug builds stop at an assertion and release builds write "0".
std::string ScriptNumberText(float value);

// The same text written to `out` (at least kScriptNumberTextCapacity bytes, not terminated);
// returns its length. Allocates nothing: the writers call it for every coordinate.
std::size_t WriteScriptNumberText(float value, char* out);

// The same appended to `text`.
void AppendScriptNumberText(float value, std::string& text);

}  // namespace gridwright::engine
