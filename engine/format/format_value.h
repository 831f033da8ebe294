// What a value text reads as, for formatting: a number, a moment (date and/or time) or text.
#pragma once

#include <string_view>

#include "engine/format/decimal_number.h"

namespace gridwright::engine {

struct FormatValue {
    enum class Kind { Text, Number, Moment };
    Kind kind = Kind::Text;
    bool negative = false;
    DecimalNumber magnitude;  // for a moment: its date serial
    double number = 0;        // signed; for a moment its date serial with the time as fraction
    // A moment's parts as written (a time alone has the date 1900/01/00).
    int year = 1900, month = 1, day = 0;
    int hour = 0, minute = 0, second = 0;
    bool hasDate = false;
};

// Numbers: optional sign, digits with an optional decimal point, optional exponent.
// Moments: "yyyy/m/d", "yyyy/m/d h:mm:ss", "h:mm:ss" (seconds optional), with valid fields.
FormatValue ReadFormatValue(std::string_view text);

}  // namespace gridwright::engine
