// What the three line stages share: which border styles have a layer, the layer switch in
// front of a line and the progress step.
#include <gtest/gtest.h>

#include "engine/lines/border_layer_name.h"
#include "engine/lines/border_style_table.h"
#include "engine/lines/line_progress.h"
#include "engine/lines/write_border_line.h"
#include "tests/lines/line_test_run.h"

namespace gridwright::engine {
namespace {

using testing::Lines;
using testing::LineTestRun;

// Checks the helpers the line stages call with fixed inputs and worked results. One turns a
// border's style and weight into a row number, one turns a cell edge into a layer name, and the
// rest write a line behind its layer switch and move the progress bar. Tests that need a run take
// a fresh LineTestRun, then read back the recorded script lines, the run's state and what the
// window was shown.
struct StyleCase {
  int lineStyle;
  int weight;
  int row;  // 0: no layer of its own
};

TEST(BorderStyleTable, EveryStyleAFileCanHoldHasItsRowAndOthersHaveNone) {
  // Style and weight count only as a pair: style 1 has rows 1, 6, 11 and 12 by its weight, and
  // -4118 has row 2 at weight 2 but none at -4138.
  const StyleCase cases[] = {
      {1, 1, 1},      {-4118, 2, 2}, {5, 2, 3},      {4, 2, 4},         {-4115, 2, 5},
      {1, 2, 6},      {5, -4138, 7}, {13, -4138, 8}, {4, -4138, 9},     {-4115, -4138, 10},
      {1, -4138, 11}, {1, 4, 12},    {-4119, 4, 13}, {-4118, -4138, 0},  // dotted medium
      {-4119, 2, 0},                                                     // double thin
      {1, 3, 0},                                                         // a weight the host never reports
      {-4142, 2, 0},                                                     // no line
  };
  for (const StyleCase& c : cases) {
    EXPECT_EQ(BorderStyleRow(c.lineStyle, c.weight), c.row) << c.lineStyle << "," << c.weight;
  }
}

TEST(BorderLayerName, SelectorPicksLineOrAlternateLayerAndUnknownStylesGetTheEmptyName) {
  LineTestRun t(3, 3);
  // LineTestRun gives both layers the same name, so they must differ here for the choice to show.
  t.run.drawing.lineLayer = "罫線";
  t.run.drawing.alternateLineLayer = "補助";
  // The index is the style's row number, 12 for style 1 with weight 4. The fixture fills the
  // selector with -1, which picks the line layer; 0 picks the alternate.
  t.run.drawing.borderStyleOnLineLayer[12] = 0;  // thick continuous on the alternate layer
  t.sheet.Border(2, 2, host::kEdgeBottom, testing::kThin)
      .Border(2, 3, host::kEdgeBottom, testing::kThick)
      .Border(3, 2, host::kEdgeBottom, testing::kDottedMedium);

  EXPECT_EQ(BorderLayerName(t.run, 2, 2, BorderEdge::Bottom), "罫線");
  EXPECT_EQ(BorderLayerName(t.run, 2, 3, BorderEdge::Bottom), "補助");
  EXPECT_EQ(BorderLayerName(t.run, 3, 2, BorderEdge::Bottom), "");
  EXPECT_EQ(BorderLayerName(t.run, 3, 3, BorderEdge::Bottom), "");  // no border at all
  EXPECT_EQ(BorderLayerName(t.run, 2, 2, BorderEdge::Right), "");   // another edge of the same cell
}

TEST(WriteBorderLine, SwitchesLayerOnlyWhenTheKeyDiffersFromTheCurrentLayer) {
  LineTestRun t(3, 3);
  WriteBorderLine(t.run, "罫線", BorderLook{}, 0, 30, 120.5f, 30);
  WriteBorderLine(t.run, "罫線", BorderLook{}, 0, 0, 0, 45);
  WriteBorderLine(t.run, "", BorderLook{}, 10, 0, 10, 15);  // a style without a layer: the empty name is made current
  WriteBorderLine(t.run, "", BorderLook{}, 20, 0, 20, 15);
  // The second line reuses the current layer and the fourth the empty one, so four lines need two
  // switches. The recorder puts the minus before each y itself, hence "-0".
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 0,-30 120.5,-30", "LINE 0,-0 0,-45", "-LAYER S ",
                                    "LINE 10,-0 10,-15", "LINE 20,-0 20,-15"}));
  EXPECT_EQ(t.run.state.currentLayer, "");
}

TEST(WriteBorderLine, EmptyKeyWithEmptyCurrentLayerWritesNoSwitchAndCaseCounts) {
  LineTestRun t(3, 3);
  WriteBorderLine(t.run, "", BorderLook{}, 0, 15, 40, 15);
  // Set directly in the state, so no switch is recorded for it.
  t.run.state.currentLayer = "keisen";
  WriteBorderLine(t.run, "KEISEN", BorderLook{}, 0, 15, 40, 15);
  EXPECT_EQ(t.drawing.lines, (Lines{"LINE 0,-15 40,-15", "-LAYER S KEISEN", "LINE 0,-15 40,-15"}));
}

TEST(LineProgress, IncrementIsASixthOverTheCells) {
  ConversionState state;
  state.lastRow = 10;
  state.lastColumn = 4;
  EXPECT_DOUBLE_EQ(LineStageIncrement(state), (100.0 / 6.0) / 40.0);
  // 65536 x 256 is 2^24 cells, a product far beyond 16 bits.
  state.lastRow = 65536;
  state.lastColumn = 256;
  EXPECT_DOUBLE_EQ(LineStageIncrement(state), (100.0 / 6.0) / 16777216.0);
}

TEST(LineProgress, ShowsTheRoundedValueHalvesToEvenWithPercentAndBlank) {
  LineTestRun t(1, 1);
  t.run.state.progressPercent = 16.0;
  LineStageProgress progress(t.run.state);
  // A quarter is exact in binary, so 16.5 and 17.5 are true ties. Rounding halves up would show 17
  // for 16.5.
  progress.lineStageIncrement = 0.25;

  const struct {
    std::int16_t count;
    int bar;
  } steps[] = {{2, 16}, {1, 17}, {3, 18}, {0, 18}};  // 16.5 -> 16, 16.75 -> 17, 17.5 -> 18
  for (const auto& step : steps) {
    AdvanceLineProgress(t.run, progress, step.count);
    EXPECT_EQ(t.window.ProgressBar1, step.bar);
    EXPECT_EQ(t.window.Label100, std::to_string(step.bar) + "% ");
    ASSERT_FALSE(t.ui.progress.empty());
    EXPECT_EQ(t.ui.progress.back().barValue, step.bar);
    EXPECT_EQ(t.ui.progress.back().label, t.window.Label100);
  }
  // The sum stays unrounded: 16 + 6 x 0.25, not the 18 on the bar.
  EXPECT_DOUBLE_EQ(t.run.state.progressPercent, 17.5);
  EXPECT_EQ(testing::ProgressShows(t.ui), 4u);  // shown after every step, repeated values included
  EXPECT_EQ(t.ui.pendingEventCalls, 4u);
}

}  // namespace
}  // namespace gridwright::engine
