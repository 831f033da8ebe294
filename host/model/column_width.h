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

}  // namespace gridwright::host
