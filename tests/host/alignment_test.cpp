// HorizontalAlignment, VerticalAlignment and Orientation, and where a cell without a record
// takes its format from.
#include <gtest/gtest.h>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

// Checks the alignment and orientation numbers a prepared sheet reports for known cells. The
// fixture opens its book once for the whole suite, and its tests only read from that shared sheet.
// The helpers take a cell's A1 name, convert it with Prepared to the numbering after the
// reshaping, and query the sheet there. The margin test passes row and column directly, and the
// LibreOffice test opens a book of its own.
class AlignmentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The raw pointer takes ownership, since the book must outlive this function;
    // TearDownTestSuite deletes it.
    book_ = OpenFixture("alignment.xls").release();
    sheet_ = &PreparedSheet(*book_, "Align");
  }
  static void TearDownTestSuite() {
    delete book_;
    book_ = nullptr;
  }
  static std::int32_t Horizontal(const char* a1) {
    // The reshaping puts A1 at (2, 2), so B2 is asked for at row 3, column 3.
    const At at = Prepared(a1);
    return sheet_->HorizontalAlignment(at.row, at.column);
  }
  static std::int32_t Vertical(const char* a1) {
    const At at = Prepared(a1);
    return sheet_->VerticalAlignment(at.row, at.column);
  }
  static std::int32_t Orientation(const char* a1) {
    const At at = Prepared(a1);
    return sheet_->Orientation(at.row, at.column);
  }
  static Workbook* book_;
  static Worksheet* sheet_;
};
Workbook* AlignmentTest::book_ = nullptr;
Worksheet* AlignmentTest::sheet_ = nullptr;

TEST_F(AlignmentTest, HorizontalCodes) {
  // general, left, centre, right, fill, justify, centre across selection, distributed
  const std::pair<const char*, std::int32_t> cases[] = {{"B2", 1},     {"C2", -4131}, {"D2", -4108}, {"E2", -4152},
                                                        {"F2", 5},     {"G2", -4130}, {"H2", 7},     {"I2", -4117}};
  for (const auto& [cell, expected] : cases) EXPECT_EQ(Horizontal(cell), expected) << cell;
}

// Centre, justify and distributed share their numbers with the horizontal codes; only top and
// bottom are particular to this property.
TEST_F(AlignmentTest, VerticalCodes) {
  // top, centre, bottom, justify, distributed
  const std::pair<const char*, std::int32_t> cases[] = {
      {"B4", -4160}, {"C4", -4108}, {"D4", -4107}, {"E4", -4130}, {"F4", -4117}};
  for (const auto& [cell, expected] : cases) EXPECT_EQ(Vertical(cell), expected) << cell;
}

// Stored rotations from 91 to 180 turn downwards and come back as 90 minus the stored value: 135
// gives -45. Upright and stacked text answer with named codes, not angles.
TEST_F(AlignmentTest, Orientations) {
  // rotation 0, 45, 90, 91, 135, 180, 255 (stacked)
  const std::pair<const char*, std::int32_t> cases[] = {{"B6", -4128}, {"C6", 45},  {"D6", 90},   {"E6", -1},
                                                        {"F6", -45},   {"G6", -90}, {"H6", -4166}};
  for (const auto& [cell, expected] : cases) EXPECT_EQ(Orientation(cell), expected) << cell;
}

TEST_F(AlignmentTest, CentreAcrossRunIncludesTheBlankCells) {
  for (const char* cell : {"K8", "L8", "M8"}) EXPECT_EQ(Horizontal(cell), 7) << cell;
  // N8 lies just past the run, so the run must stop at M8.
  EXPECT_EQ(Horizontal("N8"), 1);
}

TEST_F(AlignmentTest, CellWithoutRecordTakesRowFormatThenColumnFormat) {
  EXPECT_EQ(Horizontal("B10"), -4131);  // its own record
  EXPECT_EQ(Horizontal("C10"), -4108);  // row 10's format
  EXPECT_EQ(Horizontal("J10"), -4108);  // row before column
  EXPECT_EQ(Horizontal("J11"), -4152);  // column J's format
  // The column supplies its vertical alignment too; the default format would give -4107.
  EXPECT_EQ(Vertical("J11"), -4160);
  // A record with general alignment still hides column J's -4152.
  EXPECT_EQ(Horizontal("J12"), 1);      // its own record again
  EXPECT_EQ(Horizontal("C11"), 1);      // the default cell format
  EXPECT_EQ(Vertical("C11"), -4107);
}

// Row 1 and column 1 lie before the prepared A1, so no A1 name reaches this cell.
TEST_F(AlignmentTest, MarginCellsHaveTheDefaultFormat) {
  EXPECT_EQ(sheet_->HorizontalAlignment(1, 1), 1);
  EXPECT_EQ(sheet_->VerticalAlignment(1, 1), -4107);
  EXPECT_EQ(sheet_->Orientation(1, 1), -4128);
}

TEST(LibreOfficeAlignment, StackedRotatedAndAlignedTexts) {
  auto book = OpenFixture("lo_form.xls");
  Worksheet& sheet = PreparedSheet(*book, "文字");
  const At stacked = Prepared("D2");
  EXPECT_EQ(sheet.Orientation(stacked.row, stacked.column), -4166);
  EXPECT_EQ(sheet.HorizontalAlignment(stacked.row, stacked.column), -4108);
  EXPECT_EQ(sheet.VerticalAlignment(stacked.row, stacked.column), -4108);
  EXPECT_EQ(sheet.Orientation(Prepared("E2").row, Prepared("E2").column), 90);
  EXPECT_EQ(sheet.Orientation(Prepared("F2").row, Prepared("F2").column), 45);
  EXPECT_EQ(sheet.HorizontalAlignment(Prepared("F3").row, Prepared("F3").column), -4152);
  EXPECT_EQ(sheet.VerticalAlignment(Prepared("F3").row, Prepared("F3").column), -4160);
}

}  // namespace
}  // namespace gridwright::host::testing
