// Diagonals per cell, and across a merged area from its top-left cell.
#include <gtest/gtest.h>

#include "engine/stages.h"
#include "tests/lines/line_test_run.h"

namespace gridwright::engine {
namespace {

using testing::Lines;
using testing::LineTestRun;
constexpr int kDown = host::kDiagonalDown;
constexpr int kUp = host::kDiagonalUp;

TEST(DrawDiagonalRules, CellDiagonalsRunCornerToCornerDownFirst) {
  LineTestRun t(4, 4);
  t.sheet.Border(2, 2, kDown).Border(2, 2, kUp);                          // both
  t.sheet.Border(3, 3, kUp, testing::kThick);                             // only up
  t.sheet.Border(4, 2, kDown, testing::kDottedMedium).Border(4, 2, kUp);  // the down diagonal's key serves both
  DrawDiagonalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 0,-0 40,-15", "LINE 0,-15 40,-0", "LINE 40,-30 80,-15",
                                    "-LAYER S ", "LINE 0,-30 40,-45", "LINE 0,-45 40,-30"}));
}

TEST(DrawDiagonalRules, MergedAreaDrawsOneLineFromItsTopLeftCellAndSkipsItsRows) {
  LineTestRun t(6, 6);
  t.run.state.currentLayer = "罫線";
  t.sheet.Merge(3, 2, 5, 4);
  for (int r = 3; r <= 5; ++r) {
    for (int c = 2; c <= 4; ++c) t.sheet.Border(r, c, kDown);
  }
  t.sheet.Border(4, 5, kUp);  // right of the area: the skip lands on it
  DrawDiagonalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"LINE 0,-15 120,-60", "LINE 120,-45 160,-30"}));
  EXPECT_NEAR(t.run.state.progressPercent, 50.0, 1e-9);
  EXPECT_EQ(testing::ProgressShows(t.ui), 36u - 3 * 2);  // each row of the area is one visit for its three cells
}

TEST(DrawDiagonalRules, AreaWhoseTopLeftCellHasNoDiagonalDrawsNothing) {
  LineTestRun t(5, 5);
  t.sheet.Merge(2, 2, 3, 4);
  t.sheet.Border(2, 3, kUp).Border(3, 2, kDown);
  DrawDiagonalRules(t.run);
  EXPECT_TRUE(t.drawing.lines.empty());
  EXPECT_NEAR(t.run.state.progressPercent, 50.0, 1e-9);
}

TEST(DrawDiagonalRules, AreaReachingPastTheExtentIsDrawnAcrossItsDrawnPart) {
  // The grid has no positions beyond lastRow and lastColumn, and no cell there is counted.
  LineTestRun t(3, 3);
  t.sheet.Merge(2, 2, 30, 9);
  t.sheet.Border(2, 2, kDown).Border(3, 2, kDown);
  DrawDiagonalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 0,-0 80,-30"}));
  EXPECT_NEAR(t.run.state.progressPercent, 50.0, 1e-9);
}

TEST(DrawDiagonalRules, SheetWithoutDiagonalsAdvancesASixthCellByCell) {
  LineTestRun t(7, 3);
  DrawDiagonalRules(t.run);
  EXPECT_TRUE(t.drawing.lines.empty());
  EXPECT_NEAR(t.run.state.progressPercent, 50.0, 1e-9);
  EXPECT_EQ(testing::ProgressShows(t.ui), 21u);
}

}  // namespace
}  // namespace gridwright::engine
