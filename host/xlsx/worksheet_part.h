// A worksheet part, read once front to back into a model sheet: sheetFormatPr, cols, rows
// and their cells, mergeCells, sheetProtection.
#pragma once

#include <string_view>

#include "host/model/workbook_model.h"
#include "host/xlsx/package.h"
#include "host/xlsx/rich_text.h"
#include "host/xlsx/shared_strings_part.h"

namespace gridwright::host::xlsx {

// A cell naming a shared string, a cell format or a position that does not exist is
// Corrupt, naming the part and the cell.
void ReadWorksheet(const Package& package, std::string_view partName, const SharedStrings& strings, RunFonts& fonts,
                   model::Workbook& book, model::Sheet& sheet);

// The same from the part's bytes (tests).
void ReadWorksheetBytes(std::string_view bytes, std::string_view partName, const SharedStrings& strings,
                        RunFonts& fonts, model::Workbook& book, model::Sheet& sheet);

// An ISO 8601 date and time ("2024-03-15T13:45:30Z", a date or a time alone) as a serial of
// the workbook's date system; false when it is none.
bool IsoDateSerial(std::string_view text, bool date1904, double& serial);

}  // namespace gridwright::host::xlsx
