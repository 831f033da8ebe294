// The layer a recognised border style is drawn on.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/conversion_state.h"

namespace gridwright::engine {

// A selector of -1 puts the style on lineLayer, any other value on alternateLineLayer. The
// view points into `drawing`.
std::string_view StyleLayerName(const DrawingSettings& drawing, std::int16_t selector);

}  // namespace gridwright::engine
