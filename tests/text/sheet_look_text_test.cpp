// The text commands the sheet look changes: wrapped cells.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/stages.h"
#include "engine/text/host_constants.h"
#include "tests/text/fixed_measure.h"
#include "tests/text/text_test_run.h"

namespace gridwright::engine::testing {
namespace {

// Columns 2 ... 5 are 40 wide, rows 2 ... 6 15 high (row and column 1 the empty margin); dynamic text, so that only the wrap makes a
// text multiline.
struct WrapRun : TextTestRun {
  WrapRun(DrawingLook look) : TextTestRun(6, 5) {
    run.drawing.mtextOnly = false;
    run.drawing.look = look;
    fine.leftMargin = 2;
    fine.rightMargin = 1;
  }
};

TEST(SheetLookText, AWrappedCellIsMultilineTextAsWideAsTheCellLessBothMargins) {
  WrapRun t(DrawingLook::Sheet);
  TextCell& single = t.sheet.Text(2, 2, u"折り返して全体を表示する長い説明文");
  single.wrap = true;
  single.vertical = kAlignTop;
  TextCell& merged = t.sheet.Text(3, 3, u"三列に結合したセルの長い文章");
  merged.wrap = true;
  merged.vertical = -4108;  // centre
  t.sheet.Merge(3, 3, 4, 5);
  WriteCellTexts(t.run);
  const std::vector<MultilineText> texts = t.drawing.Multiline();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].width, 40 - 2 - 1);
  EXPECT_EQ(texts[0].justification, "TL");  // attached at the cell's top
  EXPECT_EQ(texts[0].x, 2);  // column 2 starts at the sheet's left edge
  EXPECT_EQ(texts[0].y, t.fine.topMargin);
  EXPECT_EQ(texts[1].width, 120 - 2 - 1);
  EXPECT_EQ(texts[1].justification, "ML");
  EXPECT_EQ(texts[1].y, 15 + 15);  // the middle of the two merged rows
  EXPECT_TRUE(t.drawing.SingleLine().empty());
}

TEST(SheetLookText, StackedAndClassicTextsDoNotWrap) {
  for (const DrawingLook look : {DrawingLook::Classic, DrawingLook::Sheet}) {
    WrapRun t(look);
    TextCell& stacked = t.sheet.Text(2, 2, u"縦書き");
    stacked.wrap = true;
    stacked.orientation = kOrientationVertical;
    t.sheet.Text(3, 2, u"折り返さない").wrap = look == DrawingLook::Classic;
    WriteCellTexts(t.run);
    EXPECT_TRUE(t.drawing.Multiline().empty()) << (look == DrawingLook::Sheet ? "sheet" : "classic");
    EXPECT_EQ(t.drawing.SingleLine().size(), 2u);
  }
}

TEST(SheetLookText, ACellNarrowerThanItsMarginsWrapsInNoWidth) {
  WrapRun t(DrawingLook::Sheet);
  t.run.grid.columnWidths[2] = 2.5f;
  t.Remeasure();
  t.sheet.Text(2, 2, u"狭い").wrap = true;
  WriteCellTexts(t.run);
  ASSERT_EQ(t.drawing.Multiline().size(), 1u);
  EXPECT_EQ(t.drawing.Multiline()[0].width, 0);
}

// The texts the two looks write for the same cells (multiline text throughout).
std::vector<std::string> TextsIn(DrawingLook look, const std::function<void(TextTestSheet&)>& fill) {
  WrapRun t(look);
  t.run.drawing.mtextOnly = true;
  fill(t.sheet);
  WriteCellTexts(t.run);
  return t.drawing.Texts();
}

TEST(SheetLookText, EveryColourGetsTheNearestIndexAndNumberFormatsGiveTheirs) {
  const auto fill = [](TextTestSheet& sheet) {
    sheet.Text(2, 2, u"リンク").font.color = 5 + 256 * 99 + 65536 * 193;  // #0563C1, no code of its own
    sheet.Text(3, 2, u"赤").font.color = 255;                              // a code of its own
    sheet.Text(4, 2, u"白").font.color = 0xFFFFFF;                         // none, as black
    TextCell& negative = sheet.Number(5, 2, -5, u"-5");
    negative.numberFormat = "0;[赤]-0";
    TextCell& positive = sheet.Number(6, 2, 5, u"5");
    positive.numberFormat = "0;[赤]-0";
    positive.font.color = 255;  // the format's section has no colour: the font's stays
  };
  EXPECT_EQ(TextsIn(DrawingLook::Sheet, fill), (std::vector<std::string>{"\\C152;リンク", "\\C1;赤", "白", "\\C1;-5", "\\C1;5"}));
  EXPECT_EQ(TextsIn(DrawingLook::Classic, fill), (std::vector<std::string>{"リンク", "\\C1;赤", "白", "-5", "\\C1;5"}));
}

TEST(SheetLookText, BoldItalicAndOtherFontsGoInlineAsTrueTypeFontCodes) {
  const auto fill = [](TextTestSheet& sheet) {
    TextCell& mixed = sheet.Text(2, 2, u"普通と太字");
    host::CharacterFont bold;
    bold.bold = true;
    mixed.runs = {kPlainFont, kPlainFont, kPlainFont, bold, bold};
    TextCell& mincho = sheet.Text(3, 2, u"明朝");
    mincho.font.name = "ＭＳ 明朝";
    TextCell& italic = sheet.Text(4, 2, u"It");
    italic.font.name = "Arial";
    italic.font.italic = true;
    TextCell& back = sheet.Text(5, 2, u"太普");
    back.runs = {bold, kPlainFont};
    sheet.Text(6, 2, u"様式").font.name = "ＭＳ Ｐゴシック";  // the style's own font: no code
  };
  EXPECT_EQ(TextsIn(DrawingLook::Sheet, fill),
            (std::vector<std::string>{"普通と\\fＭＳ Ｐゴシック|b1|i0|c128|p34;太字", "\\fＭＳ 明朝|b0|i0|c128|p49;明朝",
                                      "\\fArial|b0|i1|c0|p34;It",
                                      "\\fＭＳ Ｐゴシック|b1|i0|c128|p34;太\\fＭＳ Ｐゴシック|b0|i0|c128|p34;普", "様式"}));
  EXPECT_EQ(TextsIn(DrawingLook::Classic, fill), (std::vector<std::string>{"普通と太字", "明朝", "It", "太普", "様式"}));
}

TEST(SheetLookText, IndentsMoveTextsByThreeSpacesALevel) {
  WrapRun t(DrawingLook::Sheet);
  FixedMeasure measure;  // a space of 11 pt is 5.5 wide
  t.run.textMeasure = &measure;
  TextCell& left = t.sheet.Text(2, 2, u"字下げ");
  left.horizontal = kAlignLeft;
  left.indent = 2;
  TextCell& right = t.sheet.Text(3, 2, u"右");
  right.horizontal = kAlignRight;
  right.indent = 1;
  TextCell& wrapped = t.sheet.Text(4, 2, u"折り返し");
  wrapped.wrap = true;
  wrapped.indent = 1;
  WriteCellTexts(t.run);
  const std::vector<SingleLineText> single = t.drawing.SingleLine();
  ASSERT_EQ(single.size(), 2u);
  EXPECT_FLOAT_EQ(single[0].x, 2 + 2 * 3 * 5.5f);
  EXPECT_FLOAT_EQ(single[1].x, 40 - 1 - 3 * 5.5f);
  ASSERT_EQ(t.drawing.Multiline().size(), 1u);
  EXPECT_FLOAT_EQ(t.drawing.Multiline()[0].width, 40 - 2 - 1 - 3 * 5.5f);

  // The classic drawing keeps the text at its margin.
  WrapRun classic(DrawingLook::Classic);
  classic.run.textMeasure = &measure;
  classic.sheet.Text(2, 2, u"字下げ") = left;
  WriteCellTexts(classic.run);
  EXPECT_EQ(classic.drawing.SingleLine().at(0).x, 2);
}

TEST(SheetLookText, ShrinkToFitLowersTheHeightJustEnoughForTheWidestLine) {
  WrapRun t(DrawingLook::Sheet);
  FixedMeasure measure;
  t.run.textMeasure = &measure;
  // 37 wide inside the margins: ten 11-point kanji are 110 wide, five 55, four 44.
  t.sheet.Text(2, 2, u"縮小して全体を表示す").shrink = true;
  t.sheet.Text(3, 2, u"二行目が長い\n一行目").shrink = true;
  t.sheet.Text(4, 2, u"収まる").shrink = true;  // 33: fits, unchanged
  TextCell& both = t.sheet.Text(5, 2, u"折り返すので縮小しない");
  both.shrink = both.wrap = true;
  WriteCellTexts(t.run);
  const std::vector<SingleLineText> single = t.drawing.SingleLine();
  const std::vector<MultilineText> multi = t.drawing.Multiline();
  ASSERT_EQ(single.size(), 2u);
  ASSERT_EQ(multi.size(), 2u);
  const float full = 11 * t.fine.textHeightFactor;
  EXPECT_FLOAT_EQ(single[0].height, full * 37 / 110);
  EXPECT_FLOAT_EQ(multi[0].height, full * 37 / 66);
  EXPECT_FLOAT_EQ(single[1].height, full);
  EXPECT_FLOAT_EQ(multi[1].height, full);
}

}  // namespace
}  // namespace gridwright::engine::testing
