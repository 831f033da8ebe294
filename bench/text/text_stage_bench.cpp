// The cell-text stage on a prepared 3,000 x 40 sheet read through the host model, every cell
// a rich text (colour, superscript, subscript and underline runs) or a formatted number. The
// drawing only counts its commands, so what is measured is the walk, the per-character font
// reads and the encoding; one variant writes the real script as well.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/drawing.h"
#include "engine/run_context.h"
#include "engine/script_writer.h"
#include "engine/stages.h"
#include "host/model/workbook_builder.h"
#include "settings/fine_adjustments.h"
#include "host/conversion_reshape.h"
#include "engine/quiet_user_interface.h"

namespace gridwright::engine {
namespace {

// Keeps running totals over both kinds of text and ignores the other commands. Nothing here resets
// them, so RunStage assigns a new object in each iteration.
class CountingDrawing : public Drawing {
 public:
  void Begin(const DrawingPreamble&) override {}
  void SwitchLayer(std::string_view) override {}
  void Line(float, float, float, float) override {}
  void Text(const MultilineText& text) override {
    ++texts;
    characters += static_cast<long>(text.text.size());
  }
  void Text(const SingleLineText& text) override {
    ++texts;
    characters += static_cast<long>(text.text.size());
  }
  void End() override {}
  long texts = 0;
  long characters = 0;
};

enum class Content { RichText, FormattedNumber };

// Stored rows 1 ... rows and columns 1 ... columns, reshaped as for a run.
struct TextSheet {
  // Fills the cells, builds the book, then reshapes its one sheet; StageRun takes row heights and
  // column widths from the sheet after that step.
  TextSheet(int rows, int columns, Content content) {
    host::WorkbookBuilder builder;
    const int red = builder.AddFont({.colorIndex = 10});
    const int sup = builder.AddFont({.escapement = 1});
    const int sub = builder.AddFont({.colorIndex = 12, .escapement = 2});
    const int under = builder.AddFont({.underline = 1});
    const int plain = 0;
    host::CellFormatSpec numberFormat;
    numberFormat.numberFormat = u"#,##0;[Red]\\-#,##0";
    numberFormat.horizontal = 3;
    const int number = builder.AddCellFormat(numberFormat);
    host::SheetBuilder& sheet = builder.AddSheet(u"表");
    for (int r = 1; r <= rows; ++r) {
      for (int c = 1; c <= columns; ++c) {
        if (content == Content::FormattedNumber) {
          // Odd columns get positive values and even ones negative, so both sections of the number
          // format are used: row 2 gives 2003 in column 3 and -2004 in column 4.
          sheet.Number(r, c, (r * 1000 + c) * (c % 2 ? 1 : -1), number);
          continue;
        }
        // "項目0123-07 赤字 m2 H2O 下線": 24 characters in six runs.
        std::u16string text = u"項目" + Digits(r, 4) + u"-" + Digits(c, 2) + u" 赤字 m2 H2O 下線";
        sheet.Text(r, c, std::move(text), -1,
                   {{0, plain}, {11, red}, {14, plain}, {15, sup}, {16, plain}, {18, sub}, {19, plain}, {21, under}});
      }
    }
    book = builder.Build();
    worksheet = &book->Worksheets("表");
    host::ReshapeForConversion(*worksheet);
    // One more than the rows and columns filled: 3000 x 40 gives 3001 and 41, and Report takes the
    // one off again to count cells.
    lastRow = rows + 1;
    lastColumn = columns + 1;
  }

  // Fills a string of zeros from the right, so short values are padded and digits beyond the width
  // are dropped: 123 in width 4 gives 0123, 12345 would give 2345.
  static std::u16string Digits(int value, int width) {
    std::u16string out(static_cast<std::size_t>(width), u'0');
    for (int k = width - 1; k >= 0 && value > 0; --k, value /= 10) out[static_cast<std::size_t>(k)] = u'0' + value % 10;
    return out;
  }

  std::unique_ptr<host::Workbook> book;
  host::Worksheet* worksheet = nullptr;
  std::int32_t lastRow = 0;
  std::int32_t lastColumn = 0;
};

struct StageRun {
  // Sets the state, text styles and grid that WriteCellTexts is run with. The sheet and the
  // drawing are only pointed to, so both must outlive this object.
  StageRun(const TextSheet& sheet, Drawing& drawing) : run(window, fine, ui) {
    run.state.worksheet = sheet.worksheet;
    run.state.scriptFileNumber = &drawing;
    run.state.lastRow = run.state.lastTextRow = sheet.lastRow;
    run.state.lastColumn = run.state.lastTextColumn = sheet.lastColumn;
    run.drawing.textLayer = "文字";
    run.drawing.horizontalTextStyle = "Standard";
    run.drawing.verticalTextStyle = "@Standard";
    // Entry 0 is empty in both tables, so codes count from 1. Entries 1 to 6 agree; 7 to 9 differ
    // between single-line and multiline text.
    run.drawing.textJustifyCodes = {"", "TL", "TC", "TR", "ML", "MC", "MR", "既定値", "C", "R"};
    run.drawing.mtextAttachCodes = {"", "TL", "TC", "TR", "ML", "MC", "MR", "BL", "BC", "BR"};
    // Index 0 stays zero as the start of the running sums below. For a last row of 3001 the
    // heights get 3003 entries, one past the bottoms, and that extra entry stays zero.
    run.grid.rowHeights.assign(static_cast<std::size_t>(sheet.lastRow) + 2, 0.0f);
    run.grid.rowBottoms.assign(static_cast<std::size_t>(sheet.lastRow) + 1, 0.0f);
    run.grid.columnWidths.assign(static_cast<std::size_t>(sheet.lastColumn) + 1, 0.0f);
    run.grid.columnRights.assign(static_cast<std::size_t>(sheet.lastColumn) + 1, 0.0f);
    for (std::int32_t r = 1; r <= sheet.lastRow; ++r) {
      run.grid.rowHeights[r] = static_cast<float>(sheet.worksheet->RowHeight(r));
      // Each bottom adds its own height to the one before, so heights 12 and 15 give bottoms 12
      // and 27; rows must therefore be visited in ascending order.
      run.grid.rowBottoms[r] = run.grid.rowBottoms[r - 1] + run.grid.rowHeights[r];
    }
    for (std::int32_t c = 1; c <= sheet.lastColumn; ++c) {
      // Widths are scaled by the adjustment factor before they are summed, while row heights are
      // taken as they are.
      run.grid.columnWidths[c] = static_cast<float>(fine.columnWidthFactor * sheet.worksheet->ColumnWidth(c));
      run.grid.columnRights[c] = run.grid.columnRights[c - 1] + run.grid.columnWidths[c];
    }
  }
  // These three must stay declared before `run`: members are initialised in declaration order, and
  // `run` is constructed from them.
  WindowState window;
  settings::FineAdjustments fine;
  engine::QuietUi ui;
  RunContext run;
};

// Built on the first call and then shared by every benchmark that uses it, so the costly set-up
// happens once per process and outside the timed stretches.
const TextSheet& RichTexts() {
  static const TextSheet sheet(3000, 40, Content::RichText);
  return sheet;
}

const TextSheet& Numbers() {
  static const TextSheet sheet(3000, 40, Content::FormattedNumber);
  return sheet;
}

void Report(benchmark::State& state, const TextSheet& sheet, const CountingDrawing& drawing) {
  const double cells = static_cast<double>(sheet.lastRow - 1) * (sheet.lastColumn - 1);
  state.counters["texts"] = static_cast<double>(drawing.texts);
  state.counters["bytes"] = static_cast<double>(drawing.characters);
  // The cell count is multiplied by the iterations, divided by the time and inverted, giving
  // seconds per cell: 120,000 cells in 0.12 s per iteration come to one microsecond.
  state.counters["per_cell"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunStage(benchmark::State& state, const TextSheet& sheet, bool mtextOnly) {
  CountingDrawing drawing;
  for (auto _ : state) {
    state.PauseTiming();
    // Starting from zero each time makes the reported counts those of one iteration, however many
    // are run.
    drawing = CountingDrawing();
    auto stage = std::make_unique<StageRun>(sheet, drawing);
    stage->run.drawing.mtextOnly = mtextOnly;
    state.ResumeTiming();
    WriteCellTexts(stage->run);
    benchmark::DoNotOptimize(stage->run.state.progressPercent);
  }
  Report(state, sheet, drawing);
}

void BM_RichTexts_Multiline(benchmark::State& state) { RunStage(state, RichTexts(), true); }
void BM_RichTexts_SingleLineWherePossible(benchmark::State& state) { RunStage(state, RichTexts(), false); }
void BM_FormattedNumbers_Multiline(benchmark::State& state) { RunStage(state, Numbers(), true); }

// The same walk with the script written to a file as in a run.
void BM_RichTexts_MultilineWithScript(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "gridwright-text-bench.scr";
  for (auto _ : state) {
    state.PauseTiming();
    // The writer is declared before the stage so that it is destroyed after it, since the stage's
    // run points to it.
    auto script = std::make_unique<ScriptWriter>(path);
    auto stage = std::make_unique<StageRun>(RichTexts(), *script);
    state.ResumeTiming();
    WriteCellTexts(stage->run);
  }
  // Read after the loop, when the last iteration's writer has been destroyed; the size is that of
  // one script, as the path is the same each time.
  state.counters["script_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}

BENCHMARK(BM_RichTexts_Multiline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTexts_SingleLineWherePossible)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormattedNumbers_Multiline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichTexts_MultilineWithScript)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwright::engine

BENCHMARK_MAIN();
