// Which section of a format shows a number, and whether it writes the number's sign.
#pragma once

#include <optional>

#include "engine/format/format_section.h"

namespace gridwright::engine {

struct SectionChoice {
    const FormatSection* section = nullptr;
    bool writeMinus = false;  // false: the section shows the magnitude (the negative section)
};

// Without conditions: one section for all numbers (negatives get a minus sign), two for
// non-negative and negative, three adding zero. With conditions, the first two sections whose
// condition holds win (an unconditioned second section takes what the first leaves and shows
// magnitudes, a third takes the rest); nullopt when none applies.
std::optional<SectionChoice> ChooseSection(const ParsedFormat& format, double value);

}  // namespace gridwright::engine
