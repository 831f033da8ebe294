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

// Each value is Excel's: the column widths Excel stored in the workbooks of the test corpus
// are whole pixels at that digit width (stored width x MDW an integer, to the 1/256 that
// .xls keeps), unless the comment names another source.
constexpr std::array<KnownFont, 24> kKnownFonts{{
    {u"ＭＳ Ｐゴシック", 11, 8}, {u"MS PGothic", 11, 8},  // 36 .xls and 60 .xlsx corpus workbooks
    {u"ＭＳ ゴシック", 11, 8},   {u"MS Gothic", 11, 8},
    {u"ＭＳ Ｐ明朝", 11, 8},     {u"MS PMincho", 11, 8},
    {u"ＭＳ 明朝", 11, 8},       {u"MS Mincho", 11, 8},
    {u"ＭＳ Ｐゴシック", 10, 7}, {u"MS PGothic", 10, 7},
    {u"Arial", 10, 7},           // 41 .xls and 134 .xlsx corpus workbooks
    {u"Arial", 11, 8},           // 12 .xlsx corpus workbooks
    {u"Calibri", 11, 7},         // 84 .xls and 853 .xlsx corpus workbooks
    {u"Calibri", 10, 7},
    {u"メイリオ", 11, 9},        {u"Meiryo", 11, 9},
    {u"メイリオ", 10, 8},        {u"Meiryo", 10, 8},  // 11 .xlsx corpus workbooks, every width fits
    // Excel 2016 and later in Japanese: 23 .xlsx corpus workbooks name it "Yu Gothic", 5 "游ゴシック";
    // every stored width fits 8 (the default column of such a workbook is 8.38 at 72 pixels).
    {u"游ゴシック", 11, 8},      {u"Yu Gothic", 11, 8},
    // Excel 2016 and later in Chinese: 10 .xlsx corpus workbooks, 14 of 15 widths fit.
    {u"等线", 11, 8},            {u"DengXian", 11, 8},
    // Excel 365 since 2023: the default column of a new workbook stays 8.43 characters at
    // 64 pixels, as with Calibri 11, so 7; the 7 corpus workbooks store too few widths to tell.
    {u"Aptos Narrow", 11, 7},
    // LibreOffice's default font, with Arial's metrics.
    {u"Liberation Sans", 10, 7},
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
