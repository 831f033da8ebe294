// The workbook part: its sheets in order and its date system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/xlsx/package.h"

namespace gridwright::host::xlsx {

struct SheetEntry {
  std::string name;  // UTF-8, as stored
  std::string relationshipId;
  std::string state;  // "visible", "hidden", "veryHidden"
};

struct WorkbookPart {
  bool isWorkbook = false;  // the part's root is a spreadsheet workbook
  bool date1904 = false;
  std::vector<SheetEntry> sheets;
};

WorkbookPart ReadWorkbookPart(const Package& package, std::string_view partName);

}  // namespace gridwright::host::xlsx
