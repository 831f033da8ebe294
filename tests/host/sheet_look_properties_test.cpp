// What only the sheet look asks of a cell, read from the form sheet_look written by xlwt (.xls)
// and by openpyxl (.xlsx): wrap text, indent, shrink to fit, each character's bold, italic and
// font name, and pixel widths.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

class SheetLookProperties : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { book_ = OpenFixture(GetParam()); }
  Worksheet& Sheet() { return PreparedSheet(*book_, "見た目"); }
  bool Package() const { return std::string_view(GetParam()).ends_with(".xlsx"); }
  std::unique_ptr<Workbook> book_;
};

INSTANTIATE_TEST_SUITE_P(Writers, SheetLookProperties, ::testing::Values("sheet_look.xls", "../xlsx/sheet_look.xlsx"));

TEST_P(SheetLookProperties, AlignmentOfTheCellFormats) {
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

TEST_P(SheetLookProperties, BoldItalicAndTheFontNameOfEachCharacter) {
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
  if (!Package()) {  // openpyxl writes no rich text
    // The rich text "普通と太字の混在": characters 4 and 5 bold.
    EXPECT_FALSE(font("B11", 3).bold);
    EXPECT_TRUE(font("B11", 4).bold);
    EXPECT_TRUE(font("B11", 5).bold);
    EXPECT_FALSE(font("B11", 6).bold);
  }
  // A number takes its format's font.
  EXPECT_FALSE(font("B13", 1).bold);
  EXPECT_EQ(font("B12", 1).color, 5 + 99 * 256 + 193 * 65536);  // the replaced palette entry
}

TEST_P(SheetLookProperties, PixelWidthsOfNarrowHiddenAndPlainColumns) {
  Worksheet& sheet = Sheet();
  // The .xls in ＭＳ Ｐゴシック 11 (8-pixel digits): A 16, B 112, C 80, F 12, G hidden, H 96,
  // I 4 pixels, the default 72. The package in openpyxl's Calibri 11 (7-pixel digits), its
  // widths in characters with the padding: A 2.625 (18), B 14.625 (102), C 10.625 (74),
  // F 1.5 (10.5, halves up), G hidden, H 12.625 (88), I 0.5 (3.5).
  const std::vector<std::int32_t> expected =
      Package() ? std::vector<std::int32_t>{18, 102, 74, 11, 0, 88, 4} : std::vector<std::int32_t>{16, 112, 80, 12, 0, 96, 4};
  const char* const columns[] = {"A1", "B1", "C1", "F1", "G1", "H1", "I1"};
  EXPECT_EQ(sheet.ColumnPixelWidth(1), 0);  // the inserted margin
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_EQ(sheet.ColumnPixelWidth(Prepared(columns[k]).column), expected[k]) << columns[k];
  EXPECT_EQ(sheet.ColumnWidth(Prepared("I1").column), 0);  // narrower than the padding
  if (!Package()) {
    EXPECT_EQ(sheet.ColumnPixelWidth(Prepared("J1").column), 72);  // the default column
  }
}

}  // namespace
}  // namespace gridwright::host::testing
