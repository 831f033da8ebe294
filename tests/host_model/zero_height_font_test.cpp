#include <gtest/gtest.h>

#include "host/model/workbook_builder.h"

namespace gridwright::host {
namespace {

// A font stored with height 0 would give texts of height 0 ("H 0", which AutoCAD reads as no
// height at all): it has the workbook's default size instead.
TEST(ZeroHeightFont, HasTheWorkbooksDefaultSize) {
  struct Case {
    double defaultPoints, cellPoints;
    float expected;
  } cases[] = {
      {10, 0, 10},  // the default font's size
      {0, 0, 11},   // no default size either: 11 points
      {0, 14, 14},  // a font with its own size keeps it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.defaultPoints << " " << c.cellPoints);
    WorkbookBuilder book(FontSpec{.points = c.defaultPoints});
    CellFormatSpec format;
    format.font = book.AddFont(FontSpec{.points = c.cellPoints});
    book.AddSheet(u"S").Text(1, 1, u"text", book.AddCellFormat(format));
    const auto workbook = book.Build();
    EXPECT_FLOAT_EQ(workbook->Worksheets("S").CharacterFontAt(1, 1, 1).size, c.expected);
  }
}

// Font number 0xFFFF in a cell format (fuzz/*/seeds/cell_format_font_ffff.xls) is a font that
// does not exist: the default font answers, as for any other missing font.
TEST(MissingFont, ACellFormatWithFontFfffHasTheDefaultFont) {
  WorkbookBuilder book(FontSpec{.points = 10});
  CellFormatSpec format;
  format.font = 0xFFFF;
  book.AddSheet(u"S").Text(1, 1, u"text", book.AddCellFormat(format));
  const auto workbook = book.Build();
  EXPECT_FLOAT_EQ(workbook->Worksheets("S").CharacterFontAt(1, 1, 1).size, 10);
}

}  // namespace
}  // namespace gridwright::host
