// Opening the fixture workbooks of tests/fixtures for the host tests, and the reshaping a
// conversion run applies before it asks anything.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/conversion_reshape.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace gridwright::host::testing {

std::filesystem::path FixturePath(std::string_view name);  // under tests/fixtures/xls
std::filesystem::path SamplePath();                        // samples/sample.xls
std::unique_ptr<Workbook> OpenFixture(std::string_view name);

// The named sheet of the book, reshaped.
Worksheet& PreparedSheet(Workbook& book, std::string_view name);

// A cell given by its stored A1 reference, in prepared-sheet numbering ("B2" is row 3, column 3).
struct At {
  std::int32_t row;
  std::int32_t column;
};
At Prepared(std::string_view a1);

std::string Utf8(std::u16string_view text);

}  // namespace gridwright::host::testing
