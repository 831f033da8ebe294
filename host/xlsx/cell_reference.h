// A1-style references of a package's cells and areas ("B12", "$B$12", "A1:C3").
#pragma once

#include <cstdint>
#include <string_view>

namespace gridwright::host::xlsx {

struct CellReference {
  std::int32_t row = 0;     // 1-based
  std::int32_t column = 0;  // 1-based
};

// False for a malformed reference or one beyond the package grid (XFD1048576).
bool ParseCellReference(std::string_view text, CellReference& out);
// "A1:C3", or one cell ("B2", its own area).
bool ParseAreaReference(std::string_view text, CellReference& first, CellReference& last);

}  // namespace gridwright::host::xlsx
