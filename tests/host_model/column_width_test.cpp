#include "host/model/column_width.h"

#include <gtest/gtest.h>

#include "host/model/workbook_builder.h"

namespace gridwright::host {
namespace {

TEST(ColumnWidth, DefaultColumnOfTheCommonDefaultFonts) {
  EXPECT_EQ(ColumnWidthFromDefault(8, MaxDigitWidth(u"ＭＳ Ｐゴシック", 11)), 8.38);
  EXPECT_EQ(ColumnWidthFromDefault(8, MaxDigitWidth(u"Arial", 10)), 8.43);
  EXPECT_EQ(ColumnWidthFromDefault(0, 8), 0.38);  // 5 pixels of padding rounded up to 8
}

TEST(ColumnWidth, StoredUnitsGoThroughWholePixels) {
  const struct {
    std::uint32_t width256;
    int mdw;
    double characters;
  } cases[] = {
      {2304, 8, 8.38},  // 72 px
      {2340, 8, 8.5},  // 73.1 px rounds to 73: (73-5)/8
      {256 * 10, 7, 9.29},
      {0, 8, 0},
      {100, 8, 0},  // 3 px: less than the padding, never below 0
      {65535, 8, 255.38},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnWidthFromUnits(c.width256, c.mdw), c.characters) << c.width256;
}

TEST(ColumnWidth, SheetColumnsUseColinfoThenStandardThenDefault) {
  WorkbookBuilder arial(FontSpec{u"Arial", 10});
  arial.AddSheet(u"a").ColumnWidth(2, 3, 256 * 12).ColumnWidth(4, 4, 2560, true);
  arial.AddSheet(u"b").StandardWidth(256 * 10);
  auto book = arial.Build();
  Worksheet& a = book->Worksheets("a");
  EXPECT_EQ(a.ColumnWidth(1), 8.43);
  EXPECT_EQ(a.ColumnWidth(2), 11.29);  // the stored width counts the padding
  EXPECT_EQ(a.ColumnWidth(3), 11.29);
  EXPECT_EQ(a.ColumnWidth(4), 0);  // hidden
  EXPECT_EQ(book->Worksheets("b").ColumnWidth(200), 9.29);
}

TEST(ColumnWidth, PixelWidthsKeepWhatColumnWidthRoundsAway) {
  WorkbookBuilder gothic(FontSpec{u"ＭＳ Ｐゴシック", 11});
  gothic.AddSheet(u"s").ColumnWidth(2, 2, 256 * 12).ColumnWidth(3, 3, 100).ColumnWidth(4, 4, 2560, true);
  gothic.AddSheet(u"t").DefaultColumnWidth(10);
  auto book = gothic.Build();
  Worksheet& s = book->Worksheets("s");
  EXPECT_EQ(s.ColumnPixelWidth(1), 72);  // the default column: 8.38 characters
  EXPECT_EQ(s.ColumnPixelWidth(2), 96);  // 12 stored characters, padding included
  // A column narrower than the padding: ColumnWidth says 0, the sheet still draws 3 pixels.
  EXPECT_EQ(s.ColumnWidth(3), 0);
  EXPECT_EQ(s.ColumnPixelWidth(3), 3);
  EXPECT_EQ(s.ColumnPixelWidth(4), 0);  // hidden
  EXPECT_EQ(book->Worksheets("t").ColumnPixelWidth(7), 88);  // 10 x 8 + 5, up to a multiple of 8
  // A width set after opening, as the run sets its margin column.
  s.SetColumnWidth(2, 0);
  s.SetColumnWidth(5, 8.38);
  EXPECT_EQ(s.ColumnPixelWidth(2), 0);
  EXPECT_EQ(s.ColumnPixelWidth(5), 72);
}

}  // namespace
}  // namespace gridwright::host
