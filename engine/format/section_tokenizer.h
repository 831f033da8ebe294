// Turning the text of one format section into tokens.
#pragma once

#include <string_view>

#include "engine/format/format_section.h"

namespace gridwright::engine {

// The raw tokens and the condition of a section: digits, points and commas are not yet told
// apart from the literals a date section makes of them (see FinishSection).
FormatSection TokenizeSection(std::string_view text);

}  // namespace gridwright::engine
