// The text form of a single-precision number in script lines.
#pragma once

#include <string>

namespace gridwright::engine {

// Rounded to 7 significant digits, "." as the decimal mark, no trailing zeros, no leading
// blank; plain notation from 0.0001 up to below 10,000,000, else mantissa + "E+"/"E-" + two
// exponent digits (12345678 gives "1.234568E+07").
std::string ScriptNumberText(float value);

}  // namespace gridwright::engine
