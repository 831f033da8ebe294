// Converts arbitrary bytes as a run does, every stage after the opening (which fuzz/readers
// covers) to the script's last line, on small extents: a run that asks the sheet more than a
// budget of questions is cut short, since a large sheet only repeats the same code for longer
// (a few bytes of whole-row borders make the scans visit all 16 million cells). The script goes to /dev/null, written and judged like
// any other. Any crash, sanitizer report, leak or hang is a finding; the failures a run
// reports to the user (an error value, a protected sheet) are expected answers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/quiet_user_interface.h"
#include "engine/run_context.h"
#include "engine/run_resources.h"
#include "engine/sheet_preparation.h"
#include "engine/stages.h"
#include "host/workbook.h"

namespace {

using namespace gridwright;

constexpr std::int64_t kMaxCells = 64 * 64;
constexpr std::int64_t kQuestionBudget = 50'000;

// Thrown through the engine when the budget is spent; not a std::exception, so that no stage's
// handler takes it for one of its own failures.
struct BudgetSpent {};

// The sheet, counting the questions asked of it.
class BudgetedSheet final : public host::Worksheet {
 public:
  explicit BudgetedSheet(host::Worksheet& sheet) : sheet_(sheet) {}

  std::string_view Name() const override { return Ask().Name(); }
  host::SheetLimits Limits() const override { return Ask().Limits(); }
  host::CellValue Value(std::int32_t r, std::int32_t c) const override { return Ask().Value(r, c); }
  std::u16string ValueText(std::int32_t r, std::int32_t c) const override { return Ask().ValueText(r, c); }
  std::int32_t EndUp(std::int32_t r, std::int32_t c) const override { return Ask().EndUp(r, c); }
  std::int32_t EndToLeft(std::int32_t r, std::int32_t c) const override { return Ask().EndToLeft(r, c); }
  bool MergeCells(std::int32_t r, std::int32_t c) const override { return Ask().MergeCells(r, c); }
  host::CellArea MergeArea(std::int32_t r, std::int32_t c) const override { return Ask().MergeArea(r, c); }
  std::int32_t HorizontalAlignment(std::int32_t r, std::int32_t c) const override { return Ask().HorizontalAlignment(r, c); }
  std::int32_t VerticalAlignment(std::int32_t r, std::int32_t c) const override { return Ask().VerticalAlignment(r, c); }
  std::int32_t Orientation(std::int32_t r, std::int32_t c) const override { return Ask().Orientation(r, c); }
  std::int32_t BorderLineStyle(std::int32_t r, std::int32_t c, std::int32_t i) const override {
    return Ask().BorderLineStyle(r, c, i);
  }
  std::int32_t BorderWeight(std::int32_t r, std::int32_t c, std::int32_t i) const override { return Ask().BorderWeight(r, c, i); }
  double RowHeight(std::int32_t r) const override { return Ask().RowHeight(r); }
  double ColumnWidth(std::int32_t c) const override { return Ask().ColumnWidth(c); }
  std::int32_t ColumnPixelWidth(std::int32_t c) const override { return Ask().ColumnPixelWidth(c); }
  host::CharacterFont CharacterFontAt(std::int32_t r, std::int32_t c, std::int32_t start) const override {
    return Ask().CharacterFontAt(r, c, start);
  }
  host::CellInterior Interior(std::int32_t r, std::int32_t c) const override { return Ask().Interior(r, c); }
  std::string_view NumberFormatLocal(std::int32_t r, std::int32_t c) const override { return Ask().NumberFormatLocal(r, c); }
  void DeleteColumns(std::int32_t first, std::int32_t last) override { Ask().DeleteColumns(first, last); }
  void DeleteRows(std::int32_t first, std::int32_t last) override { Ask().DeleteRows(first, last); }
  void InsertRows(std::int32_t first, std::int32_t last) override { Ask().InsertRows(first, last); }
  void InsertColumns(std::int32_t first, std::int32_t last) override { Ask().InsertColumns(first, last); }
  void SetRowHeight(std::int32_t r, double points) override { Ask().SetRowHeight(r, points); }
  void SetColumnWidth(std::int32_t c, double characters) override { Ask().SetColumnWidth(c, characters); }

 private:
  host::Worksheet& Ask() const {
    if (++questions_ > kQuestionBudget) throw BudgetSpent{};
    return sheet_;
  }
  host::Worksheet& sheet_;
  mutable std::int64_t questions_ = 0;
};

void Convert(engine::RunContext& run) {
  engine::PrepareOpenedSheet(run);
  if (run.state.abortFlag != 0) return;
  if (std::int64_t{run.state.lastRow} * run.state.lastColumn > kMaxCells) return;
  engine::CaptureDrawingSettings(run);
  engine::MeasureGrid(run);
  engine::WriteScriptPreamble(run);
  engine::DrawHorizontalRules(run);
  engine::DrawVerticalRules(run);
  engine::DrawDiagonalRules(run);
  engine::WriteCellTexts(run);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<host::Workbook> book;
  try {
    book = host::OpenWorkbookFromMemory(data, size);
  } catch (const host::WorkbookReadError&) {
    return 0;
  }
  const std::vector<std::string> names = book->SheetNames();
  if (names.empty()) return 0;
  engine::WindowState window;
  settings::FineAdjustments fine;
  engine::QuietUi ui;
  engine::RunContext run(window, fine, ui);
  window.GASO_T = "MOJI";
  window.GASO_K = "KEISEN";
  window.T_YOKO = "Standard";
  window.T_TATE = "@Standard";
  window.Label1 = " workbook.xls";
  window.List1Items = {names.front()};
  window.List1ListIndex = 0;
  run.state.scriptPath = "/dev/null";
  run.followScriptLink = true;
  run.launchAutocad = false;
  run.state.excelApplication = std::make_unique<engine::HostApplication>();
  BudgetedSheet sheet(book->Worksheets(names.front()));
  run.state.worksheet = &sheet;
  run.state.workbook = std::move(book);
  try {
    Convert(run);
  } catch (const engine::ApplicationEnded&) {
    // An error value in a cell ends the program after its message.
  } catch (const BudgetSpent&) {
  }
  engine::QuitAndReleaseHost(run);
  engine::CloseAllFiles(run);
  return 0;
}
