// Colours of a package: rgb, indexed (the workbook palette), theme (the theme's colour
// scheme) and auto, each with an optional tint.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/xlsx/xml_part.h"

namespace gridwright::host::xlsx {

struct ColorSpec {
  enum class Kind : std::uint8_t { None, Auto, Rgb, Indexed, Theme };
  Kind kind = Kind::None;
  std::uint32_t value = 0;  // 0xRRGGBB, the palette index or the theme index
  double tint = 0;
};

// A colour element's attributes (<color rgb="FF112233"/>, indexed=, theme=, auto=, tint=).
ColorSpec ReadColor(const XmlElement& element);

// The theme's colour scheme in the order theme indexes use: lt1, dk1, lt2, dk2, accent1-6,
// hlink, folHlink (the default Office scheme until a theme part replaces it).
using ThemeColors = std::array<std::uint32_t, 12>;
ThemeColors DefaultThemeColors();

// The colour as 0xRRGGBB, or nothing for the automatic and system colours (which show 0)
// and for an indexed colour without tint (left to the palette look-up of the model).
std::optional<std::uint32_t> ResolveColor(const ColorSpec& color, const std::array<std::uint32_t, 64>& palette,
                                          const ThemeColors& theme);

// Lightens (tint > 0) or darkens (tint < 0) a colour in HLS space with HLSMAX 255, the way
// Excel applies a colour's tint.
std::uint32_t ApplyTint(std::uint32_t rgb, double tint);

}  // namespace gridwright::host::xlsx
