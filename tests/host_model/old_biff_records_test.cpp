// Excel 2.x to 95 on small hand-made streams: the layouts that differ from BIFF8 (fonts, XFs
// and their borders and orientation, BIFF2's cell attributes, byte strings in the workbook's
// code page, rich strings), and the single worksheet of a file before Excel 5.
#include <gtest/gtest.h>

#include <string>

#include "host/workbook.h"
#include "tests/host_model/biff_writer.h"

namespace gridwright::host {
namespace {

using namespace test;

// (push_back, not insert: GCC 12 warns wrongly of an insert of a short list into a short vector)
void Append(Bytes& b, std::initializer_list<std::uint8_t> more) {
  for (std::uint8_t byte : more) b.push_back(byte);
}

Bytes ByteString(unsigned countSize, const std::string& bytes) {
  Bytes b;
  if (countSize == 1)
    b.push_back(static_cast<std::uint8_t>(bytes.size()));
  else
    Put16(b, static_cast<unsigned>(bytes.size()));
  for (char c : bytes) b.push_back(static_cast<std::uint8_t>(c));
  return b;
}

Bytes OldBof(unsigned type) {
  Bytes b;
  Put16(b, 0);
  Put16(b, 0x0010);  // a worksheet
  BiffStream s;
  s.Record(type, b);
  return s.bytes();
}

// A BIFF2 cell: row, column, then the three attribute bytes.
Bytes Biff2Cell(unsigned row, unsigned column, std::uint8_t formatAndFont, std::uint8_t alignment) {
  Bytes b;
  Put16(b, row);
  Put16(b, column);
  Append(b, {0, formatAndFont, alignment});
  return b;
}

TEST(OldBiffRecords, AnExcel2FileIsOneWorksheetFormattedByItsCellAttributes) {
  BiffStream s;
  Bytes bof = OldBof(0x0009);
  s.Record(0x0009, Bytes(bof.begin() + 4, bof.end()));
  Bytes font;
  Put16(font, 240);
  Put16(font, 0x0004);  // underlined
  font = font + ByteString(1, "Courier");
  s.Record(0x0031, font).Record(0x0045, Bytes{10, 0});  // FONTCOLOR: palette 10
  s.Record(0x001E, ByteString(1, "General")).Record(0x001E, ByteString(1, "0.00"));
  s.Record(0x0025, Bytes{0x2C, 0x81});  // DEFAULTROWHEIGHT 300 twips, its top bit set
  Bytes colWidth{1, 2};
  Put16(colWidth, 5120);
  s.Record(0x0024, colWidth);
  Bytes row;
  Put16(row, 0);
  Put16(row, 0);
  Put16(row, 2);
  Put16(row, 0x81FE);  // 510 twips, not set by hand
  Append(row, {0, 0, 0, 0, 0});
  s.Record(0x0008, row);
  // A1 right-aligned with left and bottom borders, format 1 ("0.00"), font 0.
  s.Record(0x0004, Biff2Cell(0, 0, 0x01, 0x03 | 0x08 | 0x40) + ByteString(1, "label"));
  Bytes number = Biff2Cell(0, 1, 0x01, 0);
  PutDouble(number, 2.5);
  s.Record(0x0003, number);
  Bytes integer = Biff2Cell(1, 0, 0, 0);
  Put16(integer, 7);
  s.Record(0x0002, integer);
  s.Record(0x0005, Biff2Cell(1, 1, 0, 0) + Bytes{1, 0});  // TRUE
  s.Eof();

  const Bytes& bytes = s.bytes();
  auto book = OpenWorkbookFromMemory(bytes.data(), bytes.size(), "見積");
  ASSERT_EQ(book->SheetNames(), std::vector<std::string>{"見積"});
  const Worksheet& sheet = book->Worksheets("見積");
  EXPECT_EQ(sheet.ValueText(1, 1), u"label");
  EXPECT_EQ(sheet.ValueText(1, 2), u"2.5");
  EXPECT_EQ(sheet.ValueText(2, 1), u"7");
  EXPECT_EQ(sheet.ValueText(2, 2), u"True");
  EXPECT_EQ(sheet.HorizontalAlignment(1, 1), -4152);
  EXPECT_EQ(sheet.BorderLineStyle(1, 1, 7), 1);      // left, thin
  EXPECT_EQ(sheet.BorderLineStyle(1, 1, 9), 1);      // bottom, thin
  EXPECT_EQ(sheet.BorderLineStyle(1, 1, 8), -4142);  // no top
  EXPECT_EQ(sheet.NumberFormatLocal(1, 2), "0.00");
  const CharacterFont font0 = sheet.CharacterFontAt(1, 1, 1);
  EXPECT_FLOAT_EQ(font0.size, 12);
  EXPECT_EQ(font0.underline, 2);
  EXPECT_EQ(font0.color, 0x0000FF);  // palette 10: red
  EXPECT_DOUBLE_EQ(sheet.RowHeight(1), 25.5);
  EXPECT_DOUBLE_EQ(sheet.RowHeight(5), 15);
  EXPECT_GT(sheet.ColumnWidth(2), sheet.ColumnWidth(1));
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(2), sheet.ColumnWidth(3));
}

// An Excel 5/95 workbook ("Book" stream, BOF version 0x0500) whose strings are bytes in `codePage`
// (0: no CODEPAGE record), with one sheet (named by the bytes `sheetName`) holding A1 from `label`.
Bytes Biff5Book(unsigned codePage, const std::string& label, const std::vector<std::pair<unsigned, Bytes>>& more = {},
                const std::string& sheetName = "S") {
  BiffStream s;
  s.Bof(0x0005, 0x0500);
  if (codePage != 0) {
    Bytes page;
    Put16(page, codePage);
    s.Record(0x0042, page);
  }
  Bytes font;
  Put16(font, 200);
  Put16(font, 0);
  Put16(font, 0x7FFF);
  Put16(font, 400);
  Put16(font, 0);
  Append(font, {0, 0, 0, 0});
  s.Record(0x0031, font + ByteString(1, "Arial"));
  Bytes big = font;
  big[0] = 0x90;
  big[1] = 0x01;  // 20 pt
  s.Record(0x0031, big + ByteString(1, "Arial"));
  for (int i = 0; i < 16; ++i) {
    Bytes xf(16, 0);
    xf[6] = 0x20;  // bottom
    s.Record(0x00E0, xf);
  }
  // XF 16: centred, orientation 2 (upwards), bottom medium, top thin, left dashed, right dotted.
  Bytes xf(16, 0);
  xf[6] = 0x12;
  xf[7] = 0x02;
  const std::uint32_t border1 = 2u << 22, border2 = 1u | (3u << 3) | (4u << 6);
  for (int i = 0; i < 4; ++i) {
    xf[8 + i] = static_cast<std::uint8_t>(border1 >> (8 * i));
    xf[12 + i] = static_cast<std::uint8_t>(border2 >> (8 * i));
  }
  s.Record(0x00E0, xf);
  Bytes sheet;
  Put32(sheet, 0);
  Append(sheet, {0, 0});
  const std::size_t at = s.bytes().size() + 4;
  s.Record(0x0085, sheet + ByteString(1, sheetName));
  s.Eof();
  Bytes stream = s.bytes();
  const auto offset = static_cast<std::uint32_t>(stream.size());
  for (int i = 0; i < 4; ++i) stream[at + i] = static_cast<std::uint8_t>(offset >> (8 * i));
  BiffStream body;
  body.Bof(0x0010, 0x0500);
  body.Record(0x0204, Cell(0, 0, 16) + ByteString(2, label));
  for (const auto& [type, data] : more) body.Record(type, data);
  body.Eof();
  stream = stream + body.bytes();
  return CompoundFile(stream, "Book");
}

TEST(OldBiffRecords, ByteStringsAreReadInTheWorkbooksCodePage) {
  const struct {
    unsigned codePage;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {0, "caf\xe9", u"café"},             // no CODEPAGE: Windows 1252
      {1252, "\x80", u"€"},
      {10000, "caf\x8e", u"café"},         // Mac Roman
      {1251, "\xc4\xe0", u"Да"},
      {932, "\x93\xfa\x96\x7b\x8c\xea", u"日本語"},
  };
  for (const auto& c : cases) {
    const Bytes file = Biff5Book(c.codePage, c.bytes);
    auto book = OpenWorkbookFromMemory(file.data(), file.size());
    const std::string name = book->SheetNames().at(0);
    EXPECT_EQ(book->Worksheets(name).ValueText(1, 1), c.text) << c.codePage;
  }
  // The sheet's name is a byte string too.
  const Bytes file = Biff5Book(932, "x", {}, "\x95\x5c");
  EXPECT_EQ(OpenWorkbookFromMemory(file.data(), file.size())->SheetNames(), std::vector<std::string>{"表"});
}

TEST(OldBiffRecords, Excel5CellFormatsAndRichStrings) {
  // B1: an RSTRING "日本語" in code page 932 whose run starts at byte 4, the third character.
  Bytes rich = Cell(0, 1, 15) + ByteString(2, "\x93\xfa\x96\x7b\x8c\xea");
  Append(rich, {1, 4, 1});
  const Bytes file = Biff5Book(932, "x", {{0x00D6, rich}});
  auto book = OpenWorkbookFromMemory(file.data(), file.size());
  const Worksheet& sheet = book->Worksheets("S");
  EXPECT_EQ(sheet.HorizontalAlignment(1, 1), -4108);
  EXPECT_EQ(sheet.VerticalAlignment(1, 1), -4108);
  EXPECT_EQ(sheet.Orientation(1, 1), 90);
  EXPECT_EQ(sheet.BorderWeight(1, 1, 9), -4138);     // bottom medium
  EXPECT_EQ(sheet.BorderLineStyle(1, 1, 8), 1);      // top thin
  EXPECT_EQ(sheet.BorderLineStyle(1, 1, 7), -4115);  // left dashed
  EXPECT_EQ(sheet.BorderLineStyle(1, 1, 10), -4118); // right dotted
  EXPECT_EQ(sheet.ValueText(1, 2), u"日本語");
  EXPECT_FLOAT_EQ(sheet.CharacterFontAt(1, 2, 2).size, 10);
  EXPECT_FLOAT_EQ(sheet.CharacterFontAt(1, 2, 3).size, 20);
}

}  // namespace
}  // namespace gridwright::host
