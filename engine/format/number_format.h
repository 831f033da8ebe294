// Rendering a cell's value text through a number format, as the sheet shows the value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gridwright::engine {

// Formats `valueText` (the value as the host writes it: numbers in plain decimal or
// mantissa-exponent notation, dates as "yyyy/mm/dd", "h:mm:ss" or both joined by a space)
// with `pattern` in the usual number-format notation (up to four sections; "G/標準" and
// "General" stand for the general format). UTF-8 in and out.
//
// - A text that reads as a number is formatted as that number, one that reads as a date or a
//   time of day as that moment (date serials of the 1900 system, 1900/02/29 being serial 60).
// - Any other text comes back unchanged, unless the pattern has a text section (the fourth
//   section, or a last section holding "@"): then that section is laid out with every "@"
//   replaced by the whole text.
// - A value that no section can show (a negative number or one beyond 9999/12/31 under a date
//   section, a number outside every condition) comes back unchanged, so nothing is lost.
// - An empty pattern, and a section holding only "G/標準", give the value text itself.
// Fill characters ("*x") are dropped and "_x" gives one space, as in plain text.
std::string FormatText(std::string_view valueText, std::string_view pattern);

// The colour (red + 256 * green + 65536 * blue) that the section FormatText lays `valueText`
// out with gives the shown value by its colour tag, or nullopt when that section has none (or
// no section shows the value). A text takes only a text section's colour.
std::optional<std::int32_t> FormatColour(std::string_view valueText, std::string_view pattern);

}  // namespace gridwright::engine
