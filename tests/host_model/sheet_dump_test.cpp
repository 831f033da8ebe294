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
  const int red = builder.AddFont(Font(14, 10, 1, 2));
  const int boxed = builder.AddCellFormat(Bordered(1, 0, 0, 6));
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
            R"("numberFormat":"G/標準","fonts":[)"
            R"({"from":1,"to":1,"size":11,"color":0,"superscript":false,"subscript":false,"underline":-4142},)"
            R"({"from":2,"to":3,"size":14,"color":255,"superscript":true,"subscript":false,"underline":-4119},)"
            R"({"from":4,"to":6,"size":11,"color":0,"superscript":false,"subscript":false,"underline":-4142}],"interior":null})");
  EXPECT_NE(lines[2].find(R"("kind":"error","value":"#N/A","errorCode":42,)"), std::string::npos);
  EXPECT_NE(lines[2].find(R"(,"interior":255})"), std::string::npos);
  EXPECT_NE(lines[3].find(R"("merged":true,"mergeArea":"R2C1:R2C2",)"), std::string::npos);
  EXPECT_NE(lines[3].find(R"("top":[-4119,4])"), std::string::npos);  // the bottom of the cell above
  EXPECT_EQ(lines[5], R"({"rowHeights":{"from":1,"values":[13.5,13.5]}})");
  EXPECT_EQ(lines[6], R"({"columnWidths":{"from":1,"values":[8.38,11.38]}})");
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

}  // namespace
}  // namespace gridwright::host
