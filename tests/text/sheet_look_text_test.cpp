// The text commands the sheet look changes: wrapped cells.
#include <gtest/gtest.h>

#include "engine/stages.h"
#include "engine/text/host_constants.h"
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

}  // namespace
}  // namespace gridwright::engine::testing
