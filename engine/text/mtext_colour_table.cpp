#include "engine/text/mtext_colour_table.h"

#include <algorithm>

namespace gridwright::engine {

static_assert(std::is_sorted(MTextColourTable.begin(), MTextColourTable.end(),
                             [](const MTextColour& a, const MTextColour& b) { return a.colour < b.colour; }));

std::string_view MTextColourCode(std::int32_t colour) {
  const auto it = std::lower_bound(MTextColourTable.begin(), MTextColourTable.end(), colour,
                                   [](const MTextColour& entry, std::int32_t value) { return entry.colour < value; });
  return it != MTextColourTable.end() && it->colour == colour ? it->code : std::string_view();
}

}  // namespace gridwright::engine
