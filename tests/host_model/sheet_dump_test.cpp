// The dump's lines, held literally: the format is documented and other tools read it.
#include <gtest/gtest.h>

#include <sstream>

#include "host/sheet_dump.h"
#include "host/model/workbook_builder.h"
#include "tests/host_model/cell_formats.h"

namespace gridwright::host {
namespace {

using namespace test;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SheetDump, HeaderCellsAndMeasures) {
  WorkbookBuilder builder;
  FontSpec redBold = Font(14, 10, 1, 2);
  redBold.bold = true;
  redBold.name = u"ＭＳ 明朝";
  const int red = builder.AddFont(redBold);
  CellFormatSpec boxedWrapped = Bordered(1, 0, 0, 6);
  boxedWrapped.wrap = true;
  boxedWrapped.indent = 3;
  const int boxed = builder.AddCellFormat(boxedWrapped);
  CellFormatSpec redFill;
  redFill.fill = {1, 10, 65};
  const int filled = builder.AddCellFormat(redFill);
  builder.AddSheet(u"表 1")
      .Text(1, 1, u"a\"b\\c\n", boxed, {{1, red}, {3, 0}})
      .Error(1, 2, 0x2A, filled)
      .Merge(2, 1, 2, 2)
      .ColumnWidth(2, 2, 256 * 12);
  auto book = builder.Build();
  const Worksheet& sheet = book->Worksheets("表 1");
  const CellArea area = UsedArea(sheet);
  EXPECT_EQ(R1C1Address(area).view(), "R1C1:R2C2");

  std::ostringstream out;
  DumpSheet(sheet, area, false, out);
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], R"({"sheet":"表 1","prepared":false,"range":"R1C1:R2C2"})");
  EXPECT_EQ(lines[1],
            R"({"row":1,"column":1,"kind":"text","value":"a\"b\\c\n","merged":false,"mergeArea":"R1C1",)"
            R"("horizontal":1,"vertical":-4107,"orientation":-4128,"borders":{"diagonalDown":[-4142,2],)"
            R"("diagonalUp":[-4142,2],"left":[1,2],"top":[-4142,2],"bottom":[-4119,4],"right":[-4142,2]},)"
            R"("numberFormat":"G/標準","wrap":true,"indent":3,"shrink":false,"fonts":[)"
            R"({"from":1,"to":1,"size":11,"color":0,"superscript":false,"subscript":false,"underline":-4142,)"
            R"("bold":false,"italic":false,"name":"ＭＳ Ｐゴシック"},)"
            R"({"from":2,"to":3,"size":14,"color":255,"superscript":true,"subscript":false,"underline":-4119,)"
            R"("bold":true,"italic":false,"name":"ＭＳ 明朝"},)"
            R"({"from":4,"to":6,"size":11,"color":0,"superscript":false,"subscript":false,"underline":-4142,)"
            R"("bold":false,"italic":false,"name":"ＭＳ Ｐゴシック"}],"interior":null})");
  EXPECT_NE(lines[2].find(R"("kind":"error","value":"#N/A","errorCode":42,)"), std::string::npos);
  EXPECT_NE(lines[2].find(R"(,"interior":255})"), std::string::npos);
  EXPECT_NE(lines[3].find(R"("merged":true,"mergeArea":"R2C1:R2C2",)"), std::string::npos);
  EXPECT_NE(lines[3].find(R"("top":[-4119,4])"), std::string::npos);  // the bottom of the cell above
  EXPECT_EQ(lines[5], R"({"rowHeights":{"from":1,"values":[13.5,13.5]}})");
  EXPECT_EQ(lines[6], R"({"columnWidths":{"from":1,"values":[8.38,11.38],"pixels":[72,96]}})");
}

// Font sizes are single-precision answers; written with double digits 12.35 pt would show as
// 12.3500003814697.
TEST(SheetDump, FontSizesAsTheirSinglePrecisionValue) {
  WorkbookBuilder builder;
  const int odd = builder.AddFont(Font(12.35));
  builder.AddSheet(u"S").Text(1, 1, u"x", builder.AddCellFormat(WithFont(odd)));
  auto book = builder.Build();
  const Worksheet& sheet = book->Worksheets("S");
  std::ostringstream out;
  DumpSheet(sheet, CellArea{1, 1, 1, 1}, false, out);
  EXPECT_NE(out.str().find(R"("fonts":[{"from":1,"to":1,"size":12.35,)"), std::string::npos) << out.str();
}

// The dump keeps the text of each set of answers it has written and copies it for the next
// cell with the same answers. Hundreds of sets (more than it keeps), a long text with
// characters to escape and a sheet past the size handed to the stream at once: every line
// must read as when its cell is dumped alone, by a dump that has kept nothing.
TEST(SheetDump, EveryLineAsWhenItsCellIsDumpedAlone) {
  WorkbookBuilder builder;
  std::vector<int> fonts;
  for (int k = 0; k < 5; ++k) fonts.push_back(builder.AddFont(Font(9 + 0.5 * k, static_cast<std::uint16_t>(8 + k), k % 3)));
  const std::u16string numberFormats[] = {u"General", u"0.00", u"yyyy/m/d", u"@", u"#,##0;[Red]-#,##0", u"0.0%"};
  std::vector<int> formats;
  for (int i = 0; i < 700; ++i) {
    CellFormatSpec format = Bordered(static_cast<std::uint8_t>(i % 14), static_cast<std::uint8_t>(i / 14 % 14),
                                     static_cast<std::uint8_t>(i / 3 % 14), static_cast<std::uint8_t>(i / 7 % 14));
    format.horizontal = static_cast<std::uint8_t>(i % 8);
    format.vertical = static_cast<std::uint8_t>(i % 5);
    format.numberFormat = numberFormats[i % 6];
    format.font = fonts[static_cast<std::size_t>(i % 5)];
    formats.push_back(builder.AddCellFormat(format));
  }
  SheetBuilder& sheet = builder.AddSheet(u"S");
  for (int i = 0; i < 700; ++i) {
    const int row = 1 + i / 25, column = 1 + i % 25, format = formats[static_cast<std::size_t>(i)];
    switch (i % 4) {
      case 0: sheet.Number(row, column, i / 7.0, format); break;
      case 1: sheet.Text(row, column, u"項目 \"" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)), format,
                         {{1, fonts[1]}, {3, fonts[2]}, {4, fonts[2]}}); break;
      case 2: sheet.Number(row, column, 45000 + i / 3.0, formats[2]); break;
      default: break;  // a blank cell between formatted ones
    }
  }
  std::u16string escaped;
  for (int i = 0; i < 20000; ++i) escaped += static_cast<char16_t>(i % 7 == 0 ? u'\x01' : i % 5 == 0 ? u'"' : u'字');
  sheet.Text(30, 3, escaped, formats[5]).Merge(30, 3, 31, 5);
  auto book = builder.Build();
  const Worksheet& dumped = book->Worksheets("S");

  std::ostringstream whole;
  const CellArea area = UsedArea(dumped);
  DumpSheet(dumped, area, false, whole);
  const std::vector<std::string> lines = Lines(whole.str());
  ASSERT_GT(whole.str().size(), 300000u);  // more than one piece handed to the stream
  const auto cells = static_cast<std::size_t>(area.lastRow * area.lastColumn);
  ASSERT_EQ(lines.size(), cells + 3);
  for (std::int32_t row = 1; row <= area.lastRow; ++row) {
    for (std::int32_t column = 1; column <= area.lastColumn; ++column) {
      std::ostringstream alone;
      DumpSheet(dumped, CellArea{row, column, row, column}, false, alone);
      const std::size_t index = static_cast<std::size_t>((row - 1) * area.lastColumn + column);
      ASSERT_EQ(lines[index], Lines(alone.str())[1]) << "R" << row << "C" << column;
    }
  }
  // Runs of the same font join, whether the font comes from the cell's format or a run.
  EXPECT_NE(lines[2].find(R"("fonts":[{"from":1,"to":3,"size":9.5,)"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find(R"(},{"from":4,"to":5,"size":10,)"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[2].find(R"("from":6)"), std::string::npos) << lines[2];
  EXPECT_NE(lines[static_cast<std::size_t>(29 * area.lastColumn + 3)].find(R"("value":"\u0001字字字字\"字\u0001)"),
            std::string::npos);
}

}  // namespace
}  // namespace gridwright::host
