// The shared-string table: every <si> into the workbook's strings, in order.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/xlsx/package.h"
#include "host/xlsx/rich_text.h"

namespace gridwright::host::xlsx {

struct SharedStrings {
  std::uint32_t first = 0;  // the model string of <si> 0
  std::uint32_t count = 0;
};

// The table's stated counts are not trusted: memory follows the strings the part holds.
SharedStrings ReadSharedStrings(const Package& package, std::string_view partName, RunFonts& fonts,
                                model::Workbook& book);

}  // namespace gridwright::host::xlsx
