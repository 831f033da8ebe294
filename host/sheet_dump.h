// Everything the host answers for the cells of a sheet, as JSON lines (the format of
// `gridwright-cli dump`, described in docs/dump-format.md).
#pragma once

#include <ostream>

#include "host/worksheet.h"

namespace gridwright::host {

// The area from (1, 1) to the last row and column holding a cell record or a merged area,
// in the sheet's current numbering; (1, 1) alone for an empty sheet.
CellArea UsedArea(const Worksheet& sheet);

// A header line, one line per cell of `area` (row by row), then the row heights and the
// column widths of the area's rows and columns.
void DumpSheet(const Worksheet& sheet, const CellArea& area, bool prepared, std::ostream& out);

}  // namespace gridwright::host
