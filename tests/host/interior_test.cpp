// Interior of the cells of fills.xls (xlwt) and lo_fills.xls (LibreOffice), after the reshaping.
#include <gtest/gtest.h>

#include <memory>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

constexpr CellInterior kNone{};
constexpr CellInterior Filled(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return {true, red + 256 * green + 65536 * blue};
}

struct Case {
  const char* book;
  const char* sheet;
  const char* cell;
  CellInterior interior;
};

TEST(InteriorTest, FillsOfBothWriters) {
  const Case cases[] = {
      {"fills.xls", "Fills", "B2", Filled(255, 0, 0)},        // solid palette colour
      {"fills.xls", "Fills", "B3", Filled(192, 192, 192)},
      {"fills.xls", "Fills", "B4", Filled(255, 255, 0)},      // 25 % grey: the background dominates
      {"fills.xls", "Fills", "B5", Filled(0, 0, 255)},        // 75 % grey: the pattern colour
      {"fills.xls", "Fills", "B6", Filled(0, 0, 255)},        // 50 %: the pattern colour
      {"fills.xls", "Fills", "B7", Filled(255, 255, 255)},    // 12.5 % on the automatic background
      {"fills.xls", "Fills", "B8", Filled(0x12, 0x34, 0x56)}, // a replaced palette entry
      {"fills.xls", "Fills", "B9", kNone},
      {"fills.xls", "Fills", "B10", Filled(255, 0, 0)},       // a formatted blank
      {"fills.xls", "Fills", "D2", Filled(0, 128, 0)},        // a merged area, first cell
      {"fills.xls", "Fills", "E3", Filled(0, 128, 0)},
      {"fills.xls", "Fills", "H12", Filled(255, 255, 0)},     // the row's format
      {"fills.xls", "Fills", "C12", Filled(255, 255, 255)},   // a cell's own format over the row's
      {"fills.xls", "Fills", "H13", kNone},
      {"lo_fills.xls", "塗り", "B2", Filled(255, 0, 0)},
      {"lo_fills.xls", "塗り", "B3", Filled(255, 255, 0)},
      {"lo_fills.xls", "塗り", "B4", Filled(0x12, 0x34, 0x56)},  // LibreOffice replaces a palette entry
      {"lo_fills.xls", "塗り", "C4", kNone},
      {"lo_fills.xls", "塗り", "E3", Filled(0, 255, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.book) + " " + c.cell);
    std::unique_ptr<Workbook> book = OpenFixture(c.book);
    const At at = Prepared(c.cell);
    const CellInterior interior = PreparedSheet(*book, c.sheet).Interior(at.row, at.column);
    EXPECT_EQ(interior.filled, c.interior.filled);
    EXPECT_EQ(interior.color, c.interior.color);
  }
}

}  // namespace
}  // namespace gridwright::host::testing
