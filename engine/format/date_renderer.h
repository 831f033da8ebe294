// Laying out a moment through a date or time section.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/format/format_section.h"
#include "engine/format/format_value.h"

namespace gridwright::engine {

// `value` is a number (a date serial) or a moment. nullopt when the section cannot show it:
// a negative serial, or one past 9999/12/31.
std::optional<std::string> RenderMoment(const FormatSection& section, const FormatValue& value,
                                        std::string_view generalText);

}  // namespace gridwright::engine
