/*
 * Converts between AutoCAD colour indexes and RGB. AciColour takes the low indexes and the greys
 * from tables and computes the rest from hue, brightness and saturation; NearestAci searches its
 * results for the closest match.
 */
#include "export/common/aci_colour.h"

#include <array>
#include <cmath>

namespace gridwright::exporting {
namespace {

std::uint8_t Channel(double value) { return static_cast<std::uint8_t>(std::lround(value * 255)); }

}  // namespace

// Index 11, for example, has hue 0, value 1 and saturation 0.5, which gives 255, 128, 128.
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
  // The integer division drops the last digit, so 10 to 19 share hue 0 and 240 to 249 share hue
  // 345.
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
  // Added to all three channels, this lifts the largest one to the chosen brightness.
  const double m = value - c;
  return {Channel(r + m), Channel(g + m), Channel(b + m)};
}

int NearestAci(const Rgb& rgb) {
  int best = 7;
  long bestDistance = -1;
  for (int index = 1; index <= 255; ++index) {
    const Rgb c = AciColour(index);
    const long dr = c.red - rgb.red, dg = c.green - rgb.green, db = c.blue - rgb.blue;
    const long distance = dr * dr + dg * dg + db * db;
    // Only a strictly smaller distance replaces the best, so the lowest index wins a tie: pure red
    // gives 1, not 10.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = index;
    }
  }
  return best;
}

}  // namespace gridwright::exporting
