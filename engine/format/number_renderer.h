// Laying out a number through a number section: digits, grouping, decimals, exponent.
#pragma once

#include <string>
#include <string_view>

#include "engine/format/decimal_number.h"
#include "engine/format/format_section.h"

namespace gridwright::engine {

// `magnitude` is the absolute value; `writeMinus` puts "-" in front of everything the section
// writes. "@" and the general format write `generalText`.
std::string RenderNumber(const FormatSection& section, DecimalNumber magnitude, bool writeMinus,
                         std::string_view generalText);

}  // namespace gridwright::engine
