// A cell text rendered through the cell's number format in the host's local notation.
#pragma once

#include <string>
#include <string_view>

namespace gridwright::engine {

// The local notation turned into the pattern Format reads: a trailing "_ " (or space) dropped,
// the first of the section forms that occurs ("_);[赤]", "_);", "_ ;[赤]", ";[赤]",
// "_ ;_ \* ") rewritten, and the padded yen-and-fill form "_ \* " turned into the yen sign.
//
// The host writes the yen sign as "¥" itself, so a backslash in its local notation is always
// the escape of the next character ("\-", "\年") and stays one: read as a literal backslash
// it would print a character the sheet does not show (and AutoCAD draws a backslash as "¥"
// in a Japanese font).
std::string RewriteLocalNumberFormat(std::string_view localFormat);

// `text` (UTF-8) through `localFormat`: unchanged for "G/標準", else Format with the rewritten
// pattern, where "mmmmm" and "mmmmm-yy" give the first character of the month.
std::string ApplyNumberFormat(std::string_view text, std::string_view localFormat);

}  // namespace gridwright::engine
