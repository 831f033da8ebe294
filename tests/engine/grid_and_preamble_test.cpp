/*
 * Tests three steps that lead up to a drawing: measuring the grid, copying the window's settings
 * and writing the start of the script. Each test builds a sheet in memory through TestRun, runs
 * the steps on the one run context they share, and reads the results back from that context or
 * from the script file. Where the look or the window's boxes matter, the settings are captured
 * before the step that depends on them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/script_number_text.h"
#include "engine/stages.h"
#include "engine_test_run.h"
#include "platform/cp932.h"
#include "test_files.h"

namespace gridwright::engine {
namespace {

using testing_run::TestRun;

// Prepared indices are one above the sheet's: text in row 4, column 20 gives last row 5 and last
// column 21. The arrays are indexed by prepared number, so entries 0 and 1 stay zero, and
// rowHeights has one more zero after the last row. The hidden row adds nothing to the running sum:
// 13.5, 13.5, 14.25, 27.75.
TEST(MeasureGrid, SumsSinglePrecisionSizesInIndexOrder) {
  TestRun t;
  // The default column of a workbook in ＭＳ Ｐゴシック 11 is 8.38 characters; T1 makes the
  // extent twenty columns wide (prepared column 21).
  t.Prepare([](auto&, auto& s) {
    s.DefaultRowHeight(13.5).RowHeight(2, 20, /*hidden=*/true).RowHeight(3, 0.75).Text(4, 20, u"end");
  });
  ASSERT_EQ(t.run.state.lastRow, 5);
  ASSERT_EQ(t.run.state.lastColumn, 21);
  MeasureGrid(t.run);
  const GridGeometry& g = t.run.grid;
  ASSERT_EQ(g.rowHeights.size(), 7u);
  ASSERT_EQ(g.rowBottoms.size(), 6u);
  ASSERT_EQ(g.columnWidths.size(), 22u);
  ASSERT_EQ(g.columnRights.size(), 22u);
  EXPECT_EQ(g.rowHeights, (std::vector<float>{0, 0, 13.5f, 0, 0.75f, 13.5f, 0}));
  EXPECT_EQ(g.rowBottoms, (std::vector<float>{0, 0, 13.5f, 13.5f, 14.25f, 27.75f}));
  EXPECT_EQ(g.columnWidths[0], 0);
  EXPECT_EQ(g.columnWidths[1], 0);
  EXPECT_EQ(ScriptNumberText(g.columnWidths[2]), "51.118");
  EXPECT_EQ(ScriptNumberText(g.columnRights[2]), "51.118");
  EXPECT_EQ(ScriptNumberText(g.columnRights[3]), "102.236");
  // Twenty float32 additions of float32(6.1f * 8.38): 1022.35986328125.
  EXPECT_EQ(g.columnRights[21], 1022.35986328125f);
  // The script text alone could not tell this sum from the plain product 20 * 51.118 = 1022.36,
  // hence the exact float comparison as well.
  EXPECT_EQ(ScriptNumberText(g.columnRights[21]), "1022.36");
}

TEST(MeasureGrid, ColumnWidthFactorIsReadAtTheMoment) {
  TestRun t;
  t.Prepare([](auto&, auto& s) { s.Text(1, 1, u"x"); });
  // Set after the sheet is prepared and without a new capture, so MeasureGrid must take the factor
  // from the fine adjustments itself.
  t.fine.columnWidthFactor = 1;
  MeasureGrid(t.run);
  EXPECT_EQ(t.run.grid.columnRights[2], 8.38f);
}

TEST(MeasureGrid, SheetLookDrawsColumnsAtTheirPixelWidths) {
  TestRun t;
  // Prepared columns 2 ... 5: the default 8.38 characters (72 px), 12 stored characters
  // (96 px), a column narrower than the padding (3 px, ColumnWidth 0) and a hidden one.
  t.Prepare([](auto&, auto& s) {
    s.ColumnWidth(2, 2, 256 * 12).ColumnWidth(3, 3, 100).ColumnWidth(4, 4, 2560, true).Text(1, 5, u"end");
  });
  t.fine.columnWidthFactor = 9;  // scales the classic drawing only
  t.window.look = DrawingLook::Sheet;
  CaptureDrawingSettings(t.run);
  MeasureGrid(t.run);
  // Pixels become points at 0.75 each: 72 px gives 54, 96 px gives 72 and 3 px gives 2.25. The
  // right edge below is their sum, 54 + 72 + 2.25 + 0 + 54 = 182.25.
  EXPECT_EQ(t.run.grid.columnWidths, (std::vector<float>{0, 0, 54, 72, 2.25f, 0, 54}));
  EXPECT_EQ(t.run.grid.columnRights.back(), 182.25f);
  EXPECT_EQ(t.run.grid.rowHeights[2], 13.5f);  // rows are points in both looks

  t.window.look = DrawingLook::Classic;
  CaptureDrawingSettings(t.run);
  MeasureGrid(t.run);
  EXPECT_EQ(t.run.grid.columnWidths[2], static_cast<float>(9 * 8.38));
  // The narrow column that took 2.25 points in the sheet look vanishes here, because its
  // ColumnWidth of 0 is what gets multiplied.
  EXPECT_EQ(t.run.grid.columnWidths[4], 0);
}

TEST(CaptureDrawingSettings, CopiesTheBoxesExactlyAndFillsTheFixedTables) {
  TestRun t;
  t.window.GASO_T = " MO JI ";
  t.window.GASO_K = "罫線";
  t.window.T_YOKO = "Standard";
  t.window.T_TATE = "@縦";
  for (const bool multiline : {true, false}) {
    t.window.Option1Multiline = multiline;
    CaptureDrawingSettings(t.run);
    const DrawingSettings& d = t.run.drawing;
    EXPECT_EQ(d.mtextOnly, multiline);
    EXPECT_EQ(d.textLayer, " MO JI ");
    EXPECT_EQ(d.lineLayer, "罫線");
    EXPECT_EQ(d.alternateLineLayer, "罫線");
    EXPECT_EQ(d.horizontalTextStyle, "Standard");
    EXPECT_EQ(d.verticalTextStyle, "@縦");
    // Entry 0 is skipped, as the codes are numbered from 1. The two tables differ only in entries
    // 7 to 9, the bottom row.
    EXPECT_EQ(std::vector<std::string>(d.textJustifyCodes.begin() + 1, d.textJustifyCodes.end()),
              (std::vector<std::string>{"TL", "TC", "TR", "ML", "MC", "MR", "既定値", "C", "R"}));
    EXPECT_EQ(std::vector<std::string>(d.mtextAttachCodes.begin() + 1, d.mtextAttachCodes.end()),
              (std::vector<std::string>{"TL", "TC", "TR", "ML", "MC", "MR", "BL", "BC", "BR"}));
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(d.borderStyleOnLineLayer[k], -1) << k;
    EXPECT_TRUE(d.superSubscriptEnabled);
    EXPECT_EQ(d.drawingScale, 1.0f);
  }
}

TEST(WriteScriptPreamble, EmptySheetZoomsToTheOriginAndExtrasReceiveTheSamePreamble) {
  testing_files::TempDir dir;
  TestRun t;
  t.run.state.scriptPath = (dir / "scriptC.scr").string();
  t.window.GASO_T = "文字";
  t.window.GASO_K = "罫線";
  t.window.Combo1 = "ＭＳ Ｐゴシック";
  // Keeps the preamble handed to Begin; the other overrides are empty because this test draws
  // nothing.
  struct Extra : Drawing {
    DrawingPreamble seen;
    void Begin(const DrawingPreamble& p) override { seen = p; }
    void SwitchLayer(std::string_view) override {}
    void Line(float, float, float, float) override {}
    void Text(const MultilineText&) override {}
    void Text(const SingleLineText&) override {}
    void End() override {}
  } extra;
  t.run.extraDrawings.push_back(&extra);
  t.Prepare([](auto&, auto&) {});
  CaptureDrawingSettings(t.run);
  MeasureGrid(t.run);
  WriteScriptPreamble(t.run);
  ASSERT_NE(t.run.state.scriptFileNumber, nullptr);
  // The script is ended and the outputs are released before the file is read back, so the
  // comparison sees the finished bytes.
  t.run.state.scriptFileNumber->End();
  t.run.state.openOutputs.reset();

  const std::string sjis = [](const std::string& s) {
    return platform::ToCp932(s, platform::Unrepresentable::QuestionMark);
  }("-layer n 文字 n 罫線 \r\n-style\r\nStandard\r\n\"ＭＳ Ｐゴシック\"\r\n\r\n\r\n\r\n\r\n\r\n"
    "-style\r\n@Standard\r\n\"@ＭＳ Ｐゴシック\"\r\n\r\n\r\n\r\n\r\n\r\n");
  // With no extent the second zoom corner is written 0,-0: the minus sign precedes the height even
  // when it is zero.
  EXPECT_EQ(testing_files::ReadBytes(dir / "scriptC.scr"),
            "OSNAPCOORD 1\r\n" + sjis + "ZOOM W 0,0 0,-0\r\n_ZOOM E\r\n");
  EXPECT_EQ(extra.seen.font, "ＭＳ Ｐゴシック");
  EXPECT_EQ(extra.seen.textLayer, "文字");
  EXPECT_EQ(extra.seen.width, 0);
  EXPECT_EQ(extra.seen.height, 0);
}

}  // namespace
}  // namespace gridwright::engine
