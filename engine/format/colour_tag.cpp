/*
 * Tries a bracket's content first as one of the fixed names and then as a palette number. Either
 * way the result has red in the lowest byte.
 */
#include "engine/format/colour_tag.h"

#include <array>

#include "engine/format/pattern_text.h"
#include "host/model/palette.h"

namespace gridwright::engine {
namespace {

struct NamedColour {
  std::string_view english;  // lower case
  std::string_view japanese;
  std::int32_t colour;
};

// The values are blue-green-red when read as hex, so blue is 0xFF0000 and red 0x0000FF.
constexpr std::array<NamedColour, 8> kNamedColours{{
    {"black", "黒", 0},
    {"blue", "青", 0xFF0000},
    {"cyan", "水", 0xFFFF00},
    {"green", "緑", 0x00FF00},
    {"magenta", "紫", 0xFF00FF},
    {"red", "赤", 0x0000FF},
    {"white", "白", 0xFFFFFF},
    {"yellow", "黄", 0x00FFFF},
}};

// With equal sizes a prefix match covers the whole text; `lower` must already be in lower case.
bool EqualsCaseless(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && StartsWithCaseless(text, lower);
}

// The number of [ColorN] / [色N], 0 when the rest is not 1 ... 56.
int PaletteNumber(std::string_view digits) {
  // A leading zero is accepted within the two digits: "05" is 5, but "005" is refused.
  if (digits.empty() || digits.size() > 2) return 0;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 56 ? number : 0;
}

}  // namespace

std::optional<std::int32_t> ColourOfTag(std::string_view content) {
  for (const NamedColour& named : kNamedColours)
    if (EqualsCaseless(content, named.english) || content == named.japanese) return named.colour;
  int number = 0;
  if (content.size() > 5 && StartsWithCaseless(content, "color")) number = PaletteNumber(content.substr(5));
  constexpr std::string_view kJapaneseColour = "色";
  // The prefix is several bytes long in UTF-8, so its size() is skipped, not one character.
  if (content.starts_with(kJapaneseColour)) number = PaletteNumber(content.substr(kJapaneseColour.size()));
  if (number == 0) return std::nullopt;
  // Colour N is palette index N + 7: the palette's replaceable colours.
  const std::uint32_t rgb = host::DefaultPalette()[static_cast<std::size_t>(number + 7)];
  // Palette entries hold red in the high byte, so red and blue change places: 0x112233 becomes
  // 0x332211.
  return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

}  // namespace gridwright::engine
