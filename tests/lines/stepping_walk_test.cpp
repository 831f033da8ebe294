// The line stages step over the cells that can have no line. On sheets read through the
// workbook model they must write the same LINE commands in the same order, show the same
// progress values and leave exactly the same progressPercent as the walk that visits every
// cell (the same sheet behind EveryCellSheet), and stop at the same cell on an error value.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/lines/line_progress.h"
#include "engine/stages.h"
#include "host/model/workbook_builder.h"
#include "settings/fine_adjustments.h"
#include "tests/lines/line_test_run.h"
#include "tests/support/every_cell_sheet.h"
#include "tests/support/recording_ui.h"

namespace gridwright::engine {
namespace {

using testing::RecordingDrawing;

constexpr std::uint8_t kThin = 1;
constexpr std::uint8_t kMedium = 2;
constexpr std::uint8_t kHair = 7;

// What one run of the three stages leaves behind.
struct Outcome {
  std::vector<std::string> lines;
  std::vector<int> shownValues;
  std::vector<std::string> labels;
  std::uint64_t progressBits = 0;
  std::vector<std::string> messages;
  bool ended = false;
};

Outcome RunLineStages(host::Worksheet& sheet, std::int32_t lastRow, std::int32_t lastColumn) {
  WindowState window;
  settings::FineAdjustments fine;
  testing_support::RecordingUi ui;
  RecordingDrawing drawing;
  RunContext run(window, fine, ui);
  run.state.worksheet = &sheet;
  run.state.scriptFileNumber = &drawing;
  run.state.lastRow = lastRow;
  run.state.lastColumn = lastColumn;
  run.state.progressPercent = 100.0 / 6.0 * 2;
  run.drawing.lineLayer = "罫線";
  run.drawing.alternateLineLayer = "補助";
  run.drawing.borderStyleOnLineLayer.fill(-1);
  run.drawing.borderStyleOnLineLayer[11] = 0;  // medium continuous on the other layer
  run.grid.rowBottoms.assign(static_cast<std::size_t>(lastRow) + 1, 0.0f);
  run.grid.columnRights.assign(static_cast<std::size_t>(lastColumn) + 1, 0.0f);
  for (std::int32_t r = 2; r <= lastRow; ++r) run.grid.rowBottoms[r] = run.grid.rowBottoms[r - 1] + 13.5f;
  for (std::int32_t c = 2; c <= lastColumn; ++c) run.grid.columnRights[c] = run.grid.columnRights[c - 1] + 51.25f;
  Outcome outcome;
  try {
    DrawHorizontalRules(run);
    DrawVerticalRules(run);
    DrawDiagonalRules(run);
  } catch (const ApplicationEnded&) {
    outcome.ended = true;
  }
  outcome.lines = drawing.lines;
  outcome.shownValues = ui.BarValues();
  for (const auto& shown : ui.progress)
    if (outcome.labels.empty() || outcome.labels.back() != shown.label) outcome.labels.push_back(shown.label);
  outcome.progressBits = std::bit_cast<std::uint64_t>(run.state.progressPercent);
  for (const auto& message : ui.messages) outcome.messages.push_back(message.text);
  return outcome;
}

struct SheetCase {
  const char* name;
  std::int32_t lastRow;
  std::int32_t lastColumn;
  bool endsOnErrorValue;
  std::function<void(host::WorkbookBuilder&, host::SheetBuilder&)> fill;
};

const std::vector<SheetCase>& Cases() {
  static const std::vector<SheetCase> cases = {
      {"eight lines far apart in a large extent", 3000, 160, false,
       [](host::WorkbookBuilder& book, host::SheetBuilder& sheet) {
         const auto format = [&book](host::BorderSpec borders) {
           host::CellFormatSpec format;
           format.borders = borders;
           return book.AddCellFormat(format);
         };
         sheet.Blank(5, 5, format({.bottom = kThin}));
         sheet.Blank(2000, 80, format({.right = kMedium}));
         sheet.Blank(1500, 30, format({.top = kThin}));   // drawn as the bottom edge of the row above
         sheet.Blank(10, 100, format({.left = kHair}));  // drawn as the right edge of the cell to the left
         sheet.Blank(2999, 159, format({.diagonal = kThin, .diagonalDown = true}));
         sheet.Blank(100, 50, format({.diagonal = kMedium, .diagonalUp = true}));
         sheet.Merge(100, 50, 103, 55);
         sheet.RowHeight(2500, 13.5, false, format({.bottom = kThin}));  // a row format: every cell of the row
         sheet.ColumnWidth(60, 60, 8 * 256, false, format({.right = kThin}));  // a column format: every row
         sheet.Number(2500, 7, 42);  // a cell of its own in the formatted row
         sheet.Blank(1700, 161, format({.left = kThin}));  // right of the extent: the last column's right edge
       }},
      {"a form: boxes, merged areas, centred-across texts, two layers", 40, 14, false,
       [](host::WorkbookBuilder& book, host::SheetBuilder& sheet) {
         host::CellFormatSpec box;
         box.borders = {.left = kThin, .right = kThin, .top = kThin, .bottom = kThin};
         const int boxed = book.AddCellFormat(box);
         host::CellFormatSpec thick = box;
         thick.borders.bottom = kMedium;
         const int heavy = book.AddCellFormat(thick);
         host::CellFormatSpec across = box;
         across.horizontal = 6;
         const int centred = book.AddCellFormat(across);
         for (int r = 3; r <= 30; r += 3)
           for (int c = 2; c <= 12; ++c) sheet.Blank(r, c, c % 4 == 0 ? heavy : boxed);
         sheet.Text(20, 3, u"見出し", centred).Blank(20, 4, centred).Blank(20, 5, centred);
         sheet.Merge(6, 2, 9, 4).Merge(12, 6, 12, 11).Merge(33, 2, 36, 13);
         host::CellFormatSpec crossed;
         crossed.borders = {.bottom = kThin, .diagonal = kThin, .diagonalDown = true};
         sheet.Blank(33, 2, book.AddCellFormat(crossed));
       }},
      {"an error value beside a ruled cell", 200, 30, true,
       [](host::WorkbookBuilder& book, host::SheetBuilder& sheet) {
         host::CellFormatSpec ruled;
         ruled.borders.right = kThin;
         ruled.horizontal = 6;
         const int format = book.AddCellFormat(ruled);
         sheet.Text(150, 10, u"表題", format).Blank(150, 11, format).Blank(150, 12, format);
         sheet.Blank(150, 13, format).Error(150, 14, 0x07, format);
         host::CellFormatSpec underlined;
         underlined.borders.bottom = kThin;
         sheet.Blank(40, 3, book.AddCellFormat(underlined));
       }},
  };
  return cases;
}

class SteppingWalk : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SteppingWalk, DrawsAndShowsWhatTheCellByCellWalkDoes) {
  const SheetCase& c = Cases()[GetParam()];
  host::WorkbookBuilder book;
  host::SheetBuilder& builder = book.AddSheet(u"S");
  c.fill(book, builder);
  const std::unique_ptr<host::Workbook> workbook = book.Build();
  host::Worksheet& sheet = workbook->Worksheets("S");
  testing_support::EveryCellSheet everyCell(sheet);

  const Outcome stepping = RunLineStages(sheet, c.lastRow, c.lastColumn);
  const Outcome reference = RunLineStages(everyCell, c.lastRow, c.lastColumn);
  EXPECT_FALSE(stepping.lines.empty()) << c.name;
  EXPECT_EQ(stepping.lines, reference.lines) << c.name;
  EXPECT_EQ(stepping.shownValues, reference.shownValues) << c.name;
  EXPECT_EQ(stepping.labels, reference.labels) << c.name;
  EXPECT_EQ(stepping.progressBits, reference.progressBits) << c.name;
  EXPECT_EQ(stepping.messages, reference.messages) << c.name;
  EXPECT_EQ(stepping.ended, c.endsOnErrorValue) << c.name;
  EXPECT_EQ(reference.ended, c.endsOnErrorValue) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sheets, SteppingWalk, ::testing::Range<std::size_t>(0, 3));

// The cells passed over are added in a few steps; the sum must be the one the walk makes
// adding one increment per cell, in every binade and across binade edges, ties included.
TEST(AddedOneByOne, EqualsTheSumOfSingleAdditions) {
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> start(0.0, 90.0);
  std::uniform_int_distribution<std::int64_t> cells(1, 2'000'000);
  struct Case {
    double percent, increment;
    std::int64_t count;
  };
  std::vector<Case> cases = {
      {100.0 / 3, (100.0 / 6) / (65536.0 * 256), 65536 * 256},  // a whole stage of the largest .xls extent
      {100.0 / 6, (100.0 / 6) / (1048576.0 * 40), 3'000'000},
      {15.9, 0.01, 500},                       // across 16
      {31.99999, (100.0 / 6) / 7, 3},          // a large step over the edge
      {33.0, std::ldexp(1.0, -48), 100000},    // exactly half a grid unit at 32 ... 64: parity decides
      {33.0, std::ldexp(1.0, -49), 10},        // a quarter unit: adds nothing
      {0.0, 1e-7, 1000},                       // from zero
  };
  for (int k = 0; k < 40; ++k) {
    const std::int64_t count = cells(random);
    cases.push_back({start(random), (100.0 / 6) / static_cast<double>(count + cells(random)), count});
  }
  for (const Case& c : cases) {
    double expected = c.percent;
    for (std::int64_t i = 0; i < c.count; ++i) expected += c.increment;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(AddedOneByOne(c.percent, c.increment, c.count)),
              std::bit_cast<std::uint64_t>(expected))
        << c.percent << " + " << c.count << " x " << c.increment;
  }
}

}  // namespace
}  // namespace gridwright::engine
