// How a number format shows a text value. The sheet shows a text through the format's text
// section only (the fourth section, or a last section holding "@"), and as it stands under
// every other format, even one that reads as a number: "0123" stays "0123" under "#,##0".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gridwright::engine {

// The text section of a pattern, or nothing when it has none.
std::optional<std::string_view> TextSectionOf(std::string_view pattern);

// The section laid out in plain text: "@" is the text, quoted and escaped characters are
// themselves, "_x" one space, "*x" (a fill) nothing, "[...]" (a colour or locale tag) nothing.
// With `escapeForMText` the literals the section adds are escaped as multiline-text content
// ("\", "{", "}"); the text itself is taken as it is (it already carries its codes).
std::string LayOutTextSection(std::string_view section, std::string_view text, bool escapeForMText);

}  // namespace gridwright::engine
