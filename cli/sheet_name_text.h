// Sheet names on the command line. A name read from a file may hold anything, a line break or
// a terminal's control sequence among it: `sheets` prints each control character (U+0000 to
// U+001F, U+007F to U+009F) as \uXXXX and a backslash as \\, so that one line is one name and
// nothing reaches the terminal raw. `--sheet` and `dump`'s SHEET take that form back (Excel
// allows no backslash in a sheet name, so a name as typed never holds one).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gridwright::cli {

std::string EscapeSheetName(std::string_view utf8);

// The name an escaped text stands for; nothing for a backslash not followed by "\" or by
// "u" and four hexadecimal digits.
std::optional<std::string> UnescapeSheetName(std::string_view text);

}  // namespace gridwright::cli
