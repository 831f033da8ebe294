#include "host/model/merge_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/model/workbook_builder.h"

namespace gridwright::host {
namespace {

// The overlap rule, cell by cell over the areas: in the cell's column the area starting on the
// cell's row or nearest above it answers (ties: the one stored last), if it reaches the row.
const CellArea* Covering(const std::vector<CellArea>& areas, std::int32_t row, std::int32_t column) {
  const CellArea* answer = nullptr;
  for (const CellArea& a : areas) {
    if (a.firstColumn > column || a.lastColumn < column || a.firstRow > row) continue;
    if (answer == nullptr || a.firstRow >= answer->firstRow) answer = &a;
  }
  return answer != nullptr && answer->lastRow >= row ? answer : nullptr;
}

bool Same(const CellArea& a, const CellArea& b) {
  return a.firstRow == b.firstRow && a.firstColumn == b.firstColumn && a.lastRow == b.lastRow && a.lastColumn == b.lastColumn;
}

// The same area, or both none (the index answers with its own copy of the areas).
bool SameAnswer(const CellArea* a, const CellArea* b) { return a == nullptr ? b == nullptr : b != nullptr && Same(*a, *b); }

TEST(MergeIndex, OverlappingAreasAnswerByTheAreaStartingNearestAbove) {
  const std::vector<CellArea> areas = {
      {1, 1, 10, 3},  // A1:C10
      {3, 2, 4, 2},   // B3:B4, inside it
      {3, 3, 5, 4},   // C3:D5, overlapping its edge
      {3, 3, 3, 3},   // C3 again, starting on the same row: stored last, it answers there
  };
  const MergeIndex index(areas);
  struct Case {
    std::int32_t row, column;
    const CellArea* expected;
  } cases[] = {
      {1, 1, &areas[0]}, {2, 2, &areas[0]}, {10, 1, &areas[0]},  // the big area where nothing else starts
      {3, 2, &areas[1]}, {4, 2, &areas[1]},                      // the inner area
      {5, 2, nullptr},   {10, 3, nullptr},                       // below an inner one: the big one does not count
      {3, 3, &areas[3]}, {4, 3, nullptr},                        // a tie on the first row: the last stored
      {4, 4, &areas[2]}, {6, 4, nullptr},  {11, 1, nullptr}, {1, 5, nullptr}, {0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "R" << c.row << "C" << c.column);
    EXPECT_TRUE(SameAnswer(index.Find(c.row, c.column), c.expected));
  }
}

TEST(MergeIndex, AgreesWithTheRuleOnRandomOverlappingAreas) {
  std::mt19937 random(15);
  for (int round = 0; round < 50; ++round) {
    std::vector<CellArea> areas;
    const int count = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      const auto r = static_cast<std::int32_t>(1 + random() % 30), c = static_cast<std::int32_t>(1 + random() % 20);
      areas.push_back({r, c, r + static_cast<std::int32_t>(random() % 12), c + static_cast<std::int32_t>(random() % 8)});
    }
    const MergeIndex index(areas);
    for (std::int32_t row = 0; row <= 45; ++row) {
      for (std::int32_t column = 0; column <= 30; ++column) {
        ASSERT_TRUE(SameAnswer(index.Find(row, column), Covering(areas, row, column)))
            << "round " << round << " R" << row << "C" << column;
      }
    }
  }
}

// A sheet keeps, of overlapping stored merges, the one starting first (by row, then column)
// and drops those overlapping it; its answers come from what it kept, through every reshaping.
TEST(MergeIndex, ASheetAnswersFromTheMergesItKept) {
  WorkbookBuilder book;
  SheetBuilder& builder = book.AddSheet(u"S");
  builder.Merge(3, 2, 4, 2).Merge(1, 1, 10, 3).Merge(2, 5, 3, 6).Merge(3, 5, 8, 5).Merge(12, 1, 12, 256);
  const auto workbook = book.Build();
  Worksheet& sheet = workbook->Worksheets("S");
  const CellArea big{1, 1, 10, 3};
  EXPECT_TRUE(Same(sheet.MergeArea(3, 2), big)) << "B3:B4 overlaps A1:C10, which starts first";
  EXPECT_TRUE(Same(sheet.MergeArea(10, 3), big));
  EXPECT_TRUE(Same(sheet.MergeArea(3, 5), CellArea{2, 5, 3, 6}));
  EXPECT_FALSE(sheet.MergeCells(5, 5)) << "E3:E8 overlaps E2:F3";
  EXPECT_TRUE(Same(sheet.MergeArea(12, 256), CellArea{12, 1, 12, 256}));

  sheet.DeleteRows(2, 2);     // A1:C9
  sheet.InsertColumns(1, 1);  // B1:D9, the row's merge cut at the grid's edge
  EXPECT_TRUE(Same(sheet.MergeArea(9, 4), CellArea{1, 2, 9, 4}));
  EXPECT_FALSE(sheet.MergeCells(1, 1));
  EXPECT_TRUE(Same(sheet.MergeArea(11, 256), CellArea{11, 2, 11, 256}));
}

TEST(MergeIndex, ReversedAreasAreNeverFoundAndAnEmptyIndexFindsNothing) {
  const MergeIndex empty;
  EXPECT_EQ(empty.Find(1, 1), nullptr);
  const MergeIndex reversed(std::vector<CellArea>{{5, 5, 4, 6}, {2, 3, 3, 2}});
  EXPECT_EQ(reversed.Find(5, 5), nullptr);
  EXPECT_EQ(reversed.Find(2, 3), nullptr);
}

}  // namespace
}  // namespace gridwright::host
