// Borders with shared edges, merges, grid measures and the reshaping of a prepared sheet.
#include <gtest/gtest.h>

#include "host/model/workbook_builder.h"
#include "tests/host_model/cell_formats.h"
#include "host/conversion_reshape.h"

namespace gridwright::host {
namespace {

using namespace test;

// Builds sheets in memory with WorkbookBuilder and checks the answers about borders, merges and
// measures, before and after rows and columns move. An edge lies between two cells, so a border
// question may be answered by the neighbour's format. Insertions, deletions and
// ReshapeForConversion change the worksheet in place, so the steps inside a test build on each
// other and their order matters. Expected positions are therefore those after all earlier shifts.
TEST(WorksheetBorders, EveryStyleCodeMapsToLineStyleAndWeight) {
  const struct {
    std::uint8_t code;
    std::int32_t style, weight;
  } cases[] = {{0, -4142, 2},   {1, 1, 2},        {2, 1, -4138},  {3, -4115, 2},  {4, -4118, 2},
               {5, 1, 4},       {6, -4119, 4},    {7, 1, 1},      {8, -4115, -4138}, {9, 4, 2},
               {10, 4, -4138},  {11, 5, 2},       {12, 5, -4138}, {13, 13, -4138}, {14, -4142, 2},
               {15, -4142, 2}};
  WorkbookBuilder builder;
  auto& sheet = builder.AddSheet(u"S");
  // The cells stand in column 1, which has no left neighbour, so each left edge is answered by its
  // own cell. Codes 14 and 15 answer like 0, no line.
  for (int i = 0; i < 16; ++i)
    sheet.Blank(2 * i + 1, 1, builder.AddCellFormat(Bordered(cases[i].code, 0, 0, 0)));
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(s.BorderLineStyle(2 * i + 1, 1, kEdgeLeft), cases[i].style) << int(cases[i].code);
    EXPECT_EQ(s.BorderWeight(2 * i + 1, 1, kEdgeLeft), cases[i].weight) << int(cases[i].code);
  }
}

TEST(WorksheetBorders, SharedEdgesAreReportedByBothCellsAndDiagonalsOnlyByTheirOwn) {
  WorkbookBuilder builder;
  const int boxed = builder.AddCellFormat(Bordered(1, 2, 5, 6));
  const int cross = builder.AddCellFormat([] {
    CellFormatSpec cell;
    cell.borders.diagonal = 3;
    cell.borders.diagonalDown = true;
    return cell;
  }());
  const int ownTop = builder.AddCellFormat(Bordered(0, 0, 7, 0));
  builder.AddSheet(u"S").Blank(5, 5, boxed).Blank(8, 8, cross).Blank(6, 5, ownTop);
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");
  // The box at (5, 5) has left 1, right 2, top 5 and bottom 6. Its left edge is the right edge of
  // (5, 4), its right edge the left of (5, 6), and its top the bottom of (4, 5).
  EXPECT_EQ(s.BorderLineStyle(5, 4, kEdgeRight), 1);
  EXPECT_EQ(s.BorderWeight(5, 6, kEdgeLeft), -4138);
  EXPECT_EQ(s.BorderWeight(4, 5, kEdgeBottom), 4);
  EXPECT_EQ(s.BorderLineStyle(6, 5, kEdgeTop), 1);  // the cell's own top comes before the bottom above
  EXPECT_EQ(s.BorderWeight(6, 5, kEdgeTop), 1);
  EXPECT_EQ(s.BorderLineStyle(5, 5, kEdgeBottom), -4119);
  EXPECT_EQ(s.BorderLineStyle(8, 8, kDiagonalDown), -4115);
  // Both diagonals share one style code, and a flag for each direction decides which is drawn;
  // only the downward one was set.
  EXPECT_EQ(s.BorderLineStyle(8, 8, kDiagonalUp), -4142);
  EXPECT_EQ(s.BorderLineStyle(8, 9, kDiagonalDown), -4142);
  EXPECT_EQ(s.BorderLineStyle(9, 9, kEdgeTop), -4142);
  EXPECT_EQ(s.BorderLineStyle(5, 5, 11), -4142);  // not an edge of a cell
}

TEST(WorksheetMerges, AreasAndAddresses) {
  WorkbookBuilder builder;
  // The last area shares (1, 2) with the one before it and is dropped whole, so (2, 2) stays
  // unmerged.
  builder.AddSheet(u"S").Merge(3, 2, 5, 4).Merge(7, 7, 7, 7).Merge(1, 1, 1, 2).Merge(1, 2, 2, 2);  // overlap ignored
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");
  EXPECT_TRUE(s.MergeCells(4, 3));
  EXPECT_TRUE(s.MergeCells(5, 4));
  EXPECT_FALSE(s.MergeCells(6, 4));
  EXPECT_FALSE(s.MergeCells(7, 7));  // a one-cell area is no merge
  EXPECT_TRUE(s.MergeCells(1, 2));
  EXPECT_FALSE(s.MergeCells(2, 2));
  EXPECT_EQ(s.MergeAreaAddress(4, 3).view(), "R3C2:R5C4");
  // Outside a merge the address is that of the cell itself.
  EXPECT_EQ(s.MergeAreaAddress(6, 4).view(), "R6C4");
}

// Reshaping puts an empty row and column of size 0 in front: old (r, c) becomes (r + 1, c + 1),
// and whatever leaves the 65536 by 256 grid is lost.
TEST(WorksheetReshaping, PreparedNumberingShiftsEverythingByOne) {
  WorkbookBuilder builder;
  const int boxed = builder.AddCellFormat(Bordered(1, 0, 2, 0));
  builder.AddSheet(u"S")
      .Text(1, 1, u"A1", boxed)
      .Number(65536, 3, 1)  // lost with the last row
      .Number(4, 256, 1)    // lost with column IV
      .Number(65535, 2, 7)
      .RowHeight(1, 30)
      .ColumnWidth(1, 1, 256 * 20)
      .Merge(2, 2, 3, 3)
      .Merge(65535, 5, 65536, 5)  // clipped to one cell: no merge any more
      .Merge(10, 255, 10, 256);   // the same across column IV
  auto book = builder.Build();
  Worksheet& s = book->Worksheets("S");
  ReshapeForConversion(s);

  EXPECT_EQ(s.ValueText(2, 2), u"A1");
  EXPECT_EQ(s.Value(1, 1).kind, ValueKind::Empty);
  EXPECT_EQ(s.RowHeight(1), 0);
  EXPECT_EQ(s.ColumnWidth(1), 0);
  EXPECT_EQ(s.RowHeight(2), 30);
  // The answer is 0.62 less than the stored 20 characters, just as 12 give 11.38 in the dump's
  // test.
  EXPECT_EQ(s.ColumnWidth(2), 19.38);
  EXPECT_EQ(s.ColumnWidth(3), 8.38);
  EXPECT_EQ(s.RowHeight(65536), 13.5);
  // The margin row and column have no borders of their own, but report the shared edges.
  EXPECT_EQ(s.BorderLineStyle(1, 2, kEdgeTop), -4142);
  // Both answers come from the old A1, now at (2, 2): its top code 2 gives weight -4138, its left
  // code 1 gives style 1.
  EXPECT_EQ(s.BorderWeight(1, 2, kEdgeBottom), -4138);
  EXPECT_EQ(s.BorderLineStyle(2, 1, kEdgeRight), 1);
  EXPECT_EQ(s.HorizontalAlignment(1, 1), 1);

  EXPECT_EQ(s.ValueText(65536, 3), u"7");
  EXPECT_EQ(s.Value(65536, 4).kind, ValueKind::Empty);  // the value of the last row is gone
  EXPECT_EQ(s.EndUp(65536, 4), 1);
  EXPECT_EQ(s.EndUp(65536, 2), 2);
  // The start cell is itself filled and nothing stands above it, so the search runs to row 1.
  EXPECT_EQ(s.EndUp(65536, 3), 1);
  EXPECT_EQ(s.EndToLeft(5, 256), 1);  // the value of column IV is gone
  EXPECT_EQ(s.EndToLeft(2, 256), 2);

  EXPECT_EQ(s.MergeAreaAddress(3, 3).view(), "R3C3:R4C4");
  EXPECT_FALSE(s.MergeCells(65536, 6));
  EXPECT_FALSE(s.MergeCells(11, 256));
}

TEST(WorksheetReshaping, GeneralDeletionsAndInsertionsKeepMergesInStep) {
  WorkbookBuilder builder;
  builder.AddSheet(u"S").Number(10, 1, 10).Number(20, 1, 20).Merge(8, 2, 12, 3);
  auto book = builder.Build();
  Worksheet& s = book->Worksheets("S");
  // Rows 9 and 10 lie inside the area 8 to 12, which shrinks to 8 to 10; the value 20 moves from
  // row 20 to 18.
  s.DeleteRows(9, 10);  // through the area and the first value
  EXPECT_EQ(s.ValueText(18, 1), u"20");
  EXPECT_EQ(s.EndUp(18, 1), 1);
  EXPECT_EQ(s.MergeAreaAddress(8, 2).view(), "R8C2:R10C3");
  s.InsertRows(9, 9);  // inside the area: it widens
  EXPECT_EQ(s.MergeAreaAddress(9, 3).view(), "R8C2:R11C3");
  EXPECT_EQ(s.ValueText(19, 1), u"20");
  // Two columns in front move the area from columns 2 and 3 to 4 and 5, and the value from column
  // 1 to 3.
  s.InsertColumns(1, 2);
  EXPECT_EQ(s.MergeAreaAddress(9, 5).view(), "R8C4:R11C5");
  EXPECT_EQ(s.ValueText(19, 3), u"20");
  // One column of the area is left, but it still spans four rows and so remains a merge.
  s.DeleteColumns(4, 4);
  EXPECT_EQ(s.MergeAreaAddress(9, 4).view(), "R8C4:R11C4");
  s.DeleteRows(1, 65536);
  EXPECT_FALSE(s.MergeCells(9, 4));
  EXPECT_EQ(s.Value(19, 3).kind, ValueKind::Empty);
}

// The deletions aim at the empty last column and row, so a change that would lose no content is
// refused too.
TEST(WorksheetReshaping, ProtectedSheetRefusesEveryChange) {
  WorkbookBuilder builder;
  builder.AddSheet(u"S").Number(1, 1, 1).Protect();
  auto book = builder.Build();
  Worksheet& s = book->Worksheets("S");
  EXPECT_THROW(s.DeleteColumns(256, 256), SheetProtected);
  EXPECT_THROW(s.DeleteRows(65536, 65536), SheetProtected);
  EXPECT_THROW(s.InsertRows(1, 1), SheetProtected);
  EXPECT_THROW(s.InsertColumns(1, 1), SheetProtected);
  EXPECT_THROW(s.SetRowHeight(1, 0), SheetProtected);
  EXPECT_EQ(s.ValueText(1, 1), u"1");
}

// Worksheets must hand out the same object at each call, or the second lookup would show the sheet
// unshifted. Names match by case, so "b" does not find "B".
TEST(WorksheetReshaping, TheSameSheetObjectKeepsItsShape) {
  WorkbookBuilder builder;
  builder.AddSheet(u"一 覧").Number(1, 1, 1);
  builder.AddSheet(u"B");
  auto book = builder.Build();
  EXPECT_EQ(book->SheetNames(), (std::vector<std::string>{"一 覧", "B"}));
  ReshapeForConversion(book->Worksheets("一 覧"));
  EXPECT_EQ(book->Worksheets("一 覧").ValueText(2, 2), u"1");
  EXPECT_THROW(book->Worksheets("b"), UnknownSheet);
  EXPECT_EQ(book->DateSystem(), 1900);
}

// Row 1 has no height of its own and takes the default; row 3 is hidden and answers 0 in spite of
// its stored 30.
TEST(WorksheetGrid, RowHeightsOfRecordsHiddenRowsAndTheDefault) {
  WorkbookBuilder builder;
  builder.AddSheet(u"S").DefaultRowHeight(12).RowHeight(2, 24.75).RowHeight(3, 30, true);
  auto book = builder.Build();
  const Worksheet& s = book->Worksheets("S");
  EXPECT_EQ(s.RowHeight(1), 12);
  EXPECT_EQ(s.RowHeight(2), 24.75);
  EXPECT_EQ(s.RowHeight(3), 0);
}

}  // namespace
}  // namespace gridwright::host
