// A sheet of a package's grid (1,048,576 rows x 16,384 columns): the scans, the line walks and
// the text stage take the sheet's own limits, so a border down a whole column reaches the
// package's last row, and the walks cost what the drawing holds, not the grid's area.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "engine/conversion_run.h"
#include "engine/run_context.h"
#include "engine/sheet_preparation.h"
#include "engine/stages.h"
#include "settings/fine_adjustments.h"
#include "tests/lines/line_test_run.h"
#include "tests/support/recording_ui.h"

namespace gridwright::engine {
namespace {

// An already prepared sheet (the reshaping changes nothing): a few values, and column
// `ruledColumn` ruled on its right in every row, as a column format rules it.
class PackageSheet final : public host::Worksheet {
 public:
  static constexpr std::int32_t kRuledColumn = 3;

  std::map<std::pair<std::int32_t, std::int32_t>, double> numbers;

  std::string_view Name() const override { return "Sheet1"; }
  host::SheetLimits Limits() const override { return host::kPackageSheetLimits; }
  host::CellValue Value(std::int32_t r, std::int32_t c) const override {
    host::CellValue value;
    if (const auto it = numbers.find({r, c}); it != numbers.end()) {
      value.kind = host::ValueKind::Number;
      value.number = it->second;
    }
    return value;
  }
  std::u16string ValueText(std::int32_t r, std::int32_t c) const override {
    const host::CellValue value = Value(r, c);
    return value.kind == host::ValueKind::Number ? u"7" : u"";
  }
  std::int32_t EndUp(std::int32_t r, std::int32_t c) const override {
    std::int32_t found = 1;
    for (const auto& [at, number] : numbers)
      if (at.second == c && at.first < r) found = std::max(found, at.first);
    return found;
  }
  std::int32_t EndToLeft(std::int32_t r, std::int32_t c) const override {
    std::int32_t found = 1;
    for (const auto& [at, number] : numbers)
      if (at.first == r && at.second < c) found = std::max(found, at.second);
    return found;
  }
  bool MergeCells(std::int32_t, std::int32_t) const override { return false; }
  host::CellArea MergeArea(std::int32_t r, std::int32_t c) const override { return {r, c, r, c}; }
  std::int32_t HorizontalAlignment(std::int32_t, std::int32_t) const override { return 1; }
  std::int32_t VerticalAlignment(std::int32_t, std::int32_t) const override { return -4107; }
  std::int32_t Orientation(std::int32_t, std::int32_t) const override { return -4128; }
  std::int32_t BorderLineStyle(std::int32_t r, std::int32_t c, std::int32_t index) const override {
    const bool own = c == kRuledColumn && index == host::kEdgeRight;
    const bool shared = c == kRuledColumn + 1 && index == host::kEdgeLeft;
    return (own || shared) && r >= 1 && r <= host::kPackageSheetLimits.rows ? 1 : -4142;
  }
  std::int32_t BorderWeight(std::int32_t, std::int32_t, std::int32_t) const override { return 2; }
  ColumnStretch NextCellsWithBorderOrValue(std::int32_t r, std::int32_t from, std::int32_t last) const override {
    std::int32_t next = from <= kRuledColumn ? kRuledColumn : last + 1;
    for (const auto& [at, number] : numbers)
      if (at.first == r && at.second >= from) next = std::min(next, at.second);
    return next <= last ? ColumnStretch{next, next} : ColumnStretch{};
  }
  double RowHeight(std::int32_t r) const override { return r == 1 ? 0 : 15; }
  double ColumnWidth(std::int32_t c) const override { return c == 1 ? 0 : 8; }
  host::CharacterFont CharacterFontAt(std::int32_t, std::int32_t, std::int32_t) const override { return {}; }
  std::string_view NumberFormatLocal(std::int32_t, std::int32_t) const override { return "G/標準"; }
  void DeleteColumns(std::int32_t, std::int32_t) override {}
  void DeleteRows(std::int32_t, std::int32_t) override {}
  void InsertRows(std::int32_t, std::int32_t) override {}
  void InsertColumns(std::int32_t, std::int32_t) override {}
  void SetRowHeight(std::int32_t, double) override {}
  void SetColumnWidth(std::int32_t, double) override {}
};

TEST(PackageLimits, ABorderDownAWholeColumnReachesThePackagesLastRowInOneLine) {
  PackageSheet sheet;
  sheet.numbers[{2, 2}] = 7;
  sheet.numbers[{70000, 2}] = 7;  // a value no .xls sheet could hold
  WindowState window;
  window.GASO_K = "罫線";
  settings::FineAdjustments fine;
  testing_support::RecordingUi ui;
  testing::RecordingDrawing drawing;
  RunContext run(window, fine, ui);
  run.state.worksheet = &sheet;
  PrepareOpenedSheet(run);
  ASSERT_EQ(run.state.abortFlag, 0);
  EXPECT_EQ(run.state.lastTextRow, 70000);
  EXPECT_EQ(run.state.lastRow, host::kPackageSheetLimits.rows);
  EXPECT_EQ(run.state.lastColumn, PackageSheet::kRuledColumn);

  CaptureDrawingSettings(run);
  MeasureGrid(run);
  run.state.scriptFileNumber = &drawing;
  DrawHorizontalRules(run);
  DrawVerticalRules(run);
  DrawDiagonalRules(run);
  // One line from the top of row 1 to the bottom of the last row, 1,048,575 rows of 15 below
  // the zero-height margin row.
  EXPECT_EQ(drawing.lines, (testing::Lines{"-LAYER S 罫線", "LINE 97.6,-0 97.6,-1.572862E+07"}));
  EXPECT_EQ(ui.BarValues().back(), 83);  // five sixths: the three line stages are done
}

}  // namespace
}  // namespace gridwright::engine

namespace gridwright::engine {
namespace {

// The same from a real package (python3-openpyxl): the column format's border reaches row
// 1,048,576, and the conversion writes it as one line, asking the walks only about the cells
// that can have a line.
TEST(PackageLimits, APackagesColumnFormatBorderIsOneLineDownToItsLastRow) {
  const std::filesystem::path book = std::filesystem::path(GRIDWRIGHT_FIXTURES_DIR) / "xlsx/full_height_column_border.xlsx";
  const std::filesystem::path script = std::filesystem::temp_directory_path() / "gridwright-full-height.scr";
  WindowState window;
  window.TextA = book.string();
  window.Label1 = " " + book.filename().string();
  window.List1Items = {"Sheet1"};
  window.List1ListIndex = 0;
  settings::FineAdjustments fine;
  testing_support::RecordingUi ui;
  RunContext run(window, fine, ui);
  run.launchAutocad = false;
  run.state.scriptPath = script.string();
  ASSERT_EQ(RunConversion(run).outcome, RunOutcome::Completed);
  EXPECT_EQ(window.Label6, "1048576");  // the drawing extent's last row
  std::ifstream in(script, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(script);
  std::size_t lines = 0;
  for (std::size_t at = text.find("\nLINE "); at != std::string::npos; at = text.find("\nLINE ", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u);
  EXPECT_NE(text.find(",-0 177.815,-1.572862E+07\r\r\n"), std::string::npos);
}

}  // namespace
}  // namespace gridwright::engine
