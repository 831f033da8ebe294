// Splitting a number format into sections and tokens.
#pragma once

#include <string_view>

#include "engine/format/format_section.h"

namespace gridwright::engine {

// Never fails: a character the notation does not give a meaning is shown as it stands, an
// unclosed quote runs to the end of its section, unknown bracket tags (colours, [DBNum1]) are
// skipped.
ParsedFormat ParseFormat(std::string_view pattern);

}  // namespace gridwright::engine
