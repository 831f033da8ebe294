// Right edges joined down columns into vertical lines, centred-across texts, and the error value
// that ends the program.
#include <gtest/gtest.h>

#include "engine/lines/error_value_message.h"
#include "engine/stages.h"
#include "tests/lines/line_test_run.h"

namespace gridwright::engine {
namespace {

using testing::Lines;
using testing::LineTestRun;
constexpr int kRight = host::kEdgeRight;
constexpr int kCentredAcross = 7;

TEST(DrawVerticalRules, EdgesJoinDownEachColumnColumnsLeftToRight) {
  LineTestRun t(5, 4);
  t.run.state.currentLayer = "罫線";  // carried over from the horizontal lines
  for (int r = 2; r <= 5; ++r) t.sheet.Border(r, 1, kRight).Border(r, 3, kRight);
  t.sheet.Border(4, 3, kRight, testing::kThick);      // another recognised style: same line
  t.sheet.Border(2, 2, kRight).Border(4, 2, kRight);  // a gap at row 3
  DrawVerticalRules(t.run);
  EXPECT_EQ(t.drawing.lines,
            (Lines{"LINE 0,-0 0,-60", "LINE 40,-0 40,-15", "LINE 40,-30 40,-45", "LINE 80,-0 80,-60"}));
}

TEST(DrawVerticalRules, EdgesInsideACentredAcrossTextAreNotDrawn) {
  // (3,2) holds the text, (3,3) and (3,4) continue it, (3,5) is an ordinary empty cell.
  LineTestRun t(4, 5);
  for (int c = 2; c <= 5; ++c) t.sheet.Border(3, c, kRight);
  for (int c = 2; c <= 4; ++c) t.sheet.Alignment(3, c, kCentredAcross);
  t.sheet.Text(3, 2, u"見出し");
  t.sheet.Border(2, 4, kRight).Border(4, 4, kRight);  // the edges above and below share the key
  DrawVerticalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 120,-0 120,-45", "LINE 160,-15 160,-30"}));
}

TEST(DrawVerticalRules, CentredAcrossRowWithoutTextKeepsItsEdges) {
  // The leftward scan reaches the margin column without finding a value.
  LineTestRun t(3, 4);
  for (int c = 2; c <= 4; ++c) t.sheet.Alignment(2, c, kCentredAcross).Border(2, c, kRight);
  DrawVerticalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 40,-0 40,-15", "LINE 80,-0 80,-15", "LINE 120,-0 120,-15"}));
}

TEST(DrawVerticalRules, LongCentredAcrossRowIsReadInProportionToItsLength) {
  // A title centred across nearly the whole row, every cell with a right border: only the last
  // cell's edge is drawn, and each cell's scan back to the title is shared with its neighbours'.
  LineTestRun t(3, 255);
  for (int c = 2; c <= 255; ++c) t.sheet.Alignment(2, c, kCentredAcross).Border(2, c, kRight);
  t.sheet.Text(2, 2, u"表題");
  DrawVerticalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 10160,-0 10160,-15"}));
  EXPECT_LT(t.sheet.horizontalAlignmentReads, 3 * 255);  // a scan per cell would read about 32,000
}

TEST(DrawVerticalRules, InnerColumnsOfAMergedAreaAreNotDrawnAndItsRightEdgeIsOneLine) {
  LineTestRun t(8, 5);
  t.sheet.Merge(6, 2, 7, 4);
  for (int r = 6; r <= 7; ++r) {
    for (int c = 2; c <= 4; ++c) t.sheet.Border(r, c, kRight);
  }
  DrawVerticalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 120,-60 120,-90"}));
}

TEST(DrawVerticalRules, ErrorValueBesideARightBorderEndsTheProgramNamingTheVisitedCell) {
  // The key of (5,3) is first asked as the neighbour below the visit of (4,3); its right
  // neighbour (5,4) holds #DIV/0! without being centred across.
  LineTestRun t(6, 4);
  t.sheet.Border(2, 2, kRight).Border(5, 3, kRight).Error(5, 4);
  EXPECT_THROW(DrawVerticalRules(t.run), ApplicationEnded);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0].text, "3行2列 (B3) のセルにエラー値が存在します。\r修正または削除してください。");
  EXPECT_EQ(t.ui.messages[0].title, "実行エラー");
  EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_TRUE(t.ui.applicationEnded);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 40,-0 40,-15"}));  // what was written stays
}

TEST(DrawVerticalRules, ErrorValueMetByTheLeftwardScanEndsTheProgram) {
  // (3,3) and (3,4) continue a centred-across row whose first cell (3,2) holds #DIV/0! and has
  // no border of its own: the scan from (3,3) meets it.
  LineTestRun t(4, 5);
  for (int c = 2; c <= 4; ++c) t.sheet.Alignment(3, c, kCentredAcross);
  t.sheet.Error(3, 2).Border(3, 3, kRight).Border(3, 4, kRight);
  EXPECT_THROW(DrawVerticalRules(t.run), ApplicationEnded);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_TRUE(t.ui.messages[0].text.starts_with("1行2列 (B1) のセル")) << t.ui.messages[0].text;
  EXPECT_TRUE(t.drawing.lines.empty());
}

TEST(DrawVerticalRules, ErrorValueGoesUnnoticedWhereNoRightEdgeAsksForIt) {
  // Beside a cell without a right border, and beside column 1, whose edge needs no centred test
  // (even with a centred-across neighbour).
  LineTestRun t(3, 3);
  t.sheet.Error(2, 3);
  t.sheet.Border(3, 1, kRight).Alignment(3, 2, kCentredAcross).Error(3, 2);
  DrawVerticalRules(t.run);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 0,-15 0,-30"}));
  EXPECT_EQ(t.sheet.horizontalAlignmentReads, 0);
}

TEST(DrawVerticalRules, ErrorValueBesideTheRowBelowTheExtentStillCounts) {
  // The last visit of a column asks for the key of the row below it.
  LineTestRun t(3, 2);
  t.sheet.Border(4, 2, kRight).Error(4, 3);
  EXPECT_THROW(DrawVerticalRules(t.run), ApplicationEnded);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_TRUE(t.ui.messages[0].text.starts_with("2行1列 (A2) のセル")) << t.ui.messages[0].text;
}

TEST(DrawVerticalRules, OtherFailuresPassToTheRunAtTheirOwnPointWithoutTheErrorValueMessage) {
  // Telling the user to mend a cell would send them looking for an error value that is not there.
  LineTestRun t(4, 3);
  t.sheet.Border(2, 2, kRight).Border(3, 2, kRight).FailingBorders(3, 3);
  EXPECT_THROW(DrawVerticalRules(t.run), std::runtime_error);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 40,-0 40,-30"}));  // column 2 was finished
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.ui.applicationEnded);
}

TEST(DrawVerticalRules, LineLayerNamedNoneIsDrawnLikeAnyOther) {
  LineTestRun t(3, 2);
  t.run.drawing.lineLayer = t.run.drawing.alternateLineLayer = "NONE";
  t.sheet.Border(2, 2, kRight).Border(3, 2, kRight);
  DrawVerticalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S NONE", "LINE 40,-0 40,-30"}));
}

TEST(DrawVerticalRules, LastRowOfTheSheetClosesItsRun) {
  LineTestRun t(host::kMaxRows, 2);
  t.sheet.Border(host::kMaxRows - 1, 2, kRight).Border(host::kMaxRows, 2, kRight);
  DrawVerticalRules(t.run);
  EXPECT_EQ(t.drawing.lines, (Lines{"-LAYER S 罫線", "LINE 40,-982995 40,-983025"}));
  EXPECT_NEAR(t.run.state.progressPercent, 50.0, 1e-9);
}

// The run's numbering has an inserted margin row and column; the message names the cell as the
// workbook shows it, by number and by its A1 name, up to the last cell of an .xlsx sheet.
TEST(ErrorValueMessage, NamesTheCellAsTheWorkbookShowsIt) {
  const struct {
    int row, column;
    const char* named;
  } cases[] = {
      {3, 7, "2行6列 (F2)"},
      {2, 27, "1行26列 (Z1)"},
      {2, 28, "1行27列 (AA1)"},
      {11, 703, "10行702列 (ZZ10)"},
      {1048577, 16385, "1048576行16384列 (XFD1048576)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorValueMessage(c.row, c.column),
              std::string(c.named) + " のセルにエラー値が存在します。\r修正または削除してください。");
  }
}

}  // namespace
}  // namespace gridwright::engine
