// The colour tags of a number format: [Black] ... [Yellow], their Japanese names [黒] ... [黄]
// (as the local notation writes them) and [Color1] ... [Color56] / [色1] ... [色56].
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gridwright::engine {

// The colour (red + 256 * green + 65536 * blue) a bracket's content names, or nullopt when it
// is not a colour. [ColorN] takes the default palette's colour N: the engine does not see a
// workbook's own palette.
std::optional<std::int32_t> ColourOfTag(std::string_view content);

}  // namespace gridwright::engine
