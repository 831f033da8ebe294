/*
 * Reads colour elements into ColorSpec values and later turns those into plain 0xRRGGBB. Reading
 * only records what the attributes say; the palette and theme come in at ResolveColor, which picks
 * a base colour and passes it to ApplyTint. A tint goes through HLS: the lightness alone is
 * changed, then the colour is converted back. The HLS steps use integer division with half the
 * divisor added for rounding, so reordering the arithmetic can change the resulting colour.
 */
#include "host/xlsx/colors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gridwright::host::xlsx {
namespace {

constexpr int kHlsMax = 255;
constexpr int kRgbMax = 255;

struct Hls {
  int hue, lightness, saturation;
};

// The integer conversion of Windows' colour dialogs, with HLSMAX = RGBMAX = 255.
Hls ToHls(std::uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  const int maxC = std::max({r, g, b}), minC = std::min({r, g, b});
  // Adding 255 rounds the division by 510. For 0x4472C4 the extremes are 196 and 68, so lightness
  // is (264 * 255 + 255) / 510 = 132.
  Hls hls{0, ((maxC + minC) * kHlsMax + kRgbMax) / (2 * kRgbMax), 0};
  if (maxC == minC) return hls;  // grey: no hue, no saturation
  const int sum = maxC + minC, diff = maxC - minC;
  if (hls.lightness <= kHlsMax / 2)
    hls.saturation = (diff * kHlsMax + sum / 2) / sum;
  else
    hls.saturation = (diff * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
  const int rDelta = ((maxC - r) * (kHlsMax / 6) + diff / 2) / diff;
  const int gDelta = ((maxC - g) * (kHlsMax / 6) + diff / 2) / diff;
  const int bDelta = ((maxC - b) * (kHlsMax / 6) + diff / 2) / diff;
  // The largest channel picks the third of the hue circle: red near 0, green near 85, blue near
  // 170. For 0x4472C4 the deltas are 42, 27 and 0, so the hue is 170 + 27 - 42 = 155.
  if (r == maxC)
    hls.hue = bDelta - gDelta;
  else if (g == maxC)
    hls.hue = kHlsMax / 3 + rDelta - bDelta;
  else
    hls.hue = 2 * kHlsMax / 3 + gDelta - rDelta;
  // A red-dominant colour with more blue than green comes out negative and wraps to the top of the
  // circle.
  if (hls.hue < 0) hls.hue += kHlsMax;
  if (hls.hue > kHlsMax) hls.hue -= kHlsMax;
  return hls;
}

// Gives one channel by its place on the hue circle: a rise from n1 to n2 over the first sixth, n2
// up to the half, a fall until two thirds, then n1. The wrap comes first because ToRgb shifts the
// hue by 85 either way.
int HueToRgb(int n1, int n2, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return n2;
  if (hue < kHlsMax * 2 / 3) return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return n1;
}

std::uint32_t ToRgb(const Hls& hls) {
  int r, g, b;
  if (hls.saturation == 0) {
    r = g = b = hls.lightness * kRgbMax / kHlsMax;
  } else {
    const int m2 = hls.lightness <= kHlsMax / 2
                       ? (hls.lightness * (kHlsMax + hls.saturation) + kHlsMax / 2) / kHlsMax
                       : hls.lightness + hls.saturation - (hls.lightness * hls.saturation + kHlsMax / 2) / kHlsMax;
    const int m1 = 2 * hls.lightness - m2;
    r = (HueToRgb(m1, m2, hls.hue + kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
    g = (HueToRgb(m1, m2, hls.hue) * kRgbMax + kHlsMax / 2) / kHlsMax;
    b = (HueToRgb(m1, m2, hls.hue - kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
  }
  const auto clamp = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
  return (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// Stops at the first character that is not a hex digit; empty, unreadable or overflowing text
// gives 0.
std::uint32_t ParseHex(std::string_view text) {
  std::uint32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return value;
}

}  // namespace

std::uint32_t ApplyTint(std::uint32_t rgb, double tint) {
  // Returning early keeps an untinted colour exact, without the rounding of a trip through HLS.
  if (!std::isfinite(tint) || tint == 0) return rgb;
  tint = std::clamp(tint, -1.0, 1.0);
  Hls hls = ToHls(rgb);
  const double l = hls.lightness;
  // A negative tint scales lightness towards 0, a positive one moves it towards 255. From 100, a
  // tint of -0.25 gives 75 and 0.5 gives 50 + 127.5 = 177.5, rounded to 178.
  const double lighter = tint < 0 ? l * (1.0 + tint) : l * (1.0 - tint) + (kHlsMax - kHlsMax * (1.0 - tint));
  hls.lightness = std::clamp(static_cast<int>(std::lround(lighter)), 0, kHlsMax);
  return ToRgb(hls);
}

ColorSpec ReadColor(const XmlElement& element) {
  ColorSpec color;
  // The first attribute present decides the kind, in the order rgb, theme, indexed, auto; the
  // others are ignored.
  if (element.Has("rgb")) {
    const std::string rgb = element.Attribute("rgb");
    color.kind = ColorSpec::Kind::Rgb;
    color.value = ParseHex(rgb) & 0xFFFFFF;  // ARGB: the alpha is not shown
  } else if (element.Has("theme")) {
    color.kind = ColorSpec::Kind::Theme;
    // Negative or non-numeric text becomes 0, so the cast cannot turn it into a huge index.
    color.value = static_cast<std::uint32_t>(std::max(0, std::atoi(element.Attribute("theme").c_str())));
  } else if (element.Has("indexed")) {
    color.kind = ColorSpec::Kind::Indexed;
    color.value = static_cast<std::uint32_t>(std::max(0, std::atoi(element.Attribute("indexed").c_str())));
  } else if (element.Has("auto")) {
    const std::string on = element.Attribute("auto");
    if (on == "1" || on == "true") color.kind = ColorSpec::Kind::Auto;
  }
  if (element.Has("tint")) {
    const std::string tint = element.Attribute("tint");
    double value = 0;
    std::from_chars(tint.data(), tint.data() + tint.size(), value);
    color.tint = value;
  }
  return color;
}

ThemeColors DefaultThemeColors() {
  // The Office theme: window, window text, E7E6E6, 44546A, then the six accents and the two
  // hyperlink colours.
  return {0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4, 0xED7D31,
          0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};
}

std::optional<std::uint32_t> ResolveColor(const ColorSpec& color, const std::array<std::uint32_t, 64>& palette,
                                          const ThemeColors& theme) {
  std::uint32_t rgb = 0;
  switch (color.kind) {
    case ColorSpec::Kind::None:
    case ColorSpec::Kind::Auto: return std::nullopt;
    case ColorSpec::Kind::Rgb: rgb = color.value; break;
    case ColorSpec::Kind::Theme:
      if (color.value >= theme.size()) return std::nullopt;
      rgb = theme[color.value];
      break;
    case ColorSpec::Kind::Indexed:
      // The range test precedes the tint test, so an index of 64 or more gives nothing even when
      // it is tinted.
      if (color.value >= palette.size()) return std::nullopt;
      if (color.tint == 0) return std::nullopt;
      rgb = palette[color.value];
      break;
  }
  return ApplyTint(rgb, color.tint);
}

}  // namespace gridwright::host::xlsx
