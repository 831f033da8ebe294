// MergeCells, MergeArea and its R1C1 address, from merges.xls and the LibreOffice form.
#include <gtest/gtest.h>

#include "fixture_books.h"

namespace gridwright::host::testing {
namespace {

// Opens and reshapes the book once for all tests of the suite. They share the one sheet, so a test
// must only read it: a change would be seen by the tests that run after it.
class MergesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The static pointer takes over ownership here, and TearDownTestSuite deletes the book. The
    // sheet is reached through the book and is not deleted on its own.
    book_ = OpenFixture("merges.xls").release();
    sheet_ = &PreparedSheet(*book_, "Merges");
  }
  static void TearDownTestSuite() {
    delete book_;
    book_ = nullptr;
  }
  static Workbook* book_;
  static Worksheet* sheet_;
};
Workbook* MergesTest::book_ = nullptr;
Worksheet* MergesTest::sheet_ = nullptr;

TEST_F(MergesTest, EveryCellOfAnAreaReportsTheWholeArea) {
  struct Case {
    const char* cell;
    const char* address;
  };
  // Addresses are in prepared numbering, one more than stored in both directions: D4:F6 is rows 4
  // to 6 and columns 4 to 6, hence R5C5:R7C7. The probes include first, inner and last cells,
  // since each must lead to the same area.
  const Case cases[] = {
      {"B2", "R3C3:R3C5"},  {"C2", "R3C3:R3C5"},  {"D2", "R3C3:R3C5"},  // B2:D2
      {"B4", "R5C3:R8C3"},  {"B7", "R5C3:R8C3"},                          // B4:B7
      {"D4", "R5C5:R7C7"},  {"E5", "R5C5:R7C7"},  {"F6", "R5C5:R7C7"},  // D4:F6
      {"H2", "R3C9:R4C10"}, {"I3", "R3C9:R4C10"},                         // H2:I3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const At at = Prepared(c.cell);
    EXPECT_TRUE(sheet_->MergeCells(at.row, at.column));
    EXPECT_EQ(sheet_->MergeAreaAddress(at.row, at.column).view(), c.address);
  }
}

TEST_F(MergesTest, CellsOutsideAreasAreTheirOwnArea) {
  // E2, B8, G4 and C4 lie directly beside a merged area, so a bound that is one too wide would be
  // caught.
  for (const char* cell : {"K2", "A1", "E2", "B8", "G4", "C4"}) {
    SCOPED_TRACE(cell);
    const At at = Prepared(cell);
    EXPECT_FALSE(sheet_->MergeCells(at.row, at.column));
    const CellArea area = sheet_->MergeArea(at.row, at.column);
    EXPECT_EQ(area.firstRow, at.row);
    EXPECT_EQ(area.lastRow, at.row);
    EXPECT_EQ(area.firstColumn, at.column);
    EXPECT_EQ(area.lastColumn, at.column);
  }
  // This is the corner of the inserted margin, which no stored reference names: Prepared("A1") is
  // already (2, 2).
  EXPECT_FALSE(sheet_->MergeCells(1, 1));
  EXPECT_EQ(sheet_->MergeAreaAddress(1, 1).view(), "R1C1");  // a single cell, as Excel writes it
}

TEST_F(MergesTest, ValueSitsInTheTopLeftCellOnly) {
  const At topLeft = Prepared("D4");
  EXPECT_EQ(sheet_->ValueText(topLeft.row, topLeft.column), u"42");
  // E5 lies in the middle of D4:F6 and reads as empty, although its area shows 42.
  const At inner = Prepared("E5");
  EXPECT_TRUE(ValueEqualsEmptyText(sheet_->Value(inner.row, inner.column)));
  EXPECT_EQ(Utf8(sheet_->ValueText(Prepared("B2").row, Prepared("B2").column)), "横結合");
}

TEST_F(MergesTest, ReshapingClipsAreasAtTheSheetsEdges) {
  // IU2:IV2 loses column IV: one cell is left, no longer merged.
  EXPECT_FALSE(sheet_->MergeCells(3, 256));
  // IU is column 9 * 26 + 21 = 255 as stored, so 256 once prepared, the last column of the sheet.
  // The text survives because it sits in the cell that is kept.
  EXPECT_EQ(Utf8(sheet_->ValueText(3, 256)), "right edge");
  // B65535:B65536 loses row 65536.
  EXPECT_FALSE(sheet_->MergeCells(kMaxRows, 3));
  EXPECT_EQ(Utf8(sheet_->ValueText(kMaxRows, 3)), "bottom edge");
  // C65534:C65536 keeps two rows.
  EXPECT_TRUE(sheet_->MergeCells(kMaxRows, 4));
  // Stored rows 65534 to 65536 would become 65535 to 65537. The last falls off the sheet, and the
  // two that remain still count as merged.
  EXPECT_EQ(sheet_->MergeAreaAddress(kMaxRows - 1, 4).view(), "R65535C4:R65536C4");
}

TEST(LibreOfficeMerges, AreasWrittenByAnotherWriter) {
  auto book = OpenFixture("lo_form.xls");
  Worksheet& ruled = PreparedSheet(*book, "罫線");
  // Each address in this test is asked from a cell other than the area's first. Prepared C2 is (3,
  // 4), for example, while its area starts at column 3.
  EXPECT_EQ(ruled.MergeAreaAddress(Prepared("C2").row, Prepared("C2").column).view(), "R3C3:R3C6");
  EXPECT_EQ(ruled.MergeAreaAddress(Prepared("D8").row, Prepared("D8").column).view(), "R9C4:R9C5");
  EXPECT_EQ(ruled.MergeAreaAddress(Prepared("C11").row, Prepared("C11").column).view(), "R11C3:R12C4");
  Worksheet& texts = PreparedSheet(*book, "文字");
  EXPECT_EQ(texts.MergeAreaAddress(Prepared("D3").row, Prepared("D3").column).view(), "R3C5:R5C5");
  EXPECT_EQ(texts.MergeAreaAddress(Prepared("E5").row, Prepared("E5").column).view(), "R6C3:R6C6");
  EXPECT_FALSE(texts.MergeCells(Prepared("F5").row, Prepared("F5").column));
}

}  // namespace
}  // namespace gridwright::host::testing
