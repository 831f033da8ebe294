// The whole conversion of the bordered 3,000 x 40 table (bench/export/make_table.py), script
// only, in the classic drawing and in the sheet look. The sheet look may cost at most 1.5
// times the classic drawing: compare the two cases' times.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/conversion_run.h"
#include "engine/run_context.h"
#include "fonts/freetype_text_measure.h"
#include "settings/fine_adjustments.h"
#include "engine/quiet_user_interface.h"

namespace gridwright {
namespace {

namespace fs = std::filesystem;

const fs::path& WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("gridwright-look-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Made once per process with python3-xlwt.
const fs::path& TableWorkbook() {
  static const fs::path path = [] {
    const fs::path p = WorkDir() / "table.xls";
    const std::string command = std::string("/usr/bin/python3 ") + GRIDWRIGHT_BENCH_TABLE_SCRIPT + " '" +
                                p.string() + "' 3000 40";
    if (std::system(command.c_str()) != 0) std::abort();
    return p;
  }();
  return path;
}

void BM_ConvertTableInLook(benchmark::State& state) {
  const auto look = state.range(0) == 0 ? engine::DrawingLook::Classic : engine::DrawingLook::Sheet;
  TableWorkbook();
  for (auto _ : state) {
    engine::WindowState window;
    window.TextA = TableWorkbook().string();
    window.Label1 = " table.xls";
    window.List1Items = {"一覧"};
    window.List1ListIndex = 0;
    window.look = look;
    settings::FineAdjustments fine;
    engine::QuietUi ui;
    engine::RunContext run(window, fine, ui);
    run.state.scriptPath = (WorkDir() / "scriptC.scr").string();
    run.launchAutocad = false;
    const std::unique_ptr<engine::TextMeasure> measure = fonts::MeasureForLook(look);
    run.textMeasure = measure.get();
    if (engine::RunConversion(run).outcome != engine::RunOutcome::Completed) state.SkipWithError("the conversion failed");
  }
}
BENCHMARK(BM_ConvertTableInLook)->ArgName("sheet")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace gridwright

BENCHMARK_MAIN();
