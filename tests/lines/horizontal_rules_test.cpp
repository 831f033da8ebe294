// Bottom edges joined along rows into horizontal lines.
#include <gtest/gtest.h>

#include "engine/stages.h"
#include "tests/lines/line_test_run.h"

namespace gridwright::engine {
namespace {

using testing::Lines;
using testing::LineTestRun;
constexpr int kBottom = host::kEdgeBottom;

TEST(DrawHorizontalRules, ThreeBorderedCellsBecomeOneLineAfterTheLayerSwitch) {
  LineTestRun t(6, 6);
  t.sheet.Border(5, 2, kBottom).Border(5, 3, kBottom).Border(5, 4, kBottom);
  DrawHorizontalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 0,-60 120,-60"}));
  EXPECT_EQ(t.run.state.currentLayer, "罫線");
}

TEST(DrawHorizontalRules, RunsBreakAtGapsAndRowEndsAndJoinDifferentRecognisedStyles) {
  LineTestRun t(4, 6);
  t.sheet.Border(2, 2, kBottom, testing::kThin).Border(2, 3, kBottom, testing::kThick);  // one line
  t.sheet.Border(2, 5, kBottom).Border(2, 6, kBottom);                                   // to lastColumn
  t.sheet.Border(3, 6, kBottom);                        // a single cell in the last column
  t.sheet.Border(4, 6, kBottom).Border(4, 7, kBottom);  // (4,7) lies beyond lastColumn
  DrawHorizontalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 0,-15 80,-15", "LINE 120,-15 200,-15",
                                    "LINE 160,-30 200,-30", "LINE 160,-45 200,-45"}));
}

TEST(DrawHorizontalRules, MarginRowAndColumnCarryTheSheetsTopAndLeftEdges) {
  // The top border of the sheet's first row is reported as the bottom edge of margin row 1,
  // whose bottom lies at 0. Column 1 has no width: its edge joins the next one.
  LineTestRun t(2, 3);
  t.sheet.Border(1, 1, kBottom).Border(1, 2, kBottom).Border(1, 3, kBottom);
  DrawHorizontalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 0,-0 80,-0"}));
}

TEST(DrawHorizontalRules, InnerRowsOfAMergedAreaAreNotDrawnAndItsBottomIs) {
  // (4,3) opens an area over rows 4 and 5: the row-4 run ends at (4,2), the area's bottom edge
  // is drawn with row 5.
  LineTestRun t(6, 5);
  t.sheet.Merge(4, 3, 5, 4);
  t.sheet.Border(4, 2, kBottom).Border(4, 3, kBottom).Border(4, 4, kBottom);
  t.sheet.Border(5, 3, kBottom).Border(5, 4, kBottom);
  DrawHorizontalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 0,-45 40,-45", "LINE 40,-60 120,-60"}));
}

TEST(DrawHorizontalRules, StyleWithoutLayerIsDrawnApartOnTheEmptyLayerName) {
  LineTestRun t(3, 5);
  t.sheet.Border(2, 2, kBottom).Border(2, 3, kBottom, testing::kDottedMedium).Border(2, 4, kBottom);
  DrawHorizontalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 0,-15 40,-15", "-LAYER S ", "LINE 40,-15 80,-15",
                                    "-LAYER S 罫線", "LINE 80,-15 120,-15"}));
}

TEST(DrawHorizontalRules, StartsFromNoCurrentLayer) {
  LineTestRun t(3, 3);
  t.run.state.currentLayer = "罫線";  // left over from an earlier run
  t.sheet.Border(2, 2, kBottom, testing::kDottedMedium).Border(3, 2, kBottom);
  DrawHorizontalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"LINE 0,-15 40,-15", "-LAYER S 罫線", "LINE 0,-30 40,-30"}));
}

TEST(DrawHorizontalRules, LineLayerNamedNoneIsDrawnLikeAnyOther) {
  LineTestRun t(3, 4);
  t.run.drawing.lineLayer = t.run.drawing.alternateLineLayer = "NONE";
  t.sheet.Border(2, 2, kBottom).Border(2, 3, kBottom);
  DrawHorizontalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S NONE", "LINE 0,-15 80,-15"}));
}

TEST(DrawHorizontalRules, SheetWithoutBordersWritesNothingAndAdvancesASixth) {
  LineTestRun t(10, 4);
  DrawHorizontalRules(t.run);
  EXPECT_TRUE(t.drawing.lines.empty());
  EXPECT_NEAR(t.run.state.progressPercent, 50.0, 1e-9);
  EXPECT_EQ(t.window.Label100, "50% ");
  EXPECT_EQ(testing::ProgressShows(t.ui), 40u);
}

}  // namespace
}  // namespace gridwright::engine
