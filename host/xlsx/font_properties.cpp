/*
 * Gathers a font's settings one child element at a time, then converts the finished set to the
 * model's font. A repeated element overrides the earlier one, and a property that is not mentioned
 * keeps its default. Conversion is a separate step because only it needs the palette and theme.
 */
#include "host/xlsx/font_properties.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/xlsx/package_text.h"

namespace gridwright::host::xlsx {

// Colours are compared as stated, not as resolved: a theme colour and an rgb colour that look the
// same are unequal.
bool FontProperties::operator==(const FontProperties& other) const {
  return name == other.name && points == other.points && underline == other.underline &&
         escapement == other.escapement && bold == other.bold && italic == other.italic && color.kind == other.color.kind && color.value == other.color.value &&
         color.tint == other.color.tint;
}

void ReadFontProperty(const XmlElement& e, FontProperties& font) {
  if (e.ns() != Ns::Main) return;
  const std::string_view local = e.local();
  if (local == "sz") {
    const std::string value = e.Attribute("val");
    double points = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), points);
    // A missing, unreadable, zero or negative size leaves the previous one in place.
    if (error == std::errc() && std::isfinite(points) && points > 0) font.points = points;
  } else if (local == "u") {
    // A bare <u/> means single, while an unknown value turns underlining off.
    const std::string value = e.Attribute("val", "single");
    font.underline = value == "single" ? 1 : value == "double" ? 2 : value == "singleAccounting" ? 0x21
                     : value == "doubleAccounting" ? 0x22 : 0;
  } else if (local == "vertAlign") {
    const std::string value = e.Attribute("val");
    font.escapement = value == "superscript" ? 1 : value == "subscript" ? 2 : 0;
  } else if (local == "b" || local == "i") {
    // <b/> alone is on; val="0" or "false" turns it off.
    const std::string value = e.Attribute("val", "1");
    (local == "b" ? font.bold : font.italic) = value == "1" || value == "true";
  } else if (local == "color") {
    font.color = ReadColor(e);
  } else if (local == "name" || local == "rFont") {
    font.name = e.Attribute("val");
  }
}

model::Font ToModelFont(const FontProperties& font, const std::array<std::uint32_t, 64>& palette,
                        const ThemeColors& theme) {
  model::Font out;
  out.name = PackageText(font.name);
  // Twips are twentieths of a point, so 11 points become 220. The clamp comes before the cast,
  // which keeps the value within 16 bits.
  out.heightTwips = static_cast<std::uint16_t>(std::clamp(std::round(font.points * 20.0), 20.0, 8191.0));
  out.underline = font.underline;
  out.escapement = font.escapement;
  out.bold = font.bold;
  out.italic = font.italic;
  // An indexed colour that did not resolve keeps its index instead; other unresolved kinds leave
  // the model's colour defaults.
  if (const auto rgb = ResolveColor(font.color, palette, theme)) {
    out.hasRgb = true;
    out.rgb = *rgb;
  } else if (font.color.kind == ColorSpec::Kind::Indexed) {
    // 64 is the system's window-text colour; both it and anything above show 0.
    out.colorIndex = static_cast<std::uint16_t>(std::min<std::uint32_t>(font.color.value, 0x7FFF));
  }
  return out;
}

}  // namespace gridwright::host::xlsx
