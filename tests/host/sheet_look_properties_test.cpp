// What only the sheet look asks of a cell, read from the xlwt form sheet_look.xls: wrap text,
// indent, shrink to fit, each character's bold, italic and font name, and pixel widths.
#include <gtest/gtest.h>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

class SheetLookProperties : public ::testing::Test {
 protected:
  void SetUp() override { book_ = OpenFixture("sheet_look.xls"); }
  Worksheet& Sheet() { return PreparedSheet(*book_, "見た目"); }
  std::unique_ptr<Workbook> book_;
};

TEST_F(SheetLookProperties, AlignmentBitsOfTheCellFormats) {
  Worksheet& sheet = Sheet();
  struct Case {
    const char* cell;
    bool wrap;
    std::int32_t indent;
    bool shrink;
  };
  const Case kCases[] = {
      {"B2", true, 0, false}, {"B3", true, 0, false}, {"C2", true, 0, false}, {"B5", false, 2, false},
      {"B6", false, 1, false}, {"B7", false, 0, true}, {"B8", false, 0, false}, {"J30", false, 0, false},
  };
  for (const Case& c : kCases) {
    const At at = Prepared(c.cell);
    EXPECT_EQ(sheet.WrapText(at.row, at.column), c.wrap) << c.cell;
    EXPECT_EQ(sheet.IndentLevel(at.row, at.column), c.indent) << c.cell;
    EXPECT_EQ(sheet.ShrinkToFit(at.row, at.column), c.shrink) << c.cell;
  }
}

TEST_F(SheetLookProperties, BoldItalicAndTheFontNameOfEachCharacter) {
  Worksheet& sheet = Sheet();
  const auto font = [&](const char* cell, std::int32_t k) {
    const At at = Prepared(cell);
    return sheet.CharacterFontAt(at.row, at.column, k);
  };
  EXPECT_TRUE(font("B8", 1).bold);
  EXPECT_FALSE(font("B8", 1).italic);
  EXPECT_TRUE(font("B9", 1).italic);
  EXPECT_FALSE(font("B9", 1).bold);
  EXPECT_EQ(font("B10", 1).name, "ＭＳ 明朝");
  EXPECT_EQ(font("B2", 1).name, "ＭＳ Ｐゴシック");
  // The rich text "普通と太字の混在": characters 4 and 5 bold.
  EXPECT_FALSE(font("B11", 3).bold);
  EXPECT_TRUE(font("B11", 4).bold);
  EXPECT_TRUE(font("B11", 5).bold);
  EXPECT_FALSE(font("B11", 6).bold);
  // A number takes its format's font.
  EXPECT_FALSE(font("B13", 1).bold);
  EXPECT_EQ(font("B12", 1).color, 5 + 99 * 256 + 193 * 65536);  // the replaced palette entry
}

TEST_F(SheetLookProperties, PixelWidthsOfNarrowHiddenAndPlainColumns) {
  Worksheet& sheet = Sheet();
  // Prepared column j is stored column j - 1: A 16, B 112, C 80, F 12, G hidden, I 4 pixels.
  EXPECT_EQ(sheet.ColumnPixelWidth(1), 0);  // the inserted margin
  EXPECT_EQ(sheet.ColumnPixelWidth(Prepared("A1").column), 16);
  EXPECT_EQ(sheet.ColumnPixelWidth(Prepared("B1").column), 112);
  EXPECT_EQ(sheet.ColumnPixelWidth(Prepared("C1").column), 80);
  EXPECT_EQ(sheet.ColumnPixelWidth(Prepared("F1").column), 12);
  EXPECT_EQ(sheet.ColumnPixelWidth(Prepared("G1").column), 0);
  EXPECT_EQ(sheet.ColumnPixelWidth(Prepared("I1").column), 4);
  EXPECT_EQ(sheet.ColumnWidth(Prepared("I1").column), 0);  // narrower than the padding
  EXPECT_EQ(sheet.ColumnPixelWidth(Prepared("J1").column), 72);  // the default column
}

}  // namespace
}  // namespace gridwright::host::testing
