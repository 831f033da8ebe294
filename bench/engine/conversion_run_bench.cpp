// The conversion stages on sheets built in memory: a typical form and a sheet whose border
// runs down a whole column, so the drawing extent reaches the last row. Counters: heap
// allocations per run, and cells asked about by the preparation scans.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <map>
#include <new>
#include <sstream>
#include <string>

#include "cli/stderr_ui.h"
#include "engine/conversion_run.h"
#include "engine/run_context.h"
#include "engine/sheet_preparation.h"
#include "engine/stages.h"
#include "host/model/workbook_builder.h"
#include "settings/fine_adjustments.h"
#include "tests/support/recording_ui.h"
#include "engine/quiet_user_interface.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace gridwright::engine {
namespace {

// 60 rows x 20 columns: a header row, numbers and texts, thin boxes round every cell.
std::unique_ptr<host::Workbook> TypicalForm(bool fullHeightBorder) {
  host::WorkbookBuilder book;
  host::CellFormatSpec boxed;
  boxed.borders = {.left = 1, .right = 1, .top = 1, .bottom = 1};
  const int box = book.AddCellFormat(boxed);
  host::CellFormatSpec ruled;
  ruled.borders.right = 2;
  const int rule = book.AddCellFormat(ruled);
  host::SheetBuilder& sheet = book.AddSheet(u"Form");
  for (int c = 1; c <= 20; ++c) sheet.Text(1, c, u"見出し" + std::u16string(1, char16_t(u'A' + c - 1)), box);
  for (int r = 2; r <= 60; ++r)
    for (int c = 1; c <= 20; ++c) {
      if (c % 3 == 0)
        sheet.Text(r, c, u"品名", box);
      else
        sheet.Number(r, c, r * 100 + c, box);
    }
  if (fullHeightBorder)
    for (int r = 61; r <= 65535; ++r) sheet.Blank(r, 1, rule);
  return book.Build();
}

// Eight lines and two texts in a sheet whose drawing extent is the whole grid, 65536 x 256
// once prepared: column A is ruled on its right by its column format and row 1 below by its
// row format, so each is one line through the whole grid, and six short lines lie scattered.
// What the walks cost when almost every cell is empty.
std::unique_ptr<host::Workbook> EightLinesInTheWholeGrid() {
  host::WorkbookBuilder book;
  const auto ruled = [&book](host::BorderSpec borders) {
    host::CellFormatSpec format;
    format.borders = borders;
    return book.AddCellFormat(format);
  };
  host::SheetBuilder& sheet = book.AddSheet(u"Form");
  sheet.ColumnWidth(1, 1, 10 * 256, false, ruled({.right = 1}));
  sheet.RowHeight(1, 13.5, false, ruled({.bottom = 2}));
  sheet.Text(1, 1, u"表題").Number(2, 2, 42);
  sheet.Blank(3, 3, ruled({.bottom = 1})).Blank(400, 20, ruled({.right = 2})).Blank(9000, 100, ruled({.top = 1}));
  sheet.Blank(30000, 200, ruled({.left = 1})).Blank(50000, 7, ruled({.diagonal = 1, .diagonalDown = true}));
  sheet.Blank(60000, 60, ruled({.bottom = 5}));
  return book.Build();
}

struct Run {
  engine::WindowState window;
  settings::FineAdjustments fine;
  engine::QuietUi nullUi;
  RunContext run;
  explicit Run(UserInterface& ui) : run(window, fine, ui) {
    run.launchAutocad = false;
    run.state.scriptPath = "/dev/null";
  }
  void Open(std::unique_ptr<host::Workbook> book) {
    run.state.excelApplication = std::make_unique<HostApplication>();
    run.state.workbook = std::move(book);
    run.state.worksheet = &run.state.workbook->Worksheets("Form");
  }
};

void WholeRun(benchmark::State& state, bool fullHeight, bool eightLines = false) {
  engine::QuietUi ui;
  long allocationsPerRun = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Run r(ui);
    r.Open(eightLines ? EightLinesInTheWholeGrid() : TypicalForm(fullHeight));
    const long before = allocations.load();
    state.ResumeTiming();
    PrepareOpenedSheet(r.run);
    CaptureDrawingSettings(r.run);
    MeasureGrid(r.run);
    WriteScriptPreamble(r.run);
    DrawHorizontalRules(r.run);
    DrawVerticalRules(r.run);
    DrawDiagonalRules(r.run);
    WriteCellTexts(r.run);
    FinishAndLaunch(r.run);
    state.PauseTiming();
    allocationsPerRun = allocations.load() - before;
    if (r.run.state.lastRow != (fullHeight || eightLines ? 65536 : 61) ||
        (eightLines && r.run.state.lastColumn != 256)) {
      state.SkipWithError("unexpected extent");
    }
    state.ResumeTiming();
  }
  state.counters["allocations"] = static_cast<double>(allocationsPerRun);
}

void BM_WholeRunTypicalForm(benchmark::State& state) { WholeRun(state, false); }
void BM_WholeRunFullHeight(benchmark::State& state) { WholeRun(state, true); }
void BM_WholeRunEightLinesInTheWholeGrid(benchmark::State& state) { WholeRun(state, false, true); }

// The preparation alone: the reshaping, the four scans and the progress.
void Preparation(benchmark::State& state, bool fullHeight) {
  engine::QuietUi ui;
  long allocationsPerRun = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Run r(ui);
    r.Open(TypicalForm(fullHeight));
    const long before = allocations.load();
    state.ResumeTiming();
    PrepareOpenedSheet(r.run);
    state.PauseTiming();
    allocationsPerRun = allocations.load() - before;
    state.ResumeTiming();
  }
  state.counters["allocations"] = static_cast<double>(allocationsPerRun);
}

void BM_PreparationTypicalForm(benchmark::State& state) { Preparation(state, false); }
void BM_PreparationFullHeight(benchmark::State& state) { Preparation(state, true); }

// The grid of the full-height extent: 65536 rows.
void BM_MeasureGridFullHeight(benchmark::State& state) {
  engine::QuietUi ui;
  Run r(ui);
  r.Open(TypicalForm(true));
  PrepareOpenedSheet(r.run);
  for (auto _ : state) {
    MeasureGrid(r.run);
    benchmark::DoNotOptimize(r.run.grid.rowBottoms.back());
  }
}

// The early-stopped row scan of an empty sheet leaves 16 values of the sweep, each shown
// 10,001 times: what that costs with the command line's user interfaces.
void Sweep(benchmark::State& state, UserInterface& ui) {
  for (auto _ : state) {
    state.PauseTiming();
    host::WorkbookBuilder book;
    book.AddSheet(u"Form");
    Run r(ui);
    r.Open(book.Build());
    if (auto* recording = dynamic_cast<testing_support::RecordingUi*>(&ui)) recording->progress.clear();
    state.ResumeTiming();
    PrepareOpenedSheet(r.run);
  }
}

void BM_EmptySheetSweepNullUi(benchmark::State& state) {
  engine::QuietUi ui;
  Sweep(state, ui);
}
void BM_EmptySheetSweepRecordingUi(benchmark::State& state) {
  testing_support::RecordingUi ui;
  Sweep(state, ui);
  state.counters["entries"] = static_cast<double>(ui.progress.size());
}
void BM_EmptySheetSweepStderrUiOnATerminal(benchmark::State& state) {
  std::ostringstream sink;
  cli::StderrUi ui(sink, true);
  Sweep(state, ui);
}

// The whole conversion of a bordered table whose every cell holds a value (texts, formatted
// numbers, rich texts), written by python3-xlwt, script only: from opening the workbook to
// the closed script. Counters: time and heap allocations per cell.
const std::filesystem::path& TableWorkbook(int rows) {
  static std::map<int, std::filesystem::path> made;
  std::filesystem::path& path = made[rows];
  if (path.empty()) {
    path = std::filesystem::temp_directory_path() /
           ("gridwright-engine-bench-" + std::to_string(::getpid()) + "-" + std::to_string(rows) + ".xls");
    const std::string command = std::string("/usr/bin/python3 ") + GRIDWRIGHT_BENCH_TABLE_SCRIPT + " '" +
                                path.string() + "' " + std::to_string(rows) + " 40";
    if (std::system(command.c_str()) != 0) std::abort();
  }
  return path;
}

void WholeConversionOfTable(benchmark::State& state) {
  const auto rows = static_cast<int>(state.range(0));
  const std::filesystem::path& book = TableWorkbook(rows);
  const std::filesystem::path script = book.string() + ".scr";
  long allocationsPerRun = 0;
  for (auto _ : state) {
    WindowState window;
    window.TextA = book.string();
    window.Label1 = " " + book.filename().string();
    window.List1Items = {"一覧"};
    window.List1ListIndex = 0;
    settings::FineAdjustments fine;
    engine::QuietUi ui;
    RunContext run(window, fine, ui);
    run.state.scriptPath = script.string();
    run.launchAutocad = false;
    const long before = allocations.load();
    if (RunConversion(run).outcome != RunOutcome::Completed) state.SkipWithError("conversion failed");
    allocationsPerRun = allocations.load() - before;
  }
  const double cells = static_cast<double>(rows) * 40;
  state.counters["per_cell"] =
      benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_cell"] = static_cast<double>(allocationsPerRun) / cells;
  std::filesystem::remove(script);
}

BENCHMARK(WholeConversionOfTable)->Arg(3000)->Arg(64000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_WholeRunTypicalForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRunFullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRunEightLinesInTheWholeGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparationTypicalForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparationFullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureGridFullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptySheetSweepNullUi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptySheetSweepRecordingUi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptySheetSweepStderrUiOnATerminal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwright::engine

BENCHMARK_MAIN();
