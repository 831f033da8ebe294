/*
 * Checks the small decisions that shape the text command of a cell: multiline or single-line,
 * height, angle, style and line spacing, and whether a text reads as a number. The table cases
 * that need a run build a fresh TextTestRun, so no setting leaks into the next case. The cell
 * tests put one text in row 2, column 2, change its formatting or the drawing settings, and
 * compare the engine's answer. ReadsAsNumber takes a bare text and needs no run.
 */
#include <gtest/gtest.h>

#include "engine/script_number_text.h"
#include "engine/text/cell_text_values.h"
#include "engine/text/reads_as_number.h"
#include "tests/text/text_test_run.h"

namespace gridwright::engine::testing {
namespace {

TEST(NeedsMultilineText, OnlyWhenTheTextNeedsIt) {
  struct Case {
    const char* name;
    std::u16string text;
    std::int32_t horizontal = 1;
    std::int32_t orientation = -4128;
    int superscriptAt = 0;  // UTF-16 position from 1, 0 for none
    int subscriptAt = 0;
    bool multiline;
  };
  // Justified text needs the multiline command when it is horizontal or rotated, but not when it
  // is stacked vertically (-4166). One raised or lowered character is enough, even the last one.
  const std::vector<Case> cases = {
      {"plain", u"abc", 1, -4128, 0, 0, false},
      {"line feed", u"ab\ncd", 1, -4128, 0, 0, true},
      {"justified", u"abc", -4130, -4128, 0, 0, true},
      {"justified vertical", u"abc", -4130, -4166, 0, 0, false},
      {"justified rotated", u"abc", -4130, 45, 0, 0, true},
      {"superscript on the last character", u"x2", 1, -4128, 2, 0, true},
      {"subscript", u"H2O", 1, -4166, 0, 2, true},
  };
  for (const Case& c : cases) {
    TextTestRun t(3, 3);
    t.run.drawing.mtextOnly = false;
    TextCell& cell = t.sheet.Text(2, 2, c.text);
    cell.horizontal = c.horizontal;
    cell.orientation = c.orientation;
    // One font per UTF-16 unit, so a position from 1 maps to index position - 1: the superscript
    // of "x2" at 2 sets runs[1].
    cell.runs.assign(c.text.size(), kPlainFont);
    if (c.superscriptAt) cell.runs[c.superscriptAt - 1].superscript = true;
    if (c.subscriptAt) cell.runs[c.subscriptAt - 1].subscript = true;
    EXPECT_EQ(NeedsMultilineText(t.run, 2, 2), c.multiline) << c.name;
    // The switch overrides the cell: "plain" goes from false to true.
    t.run.drawing.mtextOnly = true;
    EXPECT_TRUE(NeedsMultilineText(t.run, 2, 2)) << c.name;
  }
}

TEST(CellTextHeight, FirstCharacterSizeTimesTheFactor) {
  TextTestRun t(3, 3);
  TextCell& cell = t.sheet.Text(2, 2, u"ab");
  cell.runs = {host::CharacterFont{.size = 11}, host::CharacterFont{.size = 20}};
  // The first character decides: 11 x 0.7 = 7.7, where the 20 of the second would give 14. Below,
  // 11 x 0.5 x 2 = 11 shows that the drawing scale multiplies too.
  EXPECT_EQ(ScriptNumberText(CellTextHeight(t.run, 2, 2)), "7.7");
  t.run.drawing.drawingScale = 2;
  t.fine.textHeightFactor = 0.5f;
  EXPECT_EQ(ScriptNumberText(CellTextHeight(t.run, 2, 2)), "11");
}

TEST(CellTextAngleAndStyle, FollowTheOrientation) {
  struct Case {
    std::int32_t orientation, angle;
    const char* style;
  };
  // Only the stacked orientation takes the "@" style, with 270 degrees. -4171 and -4170 stand for
  // 90 and -90; the other values are degrees already.
  const Case cases[] = {
      {-4128, 0, "Standard"}, {-4166, 270, "@Standard"}, {45, 45, "Standard"},   {-90, -90, "Standard"},
      {90, 90, "Standard"},   {-4171, 90, "Standard"},   {-4170, -90, "Standard"},
  };
  for (const Case& c : cases) {
    TextTestRun t(3, 3);
    t.sheet.Text(2, 2, u"a").orientation = c.orientation;
    EXPECT_EQ(CellTextAngle(t.run, 2, 2), c.angle) << c.orientation;
    EXPECT_EQ(CellTextStyle(t.run, 2, 2), c.style) << c.orientation;
  }
}

TEST(LineSpacingFactorText, ComparesTheChoiceExactly) {
  struct Case {
    std::string choice, factor;
  };
  // Blanks count: " 1  行 (1.0x)" matches, but one trailing blank gives "". The factor is therefore
  // not parsed out of the brackets.
  const Case cases[] = {
      {"0.9 行 (0.9x)", "0.9x"}, {" 1  行 (1.0x)", "1.0x"}, {"1.1 行 (1.1x)", "1.1x"}, {"1.25行(1.25x)", "1.25x"},
      {"1.5 行 (1.5x)", "1.5x"}, {" 2  行 (2.0x)", "2.0x"}, {" 1  行 (1.0x) ", ""},     {"1 行 (1.0x)", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    TextTestRun t(1, 1);
    t.fine.lineSpacingChoice = c.choice;
    EXPECT_EQ(LineSpacingFactorText(t.run), c.factor) << '"' << c.choice << '"';
  }
}

TEST(ReadsAsNumber, PlainSignedGroupedAndExponentDecimals) {
  for (std::u16string_view text : {u"0", u"123", u"-5", u"+5", u"3.25", u".5", u"3.", u"1,234,567", u"-1,234.5",
                                   u"1E+15", u"1.5E-05", u"2e3", u" 42 "}) {
    EXPECT_TRUE(ReadsAsNumber(text)) << std::string(text.begin(), text.end());
  }
  // A comma needs digits on both sides, an exponent needs digits, and blanks may surround a number
  // but not split it.
  for (std::u16string_view text : {u"", u"abc", u"1-2", u"--1", u"1,", u",1", u"1E", u"1.2.3", u".", u"-", u"1 2",
                                   u"2024/03/15", u"１２３", u"12a"}) {
    EXPECT_FALSE(ReadsAsNumber(text)) << std::string(text.begin(), text.end());
  }
}

}  // namespace
}  // namespace gridwright::engine::testing
