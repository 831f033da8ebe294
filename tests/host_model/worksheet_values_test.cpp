// Values, value texts, End up/left, fonts and number formats of a sheet built in memory.
#include <gtest/gtest.h>

#include "host/model/workbook_builder.h"
#include "tests/host_model/cell_formats.h"

namespace gridwright::host {
namespace {

using namespace test;

TEST(WorksheetValues, KindsTextsAndTheEmptyTextComparison) {
  WorkbookBuilder builder;
  // Each AddCellFormat call returns the number by which a cell refers to its format; the same
  // value can then be a plain number or a date, depending on which number it is given.
  const int date = builder.AddCellFormat(NumberFormatted(u"yyyy/m/d"));
  const int time = builder.AddCellFormat(NumberFormatted(u"[h]:mm"));
  // The y is quoted text here, not a year, so the 2 in (1,4) must stay a Number.
  const int quotedY = builder.AddCellFormat(NumberFormatted(u"0.0\"y\""));
  builder.AddSheet(u"S")
      .Number(1, 1, 1234.5)
      .Number(1, 2, 45292, date)
      .Number(1, 3, 1.5, time)
      .Number(1, 4, 2, quotedY)
      .Number(1, 5, -3, date)  // no date before the epoch: stays a number
      .Text(2, 1, u"日本語")
      .FormulaText(2, 2, u"")
      .Boolean(2, 3, true)
      .Boolean(2, 4, false)
      .Error(2, 5, 0x07)
      .FormulaError(2, 6, 0x2A)
      .Blank(2, 7, date)
      .FormulaNumber(2, 8, 0.5);
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");

  // The kind follows from value and format together: (1,2) and (1,5) share the date format, but
  // only the non-negative one becomes a Date.
  EXPECT_EQ(s.Value(1, 1).kind, ValueKind::Number);
  EXPECT_EQ(s.Value(1, 2).kind, ValueKind::Date);
  EXPECT_EQ(s.Value(1, 3).kind, ValueKind::Date);
  EXPECT_EQ(s.Value(1, 4).kind, ValueKind::Number);
  EXPECT_EQ(s.Value(1, 5).kind, ValueKind::Number);
  EXPECT_EQ(s.ValueText(1, 1), u"1234.5");
  // Serial numbers count days, with 1 as 1900/01/01, and the fraction is the time of day: 1.5
  // gives that day at 12:00:00. The text has a fixed form and ignores the cell's own yyyy/m/d or
  // [h]:mm.
  EXPECT_EQ(s.ValueText(1, 2), u"2024/01/01");
  EXPECT_EQ(s.ValueText(1, 3), u"1900/01/01 12:00:00");
  EXPECT_EQ(s.ValueText(1, 5), u"-3");
  EXPECT_EQ(s.ValueText(2, 1), u"日本語");
  EXPECT_EQ(s.ValueText(2, 3), u"True");
  EXPECT_EQ(s.ValueText(2, 4), u"False");
  EXPECT_EQ(s.ValueText(2, 8), u"0.5");
  // Reading an error cell is allowed and yields its code; only turning it into text or comparing
  // it throws.
  EXPECT_EQ(s.Value(2, 5).errorCode, 0x07);
  EXPECT_THROW(s.ValueText(2, 5), ErrorValueComparison);

  EXPECT_TRUE(ValueEqualsEmptyText(s.Value(9, 9)));
  EXPECT_TRUE(ValueEqualsEmptyText(s.Value(2, 2)));  // a formula giving ""
  EXPECT_TRUE(ValueEqualsEmptyText(s.Value(2, 7)));  // a blank record
  // False is a value of its own and does not count as empty text.
  EXPECT_FALSE(ValueEqualsEmptyText(s.Value(2, 4)));
  EXPECT_FALSE(ValueEqualsEmptyText(s.Value(1, 1)));
  EXPECT_THROW(ValueEqualsEmptyText(s.Value(2, 5)), ErrorValueComparison);
  EXPECT_THROW(ValueEqualsEmptyText(s.Value(2, 6)), ErrorValueComparison);
  // Outside the sheet there is nothing, and asking does not fail.
  EXPECT_EQ(s.Value(0, 1).kind, ValueKind::Empty);
  // Both numbers lie past the sheet's last row 65536 and last column 256.
  EXPECT_EQ(s.Value(70000, 300).kind, ValueKind::Empty);
}

TEST(WorksheetValues, LaterRecordForTheSameCellWins) {
  WorkbookBuilder builder;
  builder.AddSheet(u"S").Number(3, 3, 1).Text(3, 3, u"x");
  auto book = builder.Build();
  EXPECT_EQ(book->Worksheets("S").ValueText(3, 3), u"x");
}

TEST(WorksheetValues, EndUpAndLeftSkipBlankRecordsButNotEmptyFormulaResults) {
  WorkbookBuilder builder;
  const int boxed = builder.AddCellFormat(Bordered(0, 0, 0, 1));
  builder.AddSheet(u"S")
      .Number(3, 2, 1)
      .FormulaText(7, 2, u"")
      .Blank(9, 2, boxed)
      .Number(5, 4, 1)
      .Blank(5, 8, boxed)
      .Text(5, 6, u"a");
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");
  // Going up from the last row passes the blank record in row 9, which has only a format, and
  // stops at row 7, whose formula result is empty but still counts as content.
  EXPECT_EQ(s.EndUp(65536, 2), 7);
  // The search leaves its starting cell: from row 7 it crosses the empty rows 6 to 4 and stops at
  // row 3.
  EXPECT_EQ(s.EndUp(7, 2), 3);
  // With nothing filled above, the answer is row 1 even though that cell is empty; a column with
  // no cells at all, as in the next check, gives 1 too.
  EXPECT_EQ(s.EndUp(3, 2), 1);
  EXPECT_EQ(s.EndUp(65536, 3), 1);
  // The same rule along row 5: the blank record in column 8 is passed and the text in column 6
  // found; from there the number in column 4 is next.
  EXPECT_EQ(s.EndToLeft(5, 256), 6);
  EXPECT_EQ(s.EndToLeft(5, 6), 4);
  EXPECT_EQ(s.EndToLeft(4, 256), 1);
}

TEST(WorksheetValues, CharacterFontsFollowRunsAndThePalette) {
  WorkbookBuilder builder;
  const int red = builder.AddFont(Font(9, 10));
  const int super = builder.AddFont(Font(11, 0x7FFF, 1, 2));
  const int sub = builder.AddFont(Font(11, 0x7FFF, 2, 0x21));
  // Font index 4 is left out in BIFF, so the default font and the first three added take 0 to 3
  // and this one takes 5. Code that counted records without the gap would pick the wrong font.
  const int fourth = builder.AddFont(Font(20, 0x40));  // the fifth record is BIFF index 5
  const int custom = builder.AddFont(Font(11, 12));
  EXPECT_EQ(fourth, 5);
  // The palette entry is replaced after the font using it was added, so a font has to keep the
  // index 12 and find its colour later.
  builder.SetPaletteColor(12, 1, 2, 3);
  const int bigCells = builder.AddCellFormat(WithFont(fourth));
  // Runs start at offsets counted from 0, while CharacterFontAt counts characters from 1: {1, red}
  // takes effect at character 2 and {5, custom} at character 6. Character 1 comes before the first
  // run and has the cell's own font.
  builder.AddSheet(u"S")
      .Text(1, 1, u"abcdef", -1, {{1, red}, {3, super}, {4, sub}, {5, custom}})
      .Number(1, 2, 5, bigCells);
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");
  EXPECT_EQ(s.CharacterFontAt(1, 1, 1).size, 11);
  EXPECT_EQ(s.CharacterFontAt(1, 1, 1).color, 0);
  EXPECT_EQ(s.CharacterFontAt(1, 1, 1).underline, -4142);
  EXPECT_EQ(s.CharacterFontAt(1, 1, 2).size, 9);
  // Character 3 is still in the run begun at character 2. Colours hold red in the lowest byte,
  // then green, then blue, so 255 is pure red.
  EXPECT_EQ(s.CharacterFontAt(1, 1, 3).color, 255);
  EXPECT_TRUE(s.CharacterFontAt(1, 1, 4).superscript);
  EXPECT_EQ(s.CharacterFontAt(1, 1, 4).underline, -4119);
  EXPECT_TRUE(s.CharacterFontAt(1, 1, 5).subscript);
  EXPECT_EQ(s.CharacterFontAt(1, 1, 5).underline, 4);
  EXPECT_EQ(s.CharacterFontAt(1, 1, 6).color, 1 + 256 * 2 + 65536 * 3);  // replaced palette entry
  // A position past the end of the six characters is answered by the last run.
  EXPECT_EQ(s.CharacterFontAt(1, 1, 60).color, 1 + 256 * 2 + 65536 * 3);
  EXPECT_EQ(s.CharacterFontAt(1, 2, 1).size, 20);
  EXPECT_EQ(s.CharacterFontAt(1, 2, 1).color, 0);  // a system colour
  // Stretches of one font: where the next run begins, as asking each character would find.
  for (std::int32_t start = 1; start <= 6; ++start)
    EXPECT_EQ(s.SameFontUntil(1, 1, start, 6), s.Worksheet::SameFontUntil(1, 1, start, 6)) << start;
  // The last argument caps the answer: the red font goes on through character 3, but asked only up
  // to 2 the result is 2.
  EXPECT_EQ(s.SameFontUntil(1, 1, 2, 2), 2);
  EXPECT_EQ(s.SameFontUntil(1, 2, 1, 3), 3);  // a number has one font
}

TEST(WorksheetValues, NumberFormatLocalNotation) {
  WorkbookBuilder builder;
  // Entry i here must come out as entry i of local. General and the colour names are matched in
  // any letter case, while quoted or backslashed text stays untouched.
  const char16_t* formats[] = {
      u"General", u"#,##0_);[Red](#,##0)", u"[BLUE]0;[magenta]-0", u"\"General\"0", u"0\\General",
      u"[$-411]ggge\"年\"m\"月\"d\"日\"", u"general;[Red]-General"};
  const char* local[] = {"G/標準", "#,##0_);[赤](#,##0)", "[青]0;[紫]-0", "\"General\"0", "0\\General",
                         "[$-411]ggge\"年\"m\"月\"d\"日\"", "G/標準;[赤]-G/標準"};
  auto& sheet = builder.AddSheet(u"S");
  for (int i = 0; i < 7; ++i) sheet.Number(1, i + 1, 1, builder.AddCellFormat(NumberFormatted(formats[i])));
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s.NumberFormatLocal(1, i + 1), local[i]) << i;
  // A cell without a record has the General format.
  EXPECT_EQ(s.NumberFormatLocal(5, 5), "G/標準");
  EXPECT_EQ(s.Value(1, 6).kind, ValueKind::Date);
  // Neither the d in [Red] nor the e in General makes this a date format.
  EXPECT_EQ(s.Value(1, 7).kind, ValueKind::Number);
}

TEST(WorksheetValues, AlignmentAndOrientationConstants) {
  WorkbookBuilder builder;
  auto& sheet = builder.AddSheet(u"S");
  // The position in each array is the alignment number stored in the cell format, the entry the
  // constant reported for it: stored 2 reads as -4108 horizontally.
  const std::int32_t horizontal[] = {1, -4131, -4108, -4152, 5, -4130, 7, -4117};
  const std::int32_t vertical[] = {-4160, -4108, -4107, -4130, -4117};
  // Stored rotations up to 90 are degrees upward; beyond that they count downward as 90 minus the
  // value, so 91 gives -1 and 180 gives -90. Upright (0) and 255 are reported as constants, not as
  // angles.
  const struct {
    std::uint8_t rotation;
    std::int32_t orientation;
  } rotations[] = {{0, -4128}, {45, 45}, {90, 90}, {91, -1}, {180, -90}, {255, -4166}};
  for (std::uint8_t h = 0; h < 8; ++h) sheet.Number(1, h + 1, 1, builder.AddCellFormat(Aligned(h)));
  for (std::uint8_t v = 0; v < 5; ++v) sheet.Number(2, v + 1, 1, builder.AddCellFormat(Aligned(0, v)));
  for (int i = 0; i < 6; ++i) sheet.Number(3, i + 1, 1, builder.AddCellFormat(Aligned(0, 2, rotations[i].rotation)));
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");
  for (int h = 0; h < 8; ++h) EXPECT_EQ(s.HorizontalAlignment(1, h + 1), horizontal[h]);
  for (int v = 0; v < 5; ++v) EXPECT_EQ(s.VerticalAlignment(2, v + 1), vertical[v]);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.Orientation(3, i + 1), rotations[i].orientation);
  // Cells without any record report the same as stored alignments 0 and 2.
  EXPECT_EQ(s.HorizontalAlignment(9, 9), 1);
  EXPECT_EQ(s.VerticalAlignment(9, 9), -4107);
}

TEST(WorksheetValues, FormatsOfCellsWithoutRecordsComeFromTheRowThenTheColumn) {
  WorkbookBuilder builder;
  const int rowFormat = builder.AddCellFormat(Aligned(2));
  const int columnFormat = builder.AddCellFormat(Aligned(3));
  builder.AddSheet(u"S").RowHeight(2, 20, false, rowFormat).ColumnWidth(3, 3, 2048, false, columnFormat).Number(2, 3, 1);
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");
  // No record exists at (2,1), so row 2's format answers; at (1,3) row 1 has no format either and
  // column 3's is used.
  EXPECT_EQ(s.HorizontalAlignment(2, 1), -4108);
  EXPECT_EQ(s.HorizontalAlignment(1, 3), -4152);
  EXPECT_EQ(s.HorizontalAlignment(2, 3), 1);  // the cell's own format comes first
  EXPECT_EQ(s.RowHeight(2), 20);
  // Row 3 was given no height and falls back to the sheet's default.
  EXPECT_EQ(s.RowHeight(3), 13.5);
}

TEST(R1C1AddressText, AreaAndSingleCell) {
  EXPECT_EQ(R1C1Address({3, 2, 5, 4}).view(), "R3C2:R5C4");
  // When both corners are the same cell, its address is written once, without the colon.
  EXPECT_EQ(R1C1Address({65536, 256, 65536, 256}).view(), "R65536C256");
}

}  // namespace
}  // namespace gridwright::host
