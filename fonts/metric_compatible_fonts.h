// The free fonts that stand in for the fonts Japanese workbooks name: each has the same
// advance widths as the font it replaces, so texts measure as wide as on the sheet.
#pragma once

#include <string_view>

namespace gridwright::fonts {

// The family to ask fontconfig for in place of `family` (UTF-8, as the workbook names it),
// or `family` itself when there is no stand-in of our own. fontconfig's own metric aliases
// already map Arial, Times New Roman and Courier New to Liberation and Calibri to Carlito;
// the Japanese Windows fonts have none, so they are listed here.
std::string_view MetricCompatibleFamily(std::string_view family);

}  // namespace gridwright::fonts
