/*
 * Computes the colour of an index and finds the index nearest to a colour. Indexes 1 to 9 and 250
 * to 255 come from small tables, while 10 to 249 are worked out from hue, saturation and value.
 * The search converts the whole palette to CIELAB once, on first use, and then measures the wanted
 * colour against each entry.
 */
#include "engine/aci_colour.h"

#include <array>
#include <cmath>
#include <limits>

namespace gridwright::engine {
namespace {

// Rounds to the nearest step, so 0.5 gives 128; the value must lie in 0 to 1 to fit the byte.
std::uint8_t Channel(double value) { return static_cast<std::uint8_t>(std::lround(value * 255)); }

struct Lab {
  double l = 0, a = 0, b = 0;
};

// sRGB (gamma-encoded 0 ... 255) to CIELAB with the D65 white point.
Lab ToLab(Rgb colour) {
  const auto linear = [](std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(colour.red), g = linear(colour.green), b = linear(colour.blue);
  // x and z are divided by the white point, so that white and greys come out with a and b close to
  // 0.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116; };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

}  // namespace

Rgb AciColour(int index) {
  constexpr std::array<Rgb, 10> kFirst{{{0, 0, 0}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255},
                                        {0, 0, 255}, {255, 0, 255}, {0, 0, 0}, {128, 128, 128}, {192, 192, 192}}};
  if (index >= 1 && index <= 9) return kFirst[static_cast<std::size_t>(index)];
  if (index >= 250 && index <= 255) {
    constexpr std::array<std::uint8_t, 6> kGreys{51, 91, 132, 173, 214, 255};
    const std::uint8_t g = kGreys[static_cast<std::size_t>(index - 250)];
    return {g, g, g};
  }
  if (index < 10 || index > 249) return {};
  // 24 hues of 15 degrees; the last digit picks brightness, odd digits the paler half.
  constexpr std::array<double, 5> kValues{1.0, 0.65, 0.5, 0.3, 0.15};
  // Index 34, for example, has hue 30 and digit 4, so value 0.5 and full saturation; c is 0.5, x
  // is 0.25, and the colour is (128, 64, 0).
  const double hue = (index / 10 - 1) * 15.0;
  const int digit = index % 10;
  const double value = kValues[static_cast<std::size_t>(digit / 2)];
  const double saturation = (digit % 2 == 0) ? 1.0 : 0.5;
  const double c = value * saturation;
  const double h = hue / 60.0;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1) { r = c; g = x; }
  else if (h < 2) { r = x; g = c; }
  else if (h < 3) { g = c; b = x; }
  else if (h < 4) { g = x; b = c; }
  else if (h < 5) { r = x; b = c; }
  else { r = c; b = x; }
  // The part added to all three channels; it is 0 at full saturation. Index 11 has value 1 and c
  // 0.5, so 0.5 is added and pure red pales to (255, 128, 128).
  const double m = value - c;
  return {Channel(r + m), Channel(g + m), Channel(b + m)};
}

int NearestAciColour(Rgb colour) {
  static const std::array<Lab, 256> kIndexLab = [] {
    std::array<Lab, 256> table{};
    for (int index = 1; index <= 255; ++index) table[static_cast<std::size_t>(index)] = ToLab(AciColour(index));
    return table;
  }();
  const Lab wanted = ToLab(colour);
  int best = 7;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int index = 1; index <= 255; ++index) {
    const Lab& lab = kIndexLab[static_cast<std::size_t>(index)];
    const double dl = lab.l - wanted.l, da = lab.a - wanted.a, db = lab.b - wanted.b;
    // The square root is left out, as it would not change which entry is nearest.
    const double distance = dl * dl + da * da + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = index;
    }
  }
  return best;
}

// Red sits in the lowest byte: 33023 is 255 + 256 * 128 and gives (255, 128, 0). Bits above the
// lowest 24 are dropped.
Rgb RgbOfColourNumber(std::int32_t colour) {
  return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
          static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

}  // namespace gridwright::engine
