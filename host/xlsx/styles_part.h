// The style sheet: number formats, fonts, fills, borders, the cell formats (cellXfs) and the
// replaced indexed palette, into the workbook model.
#pragma once

#include <string_view>

#include "host/model/workbook_model.h"
#include "host/xlsx/colors.h"
#include "host/xlsx/package.h"

namespace gridwright::host::xlsx {

// Fills book.fonts (resolved), book.xfs (one per cellXfs record, in order), book.formatRecords
// (the file's own formats, numFmtId 164 and above) and book.palette. A cell format naming a
// font, border or fill the sheet does not hold is Corrupt.
void ReadStyles(const Package& package, std::string_view partName, const ThemeColors& theme, model::Workbook& book);

// The same for a package without a style sheet: Excel's defaults (Calibri 11, one format).
void DefaultStyles(model::Workbook& book);

}  // namespace gridwright::host::xlsx
