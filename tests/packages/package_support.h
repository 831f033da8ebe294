// Helpers of the package tests: fixture paths, a sheet's dump lines, one conversion's script.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/workbook.h"

namespace gridwright::host::testing {

inline std::filesystem::path XlsFixture(const std::string& name) {
  return std::filesystem::path(GRIDWRIGHT_FIXTURES_DIR) / "xls" / name;
}
inline std::filesystem::path PackageFixture(const std::string& name) {
  return std::filesystem::path(GRIDWRIGHT_FIXTURES_DIR) / "xlsx" / name;
}

// Reshapes the sheet as a conversion does; false (and left as it is) when it is protected.
bool Prepare(Worksheet& sheet);

// The dump of a sheet over `area`, or over its used area when `area` is null: one line per
// cell, then the row heights and column widths. `prepared` says which numbering it has.
std::vector<std::string> DumpLines(const Worksheet& sheet, bool prepared, const CellArea* area = nullptr);

// Converts one sheet with the default choices; returns the script's bytes ("" with the run's
// message in `failure` when it did not complete).
std::string ConvertToScript(const std::filesystem::path& book, const std::string& sheet, std::string* failure = nullptr);

}  // namespace gridwright::host::testing
