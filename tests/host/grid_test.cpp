// RowHeight and ColumnWidth, and what the reshaping removes at the sheet's far edges.
#include <gtest/gtest.h>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

struct Measure {
  std::int32_t index;  // prepared numbering
  double expected;
};

TEST(Grid, RowHeightsInPoints) {
  auto book = OpenFixture("grid_arial.xls");
  const Worksheet& sheet = PreparedSheet(*book, "Grid");
  const Measure rows[] = {
      {1, 0},      // the inserted margin row
      {2, 12.75},  // stored row 1: a ROW record of 255 twips
      {3, 30},     // 600 twips
      {4, 0},      // hidden
      {5, 0.75},   // 15 twips
      {9, 12.75},  // no ROW record: DEFAULTROWHEIGHT
      {kMaxRows, 12.75},
  };
  for (const Measure& m : rows) EXPECT_DOUBLE_EQ(sheet.RowHeight(m.index), m.expected) << "row " << m.index;
}

TEST(Grid, ColumnWidthsInCharactersOfTheDefaultFont) {
  struct Case {
    const char* file;
    Measure columns[8];
  };
  const Case cases[] = {
      // Arial 10: a maximum digit width of 7 pixels.
      {"grid_arial.xls", {{1, 0}, {2, 8.43}, {3, 19.29}, {4, 0}, {5, 0}, {6, 2.29}, {7, 0}, {8, 8.43}}},
      // ＭＳ Ｐゴシック 11: 8 pixels.
      {"grid_jp_font.xls", {{1, 0}, {2, 8.38}, {3, 19.38}, {4, 0}, {5, 0}, {6, 2.38}, {7, 0}, {8, 8.38}}},
  };
  for (const Case& c : cases) {
    auto book = OpenFixture(c.file);
    const Worksheet& sheet = PreparedSheet(*book, "Grid");
    for (const Measure& m : c.columns) {
      EXPECT_DOUBLE_EQ(sheet.ColumnWidth(m.index), m.expected) << c.file << " column " << m.index;
    }
  }
}

TEST(Grid, LibreOfficeWidthsAndHeights) {
  auto book = OpenFixture("lo_form.xls");
  const Worksheet& ruled = PreparedSheet(*book, "罫線");
  // COLINFO widths 622, 3628, 2281, 2341 (1/256 characters) in ＭＳ Ｐゴシック 11.
  const Measure columns[] = {{2, 1.75}, {3, 13.5}, {4, 8.25}, {7, 8.5}};
  for (const Measure& m : columns) EXPECT_DOUBLE_EQ(ruled.ColumnWidth(m.index), m.expected) << "column " << m.index;
  EXPECT_DOUBLE_EQ(ruled.RowHeight(2), 17);
  EXPECT_DOUBLE_EQ(ruled.RowHeight(3), 34);
  const Worksheet& texts = PreparedSheet(*book, "文字");
  EXPECT_DOUBLE_EQ(texts.ColumnWidth(Prepared("C1").column), 0);  // hidden column
  EXPECT_DOUBLE_EQ(texts.RowHeight(Prepared("A4").row), 0);       // hidden row
  EXPECT_DOUBLE_EQ(texts.RowHeight(Prepared("A5").row), 34);
}

TEST(Grid, ReshapingRemovesTheLastRowAndColumn) {
  auto book = OpenFixture("edges.xls");
  const Worksheet& sheet = PreparedSheet(*book, "Edges");
  // Stored B2 is prepared (3, 3), with its row height and column width.
  EXPECT_EQ(Utf8(sheet.ValueText(3, 3)), "kept");
  EXPECT_EQ(sheet.BorderLineStyle(3, 3, kEdgeBottom), 1);
  EXPECT_DOUBLE_EQ(sheet.RowHeight(3), 20);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(3), 11.29);
  // Column IV (IV1, IV3) and row 65536 (A65536, IV65536) are gone.
  EXPECT_EQ(sheet.EndToLeft(2, kMaxColumns), 1);
  EXPECT_EQ(sheet.EndToLeft(4, kMaxColumns), 1);
  EXPECT_TRUE(ValueEqualsEmptyText(sheet.Value(2, kMaxColumns)));
  EXPECT_EQ(sheet.EndUp(kMaxRows, 2), 1);
  // Stored IU65535 is now the last cell of the sheet; its own borders stay.
  EXPECT_EQ(Utf8(sheet.ValueText(kMaxRows, kMaxColumns)), "corner");
  EXPECT_EQ(sheet.BorderLineStyle(kMaxRows, kMaxColumns, kEdgeBottom), 1);
  EXPECT_EQ(sheet.BorderWeight(kMaxRows, kMaxColumns, kEdgeBottom), 4);
  EXPECT_EQ(sheet.BorderWeight(kMaxRows, kMaxColumns, kEdgeRight), 4);
  EXPECT_EQ(sheet.BorderLineStyle(kMaxRows, kMaxColumns, kEdgeTop), -4142);
  EXPECT_EQ(sheet.EndUp(kMaxRows - 1, kMaxColumns), 1);
  // The removed row's 40 pt and column's 30 characters went with them.
  EXPECT_DOUBLE_EQ(sheet.RowHeight(kMaxRows), 12.75);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(kMaxColumns), 8.43);
}

}  // namespace
}  // namespace gridwright::host::testing
