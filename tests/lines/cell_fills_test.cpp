// The fill stage over a FakeSheet: rectangles along the rows, merged areas whole, nothing for
// a drawing that shows no fills; and the looks a border line hands over with its stretches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/lines/border_edge.h"
#include "engine/stages.h"
#include "tests/lines/line_test_run.h"

namespace gridwright::engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CellFills, RowsOfOneColourJoinAndMergedAreasFillWhole) {
  LineTestRun t(5, 6);
  t.drawing.wantsFills = true;
  t.sheet.Fill(2, 2, 255).Fill(2, 3, 255).Fill(2, 4, 65280)  // two reds, then green
      .Fill(2, 6, 255)                                      // apart from the others
      .Fill(3, 2, 255).Merge(3, 2, 4, 3)                    // a merged area: its first cell's colour
      .Fill(4, 3, 65280)                                    // inside the area: not drawn on its own
      .Fill(3, 4, 255).Fill(4, 4, 255)                      // beside it, row by row
      .Merge(5, 5, 5, 6).Fill(5, 6, 255);                   // a merged area whose first cell has none
  t.run.grid.rowBottoms[5] = t.run.grid.rowBottoms[4];       // row 5 hidden: nothing to fill
  DrawCellFills(t.run);
  EXPECT_THAT(t.drawing.lines, ElementsAre("FILL 0,0 80,15 255", "FILL 80,0 120,15 65280", "FILL 160,0 200,15 255",
                                           "FILL 0,15 80,45 255", "FILL 80,15 120,30 255", "FILL 80,30 120,45 255"));
}

TEST(CellFills, NothingForADrawingWithoutFills) {
  LineTestRun t(3, 3);
  t.sheet.Fill(2, 2, 255);
  DrawCellFills(t.run);
  EXPECT_THAT(t.drawing.lines, IsEmpty());
}

TEST(BorderLooks, ALineOfSeveralLooksKeepsEachStretch) {
  // Row 2's bottom edges: thin, thin, thick, dotted medium (a style without a layer of its own
  // ends the line), so one LINE of two stretches.
  LineTestRun t(3, 5);
  t.drawing.recordLooks = true;
  t.sheet.Border(2, 2, host::kEdgeBottom).Border(2, 3, host::kEdgeBottom).Border(2, 4, host::kEdgeBottom, kThick)
      .Border(2, 5, host::kEdgeBottom, kDottedMedium);
  DrawHorizontalRules(t.run);
  EXPECT_THAT(t.drawing.lines, ElementsAre("-LAYER S 罫線", "LINE 0,-15 120,-15", "  look 1/2 to 80,15",
                                           "  look 1/4 to 120,15", "-LAYER S ", "LINE 120,-15 160,-15",
                                           "  look -4118/-4138 to 160,15"));
}

TEST(BorderLooks, AColumnLineKeepsItsLooksThroughTheEdgeTable) {
  LineTestRun t(4, 3);
  t.drawing.recordLooks = true;
  t.sheet.Border(2, 2, host::kEdgeRight).Border(3, 2, host::kEdgeRight, kThick).Border(4, 2, host::kEdgeRight, kThick);
  DrawVerticalRules(t.run);
  EXPECT_THAT(t.drawing.lines, ElementsAre("-LAYER S 罫線", "LINE 40,-0 40,-45", "  look 1/2 to 40,15",
                                           "  look 1/4 to 40,45"));
}

}  // namespace
}  // namespace gridwright::engine::testing
