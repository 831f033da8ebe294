// Column widths in characters of the default font's digit width, from the stored units.
#pragma once

#include <cstdint>
#include <string_view>

namespace gridwright::host {

// The maximum digit width in pixels at 96 dpi of a font: a table of the common default
// fonts, otherwise an estimate from the size.
int MaxDigitWidth(std::u16string_view fontName, double points);

// A width in 1/256 characters (COLINFO, STANDARDWIDTH) as `ColumnWidth`.
double ColumnWidthFromUnits(std::uint32_t width256, int maxDigitWidth);

// A DEFCOLWIDTH count of characters as `ColumnWidth`.
double ColumnWidthFromDefault(std::int32_t characters, int maxDigitWidth);

// The pixels at 96 dpi the sheet draws a column with, padding included: from a stored width
// in 1/256 characters, from a DEFCOLWIDTH count, and from a `ColumnWidth` set after opening
// (0 stays 0: a hidden column has no pixels).
std::int32_t ColumnPixelsFromUnits(std::uint32_t width256, int maxDigitWidth);
std::int32_t ColumnPixelsFromDefault(std::int32_t characters, int maxDigitWidth);
std::int32_t ColumnPixelsFromWidth(double columnWidth, int maxDigitWidth);

// `ColumnWidth` of a column `pixels` wide: the padding of 5 pixels taken off, in digit
// widths rounded to hundredths, never below 0.
double ColumnWidthFromPixels(std::int32_t pixels, int maxDigitWidth);

}  // namespace gridwright::host
