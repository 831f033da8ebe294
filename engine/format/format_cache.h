// Parsed formats by pattern text: the text stage formats every cell, and a sheet uses few
// distinct formats.
#pragma once

#include <memory>
#include <string_view>

#include "engine/format/format_section.h"

namespace gridwright::engine {

// The parsed form of `pattern`, parsed at its first use. Safe to call from several threads.
std::shared_ptr<const ParsedFormat> CachedFormat(std::string_view pattern);

}  // namespace gridwright::engine
