/*
 * Builds small sheets, runs the preparation step on them and checks what it leaves behind. Each
 * test hands a build function to a fresh TestRun, then reads the conversion state, the window's
 * labels and the calls the recording user interface kept. The table of cases pins down how far
 * values and borders reach, including where the search for borders gives up. The remaining tests
 * follow the progress display and the handling of a protected sheet. Cells are stored from (1, 1)
 * but found from (2, 2), because the prepared sheet has a margin row and column in front.
 */
#include "engine/sheet_preparation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_run.h"

namespace gridwright::engine {
namespace {

using host::BorderSpec;
using host::CellFormatSpec;
using host::SheetBuilder;
using host::WorkbookBuilder;
using testing_run::TestRun;
using Progress = testing_support::RecordingUi::Progress;

constexpr std::uint8_t kThin = 1;

// A diagonal belongs to the cell itself, so its row and column count in full. A lone top or left
// line on the last row or column does not, as two of the cases below show.
int DiagonalFormat(WorkbookBuilder& book) {
  CellFormatSpec format;
  format.borders.diagonal = kThin;
  format.borders.diagonalDown = true;
  return book.AddCellFormat(format);
}

int Format(WorkbookBuilder& book, BorderSpec borders, std::uint8_t horizontal = 0) {
  CellFormatSpec format;
  format.borders = borders;
  format.horizontal = horizontal;
  return book.AddCellFormat(format);
}

// One sheet and the extents expected of it. The text extents cover values, with merged areas and
// centred-across runs; the other two also take in borders, so here they are never smaller.
struct ExtentCase {
  const char* name;
  std::function<void(WorkbookBuilder&, SheetBuilder&)> build;  // stored numbering: A1 is (1, 1)
  std::int32_t lastTextRow, lastTextColumn, lastRow, lastColumn;  // prepared numbering: A1 is (2, 2)
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ExtentCase& c, std::ostream* out) { *out << c.name; }

class ExtentTest : public testing::TestWithParam<ExtentCase> {};

TEST_P(ExtentTest, FindsTheValueAndDrawingExtents) {
  const ExtentCase& c = GetParam();
  TestRun t;
  t.Prepare(c.build);
  const ConversionState& s = t.run.state;
  ASSERT_EQ(s.abortFlag, 0);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(s.lastTextRow, c.lastTextRow);
  EXPECT_EQ(s.lastTextColumn, c.lastTextColumn);
  EXPECT_EQ(s.lastRow, c.lastRow);
  EXPECT_EQ(s.lastColumn, c.lastColumn);
  // The label numbers do not follow the order of the extents: 5 and 8 show the text row and
  // column, 6 and 7 the drawing row and column.
  EXPECT_EQ(t.window.Label5, std::to_string(c.lastTextRow));
  EXPECT_EQ(t.window.Label8, std::to_string(c.lastTextColumn));
  EXPECT_EQ(t.window.Label6, std::to_string(c.lastRow));
  EXPECT_EQ(t.window.Label7, std::to_string(c.lastColumn));
  EXPECT_EQ(t.ui.countLabels[CountLabel::Label7], std::to_string(c.lastColumn));
  // Preparation accounts for two sixths of the whole progress, hence a third of 100.
  EXPECT_NEAR(s.progressPercent, 100.0 / 3, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ExtentTest,
    testing::Values(
        ExtentCase{"empty sheet: only the margin row and column", [](auto&, auto&) {}, 1, 1, 1, 1},
        ExtentCase{"one value in A1", [](auto&, auto& s) { s.Number(1, 1, 0); }, 2, 2, 2, 2},
        ExtentCase{"value in the last row that survives the reshaping",
                   [](auto&, auto& s) { s.Text(65535, 3, u"x"); }, 65536, 4, 65536, 4},
        ExtentCase{"values in the sheet's last row and column are dropped",
                   [](auto&, auto& s) { s.Text(65536, 1, u"gone").Text(3, 256, u"gone"); }, 1, 1, 1, 1},
        ExtentCase{"an error value counts as a value, not as a failure",
                   [](auto&, auto& s) { s.Error(65535, 1).FormulaError(2, 255); }, 65536, 256, 65536, 256},
        ExtentCase{"merged area of the last filled cell extends both extents",
                   [](auto&, auto& s) { s.Text(1, 1, u"title").Merge(1, 1, 5, 3); }, 6, 4, 6, 4},
        ExtentCase{"centred-across run stops before the last column",
                   [](auto& b, auto& s) {
                     const int across = Format(b, {}, 6);
                     s.Text(1, 1, u"centred", across);
                     // These blanks reach prepared column 256, yet the expected extent is 255, one
                     // short of the last column.
                     for (int c = 2; c <= 255; ++c) s.Blank(1, c, across);
                   },
                   2, 255, 2, 255},
        ExtentCase{"centred-across run ends at the first other alignment",
                   [](auto& b, auto& s) {
                     const int across = Format(b, {}, 6);
                     // Stored column 4 has no such alignment, so the run covers stored 1 to 3,
                     // prepared 2 to 4, and column 5 is not reached.
                     s.Text(1, 1, u"centred", across).Blank(1, 2, across).Blank(1, 3, across).Blank(1, 5, across);
                   },
                   2, 4, 2, 4},
        ExtentCase{"table drawn with borders below the values",
                   [](auto& b, auto& s) {
                     const int bottom = Format(b, {.bottom = kThin});
                     s.Text(1, 1, u"head", bottom);
                     for (int r = 2; r <= 20; ++r) s.Blank(r, 1, bottom);
                   },
                   2, 2, 21, 2},
        ExtentCase{"a last row with only its top line is left out",
                   [](auto& b, auto& s) { s.Text(1, 1, u"v").Blank(10, 1, Format(b, {.top = kThin})); }, 2, 2, 10, 2},
        ExtentCase{"a last column with only its left line is left out",
                   [](auto& b, auto& s) { s.Text(1, 1, u"v").Blank(1, 2, Format(b, {.left = kThin})); }, 2, 2, 2, 2},
        ExtentCase{"nine border-less rows do not end the search",
                   [](auto& b, auto& s) {
                     const int diagonal = DiagonalFormat(b);
                     // Prepared rows 4 and 14 carry the diagonals; rows 5 to 13 between them are
                     // nine, one too few to end the search.
                     s.Text(1, 1, u"v").Blank(3, 1, diagonal).Blank(13, 1, diagonal);
                   },
                   2, 2, 14, 2},
        ExtentCase{"ten border-less rows end it",
                   [](auto& b, auto& s) {
                     const int diagonal = DiagonalFormat(b);
                     // One row further down, the gap is rows 5 to 14, which is ten, so the extent
                     // stays at row 4.
                     s.Text(1, 1, u"v").Blank(3, 1, diagonal).Blank(14, 1, diagonal);
                   },
                   2, 2, 4, 2},
        ExtentCase{"borders on every other row keep the search going",
                   [](auto& b, auto& s) {
                     const int diagonal = DiagonalFormat(b);
                     s.Text(1, 1, u"v");
                     for (int r = 3; r <= 401; r += 2) s.Blank(r, 1, diagonal);
                   },
                   2, 2, 402, 2},
        ExtentCase{"a bordered column within nine quiet columns is found",
                   [](auto& b, auto& s) {
                     const int diagonal = DiagonalFormat(b);
                     s.Text(1, 1, u"v");
                     // Stored column 11 is prepared column 12. After the value in column 2 come
                     // nine quiet columns, 3 to 11, so the border is still met.
                     for (int r = 2; r <= 40; ++r) s.Blank(r, 11, diagonal);
                   },
                   2, 2, 41, 12},
        ExtentCase{"ten quiet columns beyond the values stop the row scan",
                   [](auto& b, auto& s) {
                     const int diagonal = DiagonalFormat(b);
                     s.Text(1, 1, u"v");
                     // Here columns 3 to 12 are quiet, which makes ten, and the borders in column
                     // 13 go unseen.
                     for (int r = 2; r <= 40; ++r) s.Blank(r, 12, diagonal);
                   },
                   2, 2, 2, 2},
        ExtentCase{"a border in the sheet's last ten rows",
                   [](auto& b, auto& s) {
                     const int diagonal = DiagonalFormat(b);
                     s.Text(1, 1, u"v");
                     // Steps of five leave four border-less rows at a time, so the search runs on
                     // to stored row 65531, prepared 65532.
                     for (int r = 6; r <= 65531; r += 5) s.Blank(r, 1, diagonal);
                   },
                   2, 2, 65532, 2},
        ExtentCase{"values in the last rows leave no border-less run to end the search",
                   [](auto& b, auto& s) { s.Text(65530, 1, u"v").Blank(65533, 2, DiagonalFormat(b)); }, 65531, 2,
                   65534, 3}));

TEST(PrepareOpenedSheet, ProgressRunsThroughTheFirstTwoSixthsWithTheSweep) {
  TestRun t;
  t.Prepare([](auto&, auto&) {});
  // The row scan stops after ten quiet columns at 0.651; the sweep shows 1 ... 16 10,001 times
  // each, then 17; the one-row column scan adds the second sixth.
  std::vector<Progress> expected = {{0, "  0% ", 1}, {0, "0% ", 7}, {1, "1% ", 3 + 10001}};
  // The value 1 is already in the list: three scan steps round to it (8 x 0.065 = 0.52), and the
  // sweep's 10,001 follow with the same text, so they merge into one entry. The first seven steps
  // round to 0.
  for (int v = 2; v <= 16; ++v) expected.push_back({v, std::to_string(v) + "% ", 10001});
  expected.push_back({17, "17% ", 1});
  expected.push_back({33, "33% ", 1});
  EXPECT_EQ(t.ui.progress, expected);
  // The entries above add up to 160,029, two more than these calls, so not every value shown comes
  // with one.
  EXPECT_EQ(t.ui.pendingEventCalls, 10u + 16u * 10001u + 1u);
  EXPECT_EQ(t.window.ProgressBar1, 33);
  EXPECT_EQ(t.window.Label100, "33% ");
}

TEST(PrepareOpenedSheet, FullRowScanNeedsNoSweep) {
  TestRun t;
  // A value in every column keeps the row scan from stopping: 256 steps reach 16.67.
  t.Prepare([](auto&, auto& s) {
    for (int c = 1; c <= 255; ++c) s.Number(1, c, c);
  });
  const std::vector<int> bars = t.ui.BarValues();
  ASSERT_GE(bars.size(), 3u);
  // The column scan's sixth is shared by the margin row and the row of values: 16.67, then 25,
  // then 33.33.
  EXPECT_EQ(std::vector<int>(bars.end() - 3, bars.end()), (std::vector<int>{17, 25, 33}));  // two rows of values
  // At 256 steps for 16.67 percent, a value is shown about 15 times, far below the limit.
  for (const Progress& p : t.ui.progress) EXPECT_LT(p.count, 100u) << p.barValue;  // no sweep of 10,001
}

TEST(PrepareOpenedSheet, ProtectedSheetShowsTheMessageAndReleasesTheHost) {
  TestRun t;
  // A marker: it is still there at the end only if the extents were not written to the labels.
  t.window.Label6 = "before";
  t.Prepare([](auto&, auto& s) { s.Text(1, 1, u"secret").Protect(); });
  EXPECT_EQ(t.run.state.abortFlag, 1);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0].text,
            "Excelファイルが保護されています。\u3000\u3000\r\n\r\n保護を解除してから実行して下さい。\u3000\u3000");
  EXPECT_EQ(t.ui.messages[0].title, "確認");
  EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(t.run.state.worksheet, nullptr);
  EXPECT_EQ(t.run.state.workbook, nullptr);
  EXPECT_EQ(t.run.state.excelApplication, nullptr);
  EXPECT_EQ(t.window.Label6, "before");
}

}  // namespace
}  // namespace gridwright::engine
