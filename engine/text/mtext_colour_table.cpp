/*
 * Finds a sheet colour's multiline-text code by binary search, with a computed nearest index as
 * the fallback, and returns views into static storage.
 */
#include "engine/text/mtext_colour_table.h"

#include <algorithm>
#include <string>

#include "engine/aci_colour.h"

namespace gridwright::engine {

// The binary search needs ascending colours; an entry out of place could make lookups miss, so it
// stops the build.
static_assert(std::is_sorted(MTextColourTable.begin(), MTextColourTable.end(),
                             [](const MTextColour& a, const MTextColour& b) { return a.colour < b.colour; }));

std::string_view MTextColourCode(std::int32_t colour) {
  const auto it = std::lower_bound(MTextColourTable.begin(), MTextColourTable.end(), colour,
                                   [](const MTextColour& entry, std::int32_t value) { return entry.colour < value; });
  // The search stops at the first entry not below the colour: 200 lands on 255, which differs, so
  // the result is empty.
  return it != MTextColourTable.end() && it->colour == colour ? it->code : std::string_view();
}

std::string_view NearestMTextColourCode(std::int32_t colour) {
  static const std::array<std::string, 256> kCodes = [] {
    std::array<std::string, 256> codes;
    for (std::size_t index = 1; index < codes.size(); ++index) codes[index] = "\\C" + std::to_string(index) + ";";
    return codes;
  }();
  const std::string_view code = MTextColourCode(colour);
  if (!code.empty() || colour == 0 || colour == 0xFFFFFF) return code;
  return kCodes[static_cast<std::size_t>(NearestAciColour(RgbOfColourNumber(colour)))];
}

}  // namespace gridwright::engine
