// The numeric test that places a general-aligned text to the right.
#pragma once

#include <string_view>

namespace gridwright::engine {

// True for a decimal number with an optional sign ("+" or "-"), digits with or without
// thousands separators ("1,234,567"; a separator needs digits on both sides), an optional
// fraction (".5", "3.", "3.25") and an optional exponent ("1E+15", "1.5e-05"); spaces around
// it are allowed. Anything else ("abc", "1-2", "--1", "1,", ",1", "", "1E") is not a number.
bool ReadsAsNumber(std::u16string_view text);

}  // namespace gridwright::engine
