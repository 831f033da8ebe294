// Laying out a number as a fraction (# ?/?, # ??/??, # ?/16, ?/?).
#pragma once

#include <string>
#include <string_view>

#include "engine/format/decimal_number.h"
#include "engine/format/format_section.h"

namespace gridwright::engine {

// Same contract as RenderNumber, for a section whose layout is a fraction.
std::string RenderFraction(const FormatSection& section, const DecimalNumber& magnitude, bool writeMinus,
                           std::string_view generalText);

}  // namespace gridwright::engine
