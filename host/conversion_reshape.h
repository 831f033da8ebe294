// The reshaping every conversion makes before it reads a sheet: the last column and the last
// row go, and a zero-size row 1 and column A come in, so that the sheet's top and left edges
// can be read as the bottom and right edges of a neighbour. The sheet's A1 becomes (2, 2).
#pragma once

#include "host/worksheet.h"

namespace gridwright::host {

// Throws SheetProtected (before changing anything) on a protected sheet.
void ReshapeForConversion(Worksheet& sheet);

}  // namespace gridwright::host
