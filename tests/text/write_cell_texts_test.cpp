/*
 * Runs the text stage over small hand-built sheets and checks the commands, progress and messages
 * it leaves behind. A test sizes a TextTestRun, fills its sheet, calls WriteCellTexts and reads
 * the recorded drawing, as labels where the order of layer, texts and end matters, or as typed
 * texts where positions and styles do. Cells come out row by row from left to right, whatever
 * order the test added them in. The run starts with multiline text only, so tests of single-line
 * output clear mtextOnly before the call.
 */
#include <gtest/gtest.h>

#include "engine/stages.h"
#include "tests/text/text_test_run.h"

namespace gridwright::engine::testing {
namespace {

using Command = CommandRecorder::Command;

// The prefix shows which kind of text command was chosen. The last branch relies on the variant
// having just three alternatives; std::get would throw for another one.
std::string Label(const Command& command) {
  if (const auto* s = std::get_if<std::string>(&command)) return *s;
  if (const auto* m = std::get_if<MultilineText>(&command)) return "mtext " + m->text;
  return "text " + std::get<SingleLineText>(command).text;
}

std::vector<std::string> Labels(const CommandRecorder& drawing) {
  std::vector<std::string> out;
  for (const Command& c : drawing.commands) out.push_back(Label(c));
  return out;
}

TEST(WriteCellTexts, AnEmptySheetWritesTheLayerAndTheEnd) {
  TextTestRun t(4, 4);
  WriteCellTexts(t.run);
  EXPECT_EQ(Labels(t.drawing), (std::vector<std::string>{"layer 文字", "end"}));
  EXPECT_EQ(t.window.ProgressBar1, 100);
  EXPECT_EQ(t.window.Label100, "100%");
  ASSERT_FALSE(t.ui.progress.empty());
  EXPECT_EQ(t.ui.progress.back().label, "100%");
}

TEST(WriteCellTexts, ProgressStepsOncePerRowToTheEndOfTheLastPhase) {
  TextTestRun t(7, 2);
  WriteCellTexts(t.run);
  // Seven rows share the last sixth of the bar, 16.67 / 7 = 2.38 each: 85.71 shows as 86, 88.10 as
  // 88. The tolerance absorbs the rounding of the added fractions.
  EXPECT_NEAR(t.run.state.progressPercent, 100.0, 1e-9);
  // Rows 1 ... 7 after five phases: 85 (83.3 + 2.4 rounded), 86, 88, 90, 93, 95, 98, 100, then "100%".
  EXPECT_EQ(t.ui.BarValues(), (std::vector<int>{86, 88, 90, 93, 95, 98, 100}));
  EXPECT_EQ(t.ui.pendingEventCalls, 8u);
}

TEST(WriteCellTexts, OneCommandPerMergedAreaFromItsFirstCell) {
  TextTestRun t(6, 6);
  t.sheet.Merge(3, 2, 5, 4);
  t.sheet.Text(3, 2, u"area");
  t.sheet.Text(4, 3, u"hidden by the area");
  t.sheet.Text(3, 5, u"after");
  t.sheet.Text(5, 5, u"below");
  t.sheet.Number(6, 2, 0, u"0");  // a zero is a value
  WriteCellTexts(t.run);
  EXPECT_EQ(Labels(t.drawing), (std::vector<std::string>{"layer 文字", "mtext area", "mtext after", "mtext below",
                                                         "mtext 0", "end"}));
  const MultilineText area = t.drawing.Multiline().front();
  // Bottom left of rows 3 ... 5 and columns 2 ... 4 (column 1 and row 1 are the margin).
  EXPECT_EQ(area.x, 2.0f);
  // Row 2 ends at 15, the three merged rows add 45, and the text stays 2 above the bottom edge:
  // 58.
  EXPECT_EQ(area.y, 15.0f + 45.0f - 2.0f);
}

TEST(WriteCellTexts, TheCommandsCarryTheCellsValues) {
  TextTestRun t(3, 3, 22.5f);
  t.run.drawing.mtextOnly = false;
  TextCell& topLeft = t.sheet.Text(2, 2, u"ABC");
  topLeft.vertical = -4160;
  topLeft.horizontal = -4131;
  t.sheet.Text(3, 2, u"ABC");  // general, bottom: bottom left
  t.sheet.Text(2, 3, u"ab\ncd").orientation = -4166;
  WriteCellTexts(t.run);

  const std::vector<SingleLineText> single = t.drawing.SingleLine();
  ASSERT_EQ(single.size(), 2u);
  EXPECT_EQ(single[0].justification, "TL");
  EXPECT_EQ(single[0].x, 2.0f);
  EXPECT_EQ(single[0].y, 2.0f);
  // The 11-point default font times the text height factor of 0.7.
  EXPECT_FLOAT_EQ(single[0].height, 7.7f);
  EXPECT_EQ(single[0].style, "Standard");
  // Bottom left is index 7 in both code tables of the run: "既定値" for a single-line text, "BL" for
  // the attachment of a multiline one. The state checked at the end holds the latter.
  EXPECT_EQ(single[1].justification, "既定値");
  EXPECT_EQ(single[1].y, 22.5f + 20.5f);

  // A line feed makes a multiline text even when single-line texts are allowed.
  const std::vector<MultilineText> multi = t.drawing.Multiline();
  ASSERT_EQ(multi.size(), 1u);
  // Vertical text is turned into full-width characters while verticalToFullWidth is on; the line
  // feed stays as it is.
  EXPECT_EQ(multi[0].text, "ａｂ\nｃｄ");
  EXPECT_EQ(multi[0].angle, 270);
  EXPECT_EQ(multi[0].style, "@Standard");
  EXPECT_EQ(multi[0].justification, "MR");  // general vertical at the bottom: centre bottom, turned
  EXPECT_EQ(multi[0].lineSpacingFactor, "1.0x");
  EXPECT_EQ(multi[0].width, 0.0f);
  EXPECT_EQ(t.run.state.currentJustifyCode, "BL");  // the last cell written
}

TEST(WriteCellTexts, AnErrorValueEndsTheProgramWithItsMessage) {
  TextTestRun t(4, 4);
  t.sheet.Text(2, 2, u"before");
  t.sheet.Error(3, 4);
  t.sheet.Text(4, 2, u"after");
  EXPECT_THROW(WriteCellTexts(t.run), ApplicationEnded);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  // The message counts without the margin row and column, so the cell at row 3, column 4 is
  // reported as row 2, column 3, which is C2.
  EXPECT_EQ(t.ui.messages[0].text, "2行3列 (C2) のセルにエラー値が存在します。\r修正または削除してください。");
  EXPECT_EQ(t.ui.messages[0].title, "実行エラー");
  EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_TRUE(t.ui.applicationEnded);
  EXPECT_EQ(t.ui.events, (std::vector<std::string>{"message", "end application"}));
  // Nothing after the message: no further text, no "_ZOOM E".
  EXPECT_EQ(Labels(t.drawing), (std::vector<std::string>{"layer 文字", "mtext before"}));
}

TEST(WriteCellTexts, TextsOfHiddenRowsAndColumnsAreNotDrawn) {
  TextTestRun t(5, 5);
  // Zero size is what marks a row or column as hidden. Remeasure() must follow, or the cumulative
  // positions would still include the old sizes.
  t.run.grid.rowHeights[3] = 0;
  t.run.grid.columnWidths[4] = 0;
  t.Remeasure();
  t.sheet.Text(3, 2, u"hidden row");
  t.sheet.Text(2, 4, u"hidden column");
  t.sheet.Merge(4, 4, 4, 5);  // the hidden column and a shown one: the area shows
  t.sheet.Text(4, 4, u"shown area");
  t.sheet.Text(2, 2, u"shown");
  WriteCellTexts(t.run);
  EXPECT_EQ(t.drawing.Texts(), (std::vector<std::string>{"shown", "shown area"}));
}

TEST(WriteCellTexts, ATextTheFormatHidesWritesNoCommand) {
  TextTestRun t(3, 4);
  t.sheet.Number(2, 2, 5, u"5").numberFormat = ";;;";
  t.sheet.Text(2, 3, u"abc").numberFormat = ";;;";
  t.sheet.Text(3, 2, u"\n");  // a lone line feed keeps one blank line, never an empty text
  // Holds for all four cells, as the stage runs only afterwards: hidden texts must drop out as
  // single-line texts too, while the line feed still makes a multiline one.
  t.run.drawing.mtextOnly = false;
  t.sheet.Text(3, 3, u"x").numberFormat = ";;;";
  WriteCellTexts(t.run);
  for (const std::string& text : t.drawing.Texts()) EXPECT_FALSE(text.empty());
  EXPECT_EQ(t.drawing.Texts(), (std::vector<std::string>{" "}));
}

TEST(WriteCellTexts, NumbersAreFormattedBeforeTheirCodesAreAdded) {
  TextTestRun t(3, 4);
  TextCell& blue = t.sheet.Number(2, 2, 1234, u"1234");
  blue.numberFormat = "#,##0";
  // Red is the lowest byte and blue the third, so 255 * 65536 is pure blue and gives \C5; the
  // date's 255 is pure red and gives \C1.
  blue.font.color = 16711680;
  TextCell& underlined = t.sheet.Number(2, 3, -1234, u"-1234");
  // The negative section supplies the parentheses in place of the minus sign, and its [赤] adds no
  // colour code here. The underline codes then enclose the finished text.
  underlined.numberFormat = "#,##0_);[赤](#,##0)";
  underlined.font.underline = 2;
  TextCell& vertical = t.sheet.Number(2, 4, 1234, u"1234");
  vertical.numberFormat = "#,##0";
  vertical.orientation = -4166;
  TextCell& date = t.sheet.Number(3, 2, 45366, u"2024/03/15", host::ValueKind::Date);
  date.numberFormat = "yyyy\"年\"m\"月\"d\"日\"";
  date.font.color = 255;
  WriteCellTexts(t.run);
  EXPECT_EQ(t.drawing.Texts(),
            (std::vector<std::string>{"\\C5;1,234", "\\L(1,234)\\l", "１，２３４", "\\C1;2024年3月15日"}));
}

TEST(WriteCellTexts, TextsKeepTheirRunsAndMeetTheFormatOnlyThroughATextSection) {
  TextTestRun t(3, 4);
  TextCell& zip = t.sheet.Text(2, 2, u"0123");
  // A number format without a text section leaves a text alone; treated as a number, "0123" would
  // lose its leading zero.
  zip.numberFormat = "#,##0";
  TextCell& rich = t.sheet.Text(2, 3, u"H2O");
  rich.runs = {kPlainFont, host::CharacterFont{.subscript = true}, kPlainFont};
  rich.numberFormat = "0.00";
  TextCell& section = t.sheet.Text(2, 4, u"abc");
  // The fourth section applies to texts and puts "abc" in place of the @. The braces it adds are
  // escaped like those of any multiline text, since bare ones would group codes.
  section.numberFormat = "0;-0;0;\"{\"@\"}\"";
  TextCell& zipSection = t.sheet.Text(3, 2, u"0123");
  zipSection.numberFormat = "0;-0;0;@";
  zipSection.font.color = 255;
  WriteCellTexts(t.run);
  EXPECT_EQ(t.drawing.Texts(),
            (std::vector<std::string>{"0123", "H{\\A0;{\\H0.5X;2}}O", "\\{abc\\}", "\\C1;0123"}));
}

TEST(WriteCellTexts, SingleLineTextsGetNoCodesAndNoEscapes) {
  TextTestRun t(3, 3);
  t.run.drawing.mtextOnly = false;
  TextCell& cell = t.sheet.Text(2, 2, u"{a}\\b");
  cell.font.color = 255;
  cell.font.underline = 2;
  TextCell& vertical = t.sheet.Text(2, 3, u"AB12");
  vertical.orientation = -4166;
  WriteCellTexts(t.run);
  EXPECT_EQ(t.drawing.Texts(), (std::vector<std::string>{"{a}\\b", "ＡＢ１２"}));
  t.fine.verticalToFullWidth = 0;
  // The recorder appends, so without clearing, the second pass would be compared together with the
  // texts of the first.
  t.drawing.commands.clear();
  WriteCellTexts(t.run);
  EXPECT_EQ(t.drawing.Texts(), (std::vector<std::string>{"{a}\\b", "AB12"}));
}

}  // namespace
}  // namespace gridwright::engine::testing
