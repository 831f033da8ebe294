// The theme part: the colour scheme that theme colours of fonts and fills refer to.
#pragma once

#include <string_view>

#include "host/xlsx/colors.h"
#include "host/xlsx/package.h"

namespace gridwright::host::xlsx {

// The scheme of the theme part (a system colour by its lastClr); colours the part does not
// give keep the default scheme's.
ThemeColors ReadTheme(const Package& package, std::string_view partName);

}  // namespace gridwright::host::xlsx
