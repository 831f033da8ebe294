// Number formats: the built-in formats of the Japanese locale, the local notation of
// NumberFormatLocal and the test whether a format shows dates or times.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gridwright::host {

// The format string of a built-in format number that the file does not define
// ("General" for unknown numbers).
std::u16string_view BuiltInNumberFormat(std::uint16_t id);

// Whether a built-in format number is one of the date or time formats.
bool IsBuiltInDateFormat(std::uint16_t id);

// "General" -> "G/標準" and the eight colour keywords to their Japanese names, outside quotes
// and escapes; keywords compared without regard to case. UTF-8.
std::string ToLocalNotation(std::u16string_view format);

// A date or time token (y m d h s g e, or an elapsed-time bracket such as [h]) outside
// quotes, brackets and escaped characters.
bool HasDateTimeToken(std::u16string_view format);

}  // namespace gridwright::host
