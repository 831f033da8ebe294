// The three border-line stages on a prepared sheet read through the host model: a drawing
// extent of the full sheet height x 40 columns with every edge bordered, the same extent as a
// sparse form, and a bordered 3,000 x 40 table. The drawing only counts its commands, so what
// is measured is the walks and their host calls; one variant writes the real script as well.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/drawing.h"
#include "engine/run_context.h"
#include "engine/script_writer.h"
#include "engine/stages.h"
#include "host/model/workbook_builder.h"
#include "settings/fine_adjustments.h"
#include "engine/quiet_user_interface.h"

namespace gridwright::engine {
namespace {

class CountingDrawing : public Drawing {
 public:
  void Begin(const DrawingPreamble&) override {}
  void SwitchLayer(std::string_view) override { ++layerSwitches; }
  void Line(float, float, float, float) override { ++lines; }
  void Text(const MultilineText&) override {}
  void Text(const SingleLineText&) override {}
  void End() override {}
  long layerSwitches = 0;
  long lines = 0;
};

enum class Pattern {
  Dense,   // every cell stored, a thin border on every edge
  Sparse,  // every third row stored, every other cell in it: ruled below and right, some numbers
};

// A workbook whose stored rows 1 ... rows and columns 1 ... columns follow `pattern`, its sheet
// reshaped as for a run: the margin row and column come first, so the drawing extent is
// (rows + 1) x (columns + 1). The sparse pattern leaves most edges to the shared-edge look-up
// of the neighbour, and most cells unstored or behind gaps in their row.
struct BorderedSheet {
  BorderedSheet(int rows, int columns, Pattern pattern = Pattern::Dense) {
    host::WorkbookBuilder builder;
    host::CellFormatSpec bordered;
    bordered.borders = {1, 1, 1, 1};
    if (pattern == Pattern::Sparse) bordered.borders = {.right = 1, .bottom = 1};
    const int format = builder.AddCellFormat(bordered);
    host::SheetBuilder& sheet = builder.AddSheet(u"表");
    for (int r = 1; r <= rows; ++r) {
      if (pattern == Pattern::Sparse && r % 3 != 1 && r != rows) continue;
      for (int c = 1; c <= columns; ++c) {
        if (pattern == Pattern::Dense) {
          sheet.Blank(r, c, format);
        } else if (c % 2 == 1) {
          if (c % 5 == 0) {
            sheet.Number(r, c, r, format);
          } else {
            sheet.Blank(r, c, format);
          }
        }
      }
    }
    book = builder.Build();
    worksheet = &book->Worksheets("表");
    worksheet->DeleteColumns(host::kMaxColumns, host::kMaxColumns);
    worksheet->DeleteRows(host::kMaxRows, host::kMaxRows);
    worksheet->InsertRows(1, 1);
    worksheet->SetRowHeight(1, 0);
    worksheet->InsertColumns(1, 1);
    worksheet->SetColumnWidth(1, 0);
    lastRow = rows + 1;
    lastColumn = columns + 1;
  }

  std::unique_ptr<host::Workbook> book;
  host::Worksheet* worksheet = nullptr;
  std::int32_t lastRow = 0;
  std::int32_t lastColumn = 0;
};

struct StageRun {
  explicit StageRun(const BorderedSheet& sheet) : run(window, fine, ui) {
    run.state.worksheet = sheet.worksheet;
    run.state.scriptFileNumber = &drawing;
    run.state.lastRow = sheet.lastRow;
    run.state.lastColumn = sheet.lastColumn;
    run.drawing.lineLayer = run.drawing.alternateLineLayer = "罫線";
    run.drawing.borderStyleOnLineLayer.fill(-1);
    run.grid.rowBottoms.assign(static_cast<std::size_t>(sheet.lastRow) + 1, 0.0f);
    run.grid.columnRights.assign(static_cast<std::size_t>(sheet.lastColumn) + 1, 0.0f);
    for (std::int32_t r = 1; r <= sheet.lastRow; ++r) {
      run.grid.rowBottoms[r] = run.grid.rowBottoms[r - 1] + static_cast<float>(sheet.worksheet->RowHeight(r));
    }
    for (std::int32_t c = 1; c <= sheet.lastColumn; ++c) {
      run.grid.columnRights[c] =
          run.grid.columnRights[c - 1] + static_cast<float>(fine.columnWidthFactor * sheet.worksheet->ColumnWidth(c));
    }
  }
  WindowState window;
  settings::FineAdjustments fine;
  engine::QuietUi ui;
  CountingDrawing drawing;
  RunContext run;
};

const BorderedSheet& FullHeight() {
  static const BorderedSheet sheet(host::kMaxRows - 1, 39);
  return sheet;
}

const BorderedSheet& SparseFullHeight() {
  static const BorderedSheet sheet(host::kMaxRows - 1, 39, Pattern::Sparse);
  return sheet;
}

const BorderedSheet& Table() {
  static const BorderedSheet sheet(3000, 39);
  return sheet;
}

using Stage = void (*)(RunContext&);

void Report(benchmark::State& state, const BorderedSheet& sheet, int stages, const StageRun& last) {
  const double visits = static_cast<double>(sheet.lastRow) * sheet.lastColumn * stages;
  state.counters["visits"] = visits;
  state.counters["lines"] = static_cast<double>(last.drawing.lines);
  state.counters["per_visit"] =
      benchmark::Counter(visits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunStages(benchmark::State& state, const BorderedSheet& sheet, std::initializer_list<Stage> stages) {
  std::unique_ptr<StageRun> last;
  for (auto _ : state) {
    state.PauseTiming();
    last = std::make_unique<StageRun>(sheet);
    state.ResumeTiming();
    for (Stage stage : stages) stage(last->run);
    benchmark::DoNotOptimize(last->run.state.progressPercent);
  }
  Report(state, sheet, static_cast<int>(stages.size()), *last);
}

// The same walk with the script written to a file as in a run.
void BM_AllThreeStagesWithScript_FullHeight(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "gridwright-lines-bench.scr";
  std::unique_ptr<StageRun> last;
  std::unique_ptr<ScriptWriter> script;
  for (auto _ : state) {
    state.PauseTiming();
    last = std::make_unique<StageRun>(FullHeight());
    script = std::make_unique<ScriptWriter>(path);
    last->run.state.scriptFileNumber = script.get();
    state.ResumeTiming();
    DrawHorizontalRules(last->run);
    DrawVerticalRules(last->run);
    DrawDiagonalRules(last->run);
    script->End();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  script.reset();
  std::filesystem::remove(path);
  Report(state, FullHeight(), 3, *last);
  state.counters.erase("lines");  // the script writer does not count
}

void BM_AllThreeStages_FullHeight(benchmark::State& state) {
  RunStages(state, FullHeight(), {DrawHorizontalRules, DrawVerticalRules, DrawDiagonalRules});
}
void BM_HorizontalRules_FullHeight(benchmark::State& state) { RunStages(state, FullHeight(), {DrawHorizontalRules}); }
void BM_VerticalRules_FullHeight(benchmark::State& state) { RunStages(state, FullHeight(), {DrawVerticalRules}); }
void BM_DiagonalRules_FullHeight(benchmark::State& state) { RunStages(state, FullHeight(), {DrawDiagonalRules}); }
void BM_AllThreeStages_SparseFullHeight(benchmark::State& state) {
  RunStages(state, SparseFullHeight(), {DrawHorizontalRules, DrawVerticalRules, DrawDiagonalRules});
}
void BM_AllThreeStages_Table3000(benchmark::State& state) {
  RunStages(state, Table(), {DrawHorizontalRules, DrawVerticalRules, DrawDiagonalRules});
}

// The host reads the three stages need per cell, made row by row without any stage: what the
// walks cost beyond this is their own.
void BM_HostReadsAlone_FullHeight(benchmark::State& state) {
  const BorderedSheet& sheet = FullHeight();
  const host::Worksheet& ws = *sheet.worksheet;
  for (auto _ : state) {
    long sum = 0;
    for (std::int32_t r = 1; r <= sheet.lastRow; ++r) {
      for (std::int32_t c = 1; c <= sheet.lastColumn; ++c) {
        sum += ws.MergeCells(r, c) + ws.BorderLineStyle(r, c, host::kEdgeBottom) +
               ws.BorderWeight(r, c, host::kEdgeBottom);
        sum += ws.MergeCells(r, c) + ws.BorderLineStyle(r, c, host::kEdgeRight) + ws.HorizontalAlignment(r, c + 1) +
               host::ValueEqualsEmptyText(ws.Value(r, c + 1)) + ws.BorderWeight(r, c, host::kEdgeRight);
        sum += ws.BorderLineStyle(r, c, host::kDiagonalDown) + ws.BorderLineStyle(r, c, host::kDiagonalUp);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  const double reads = static_cast<double>(sheet.lastRow) * sheet.lastColumn * 10;
  state.counters["reads"] = reads;
  state.counters["per_read"] =
      benchmark::Counter(reads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_AllThreeStages_FullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostReadsAlone_FullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllThreeStagesWithScript_FullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorizontalRules_FullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerticalRules_FullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagonalRules_FullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllThreeStages_SparseFullHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllThreeStages_Table3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwright::engine

BENCHMARK_MAIN();
