// The bounds of the merge area that holds a cell, read from the area's R1C1 address.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "host/worksheet.h"

namespace gridwright::engine {

class MalformedMergeAddress : public std::runtime_error {
 public:
  explicit MalformedMergeAddress(std::string_view address);
};

// Reads "R<first row>C<first column>:R<last row>C<last column>": the first row from the second
// character up to the first "C", the first column from there up to the character before the
// last "R", the last row between the last "R" and the last "C", the last column after the last
// "C". Throws MalformedMergeAddress for a text not of that form.
host::CellArea ParseMergeAreaAddress(std::string_view address);

// For a cell whose MergeCells is true.
host::CellArea MergeAreaBounds(const host::Worksheet& sheet, std::int32_t row, std::int32_t column);

}  // namespace gridwright::engine
