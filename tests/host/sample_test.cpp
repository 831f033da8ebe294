// The bundled sample and the forms for the end-to-end tests hold what tests/fixtures/README.md
// says of them.
#include <gtest/gtest.h>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

TEST(Sample, QuotationSheet) {
  auto book = OpenWorkbook(SamplePath());
  ASSERT_EQ(book->SheetNames(), (std::vector<std::string>{"見積書", "作業日報"}));
  const Worksheet& sheet = PreparedSheet(*book, "見積書");
  // The title is stored in B2:I2, which the prepared address below gives as columns 3 to 10.
  const At title = Prepared("B2");
  EXPECT_EQ(Utf8(sheet.ValueText(title.row, title.column)), "御　見　積　書");
  EXPECT_EQ(sheet.MergeAreaAddress(title.row, title.column).view(), "R3C3:R3C10");
  EXPECT_EQ(sheet.BorderLineStyle(title.row, title.column, kEdgeBottom), -4119);  // double
  const At date = Prepared("I5");
  // The kind must be Date as well as the text, since a date cell stores a plain serial number that
  // its format alone marks as a date.
  EXPECT_EQ(sheet.Value(date.row, date.column).kind, ValueKind::Date);
  EXPECT_EQ(sheet.ValueText(date.row, date.column), u"2024/08/15");
  const At price = Prepared("H11");
  // The value's text does not pass through the number format: the cell's format is #,##0, yet the
  // text has no thousands separator.
  EXPECT_EQ(sheet.ValueText(price.row, price.column), u"3500");
  EXPECT_EQ(sheet.NumberFormatLocal(price.row, price.column), "#,##0");
  EXPECT_EQ(sheet.BorderWeight(price.row, price.column, kEdgeLeft), 1);  // hair
  const At struck = Prepared("H15");
  EXPECT_EQ(sheet.BorderLineStyle(struck.row, struck.column, kDiagonalUp), 1);
  const At remarks = Prepared("B21");
  // -4166 is Excel's xlVertical, stacked upright characters, as opposed to an angle in degrees.
  EXPECT_EQ(sheet.Orientation(remarks.row, remarks.column), -4166);
  EXPECT_EQ(sheet.MergeAreaAddress(remarks.row, remarks.column).view(), "R22C3:R26C3");
  const At company = Prepared("H7");
  // Characters 1 and 3 of the same cell differ in colour, so this also shows that the coloured run
  // ends before the third.
  EXPECT_NE(sheet.CharacterFontAt(company.row, company.column, 1).color, 0);  // the replaced palette colour
  EXPECT_EQ(sheet.CharacterFontAt(company.row, company.column, 3).color, 0);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(Prepared("J1").column), 8.38);  // ＭＳ Ｐゴシック 11 default column
}

TEST(Forms, BorderRichForm) {
  auto book = OpenFixture("form_borders.xls");
  const Worksheet& sheet = PreparedSheet(*book, "点検表");
  // Gives line style and weight together, as Excel's XlLineStyle and XlBorderWeight values. The
  // same number can mean different things in the two places: 4 is dash-dot as a style and thick as
  // a weight, while -4138 is medium.
  auto edge = [&](const char* a1, std::int32_t index) {
    const At at = Prepared(a1);
    return std::pair{sheet.BorderLineStyle(at.row, at.column, index), sheet.BorderWeight(at.row, at.column, index)};
  };
  using B = std::pair<std::int32_t, std::int32_t>;
  EXPECT_EQ(sheet.MergeAreaAddress(Prepared("B2").row, Prepared("B2").column).view(), "R3C3:R3C9");
  // B2 and H2 are the first and last cells of the merged title, and both must report its bottom
  // border.
  EXPECT_EQ(edge("B2", kEdgeBottom), (B{-4119, 4}));
  EXPECT_EQ(edge("H2", kEdgeBottom), (B{-4119, 4}));
  EXPECT_EQ(edge("B5", kEdgeLeft), (B{1, -4138}));
  EXPECT_EQ(edge("B5", kEdgeTop), (B{-4118, 2}));  // own dotted top over the header's medium bottom
  EXPECT_EQ(edge("D5", kEdgeRight), (B{1, 1}));    // the merged C5:D5's right edge, hair
  EXPECT_EQ(edge("F5", kEdgeLeft), (B{-4115, 2}));
  EXPECT_EQ(edge("F5", kEdgeRight), (B{4, 2}));
  EXPECT_EQ(edge("B11", kDiagonalDown), (B{1, 2}));
  EXPECT_EQ(edge("H11", kDiagonalUp), (B{1, 2}));
  // C14 is the centre of the stored area B13:D15, so the address is found from an inner cell. The
  // area's diagonal and top are then read from its first cell, B13.
  EXPECT_EQ(sheet.MergeAreaAddress(Prepared("C14").row, Prepared("C14").column).view(), "R14C3:R16C5");
  EXPECT_EQ(edge("B13", kDiagonalDown), (B{1, 2}));
  EXPECT_EQ(edge("B13", kEdgeTop), (B{1, 4}));
  EXPECT_EQ(edge("B17", kEdgeBottom), (B{-4115, -4138}));
  EXPECT_EQ(edge("F17", kEdgeBottom), (B{13, -4138}));
  EXPECT_EQ(edge("E23", kEdgeRight), (B{1, 2}));
  EXPECT_TRUE(ValueEqualsEmptyText(sheet.Value(Prepared("C21").row, Prepared("C21").column)));
}

TEST(Forms, TextRichForm) {
  auto book = OpenFixture("form_texts.xls");
  const Worksheet& sheet = PreparedSheet(*book, "報告書");
  // 7 is Excel's xlCenterAcrossSelection. It belongs to each cell's own format and merges nothing,
  // so the cells after the first must report it too.
  for (const char* cell : {"B2", "C2", "F2"}) {
    EXPECT_EQ(sheet.HorizontalAlignment(Prepared(cell).row, Prepared(cell).column), 7) << cell;
  }
  EXPECT_EQ(sheet.ValueText(Prepared("F3").row, Prepared("F3").column), u"2024/04/01");
  const At vertical = Prepared("B5");
  EXPECT_EQ(sheet.Orientation(vertical.row, vertical.column), -4166);
  EXPECT_EQ(sheet.MergeAreaAddress(vertical.row, vertical.column).view(), "R6C3:R11C3");
  const At rich = Prepared("C5");
  EXPECT_EQ(Utf8(sheet.ValueText(rich.row, rich.column)), "本日の重要事項：H2O と m3 の計測");
  // Counted in the text above, 4 is the first character of 重要, 10 the 2 of H2O and 16 the 3 of m3.
  EXPECT_EQ(sheet.CharacterFontAt(rich.row, rich.column, 4).color, 255);
  EXPECT_TRUE(sheet.CharacterFontAt(rich.row, rich.column, 10).subscript);
  EXPECT_TRUE(sheet.CharacterFontAt(rich.row, rich.column, 16).superscript);
  // The format comes back in its Japanese form, with [赤] as the colour name. The value's text on
  // the next line again ignores it: a minus sign, but no yen sign or separator.
  EXPECT_EQ(sheet.NumberFormatLocal(Prepared("E9").row, Prepared("E9").column), "\"¥\"#,##0;[赤]\"¥\"-#,##0");
  EXPECT_EQ(sheet.ValueText(Prepared("E9").row, Prepared("E9").column), u"-8900");
  // Angles are signed degrees, with 90 reading upwards and -90 downwards.
  EXPECT_EQ(sheet.Orientation(Prepared("H5").row, Prepared("H5").column), 45);
  EXPECT_EQ(sheet.Orientation(Prepared("H7").row, Prepared("H7").column), -90);
  EXPECT_EQ(sheet.Orientation(Prepared("H9").row, Prepared("H9").column), 90);
}

}  // namespace
}  // namespace gridwright::host::testing
