#include "host/model/column_width.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gridwright::host {
namespace {

struct KnownFont {
  std::u16string_view name;
  double points;
  int digitWidth;
};

constexpr std::array<KnownFont, 16> kKnownFonts{{
    {u"ＭＳ Ｐゴシック", 11, 8}, {u"MS PGothic", 11, 8},
    {u"ＭＳ ゴシック", 11, 8},   {u"MS Gothic", 11, 8},
    {u"ＭＳ Ｐ明朝", 11, 8},     {u"MS PMincho", 11, 8},
    {u"ＭＳ 明朝", 11, 8},       {u"MS Mincho", 11, 8},
    {u"ＭＳ Ｐゴシック", 10, 7}, {u"MS PGothic", 10, 7},
    {u"Arial", 10, 7},           {u"Arial", 11, 8},
    {u"Calibri", 11, 7},         {u"Calibri", 10, 7},
    {u"メイリオ", 11, 9},        {u"Meiryo", 11, 9},
}};

// A value of hundredths rounded half away from zero, from a quotient of whole numbers.
double RoundedHundredths(long long numerator, long long denominator) {
  if (numerator <= 0) return 0;
  const long long hundredths = (2 * numerator * 100 + denominator) / (2 * denominator);
  return static_cast<double>(hundredths) / 100.0;
}

}  // namespace

int MaxDigitWidth(std::u16string_view fontName, double points) {
  for (const KnownFont& font : kKnownFonts)
    if (font.name == fontName && font.points == points) return font.digitWidth;
  if (!std::isfinite(points) || points <= 0) return 8;
  const double pixels = std::round(std::min(points, 409.0) * 96.0 / 72.0 * 0.55);
  return std::max(1, static_cast<int>(pixels));
}

double ColumnWidthFromUnits(std::uint32_t width256, int maxDigitWidth) {
  return ColumnWidthFromPixels(ColumnPixelsFromUnits(width256, maxDigitWidth), maxDigitWidth);
}

double ColumnWidthFromDefault(std::int32_t characters, int maxDigitWidth) {
  return ColumnWidthFromPixels(ColumnPixelsFromDefault(characters, maxDigitWidth), maxDigitWidth);
}

std::int32_t ColumnPixelsFromUnits(std::uint32_t width256, int maxDigitWidth) {
  const long long mdw = std::max(1, maxDigitWidth);
  return static_cast<std::int32_t>((static_cast<long long>(width256) * mdw * 2 + 256) / 512);  // halves up
}

std::int32_t ColumnPixelsFromDefault(std::int32_t characters, int maxDigitWidth) {
  const long long mdw = std::max(1, maxDigitWidth);
  const long long pixels = static_cast<long long>(std::clamp(characters, 0, 255)) * mdw + 5;
  return static_cast<std::int32_t>((pixels + 7) / 8 * 8);
}

std::int32_t ColumnPixelsFromWidth(double columnWidth, int maxDigitWidth) {
  if (!std::isfinite(columnWidth) || columnWidth <= 0) return 0;
  const double pixels = std::round(std::min(columnWidth, 255.0) * std::max(1, maxDigitWidth)) + 5;
  return static_cast<std::int32_t>(pixels);
}

double ColumnWidthFromPixels(std::int32_t pixels, int maxDigitWidth) {
  return RoundedHundredths(static_cast<long long>(pixels) - 5, std::max(1, maxDigitWidth));
}

}  // namespace gridwright::host
