// The whole conversion of a bordered 3,000 x 40 table whose every cell holds a value, with
// only the script and with the DXF and picture writers beside it. The writers' cost is the
// difference to the script-only run; "replay" cases feed a recorded drawing to one writer
// alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/conversion_run.h"
#include "engine/run_context.h"
#include "export/dxf/dxf_drawing.h"
#include "export/picture/gui_application.h"
#include "export/picture/picture_drawing.h"
#include "export/picture/picture_painter.h"
#include <QImage>
#include "export/picture/recorded_drawing.h"
#include "settings/fine_adjustments.h"
#include "engine/quiet_user_interface.h"

namespace gridwright {
namespace {

namespace fs = std::filesystem;

const fs::path& WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("gridwright-export-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Made once per process with python3-xlwt.
fs::path MakeTable(const char* name, const char* variant) {
  const fs::path p = WorkDir() / name;
  const std::string command = std::string("/usr/bin/python3 ") + GRIDWRIGHT_BENCH_TABLE_SCRIPT + " '" + p.string() +
                              "' 3000 40 " + variant;
  if (std::system(command.c_str()) != 0) std::abort();
  return p;
}
const fs::path& TableWorkbook() {
  static const fs::path path = MakeTable("table.xls", "");
  return path;
}
// The same table with fills in alternating rows and the sheet's border styles.
const fs::path& StyledTableWorkbook() {
  static const fs::path path = MakeTable("styled.xls", "styled");
  return path;
}

bool Convert(const std::vector<engine::Drawing*>& extras, const fs::path& workbook = TableWorkbook()) {
  engine::WindowState window;
  window.TextA = workbook.string();
  window.Label1 = " table.xls";
  window.List1Items = {"一覧"};
  window.List1ListIndex = 0;
  settings::FineAdjustments fine;
  engine::QuietUi ui;
  engine::RunContext run(window, fine, ui);
  run.state.scriptPath = (WorkDir() / "scriptC.scr").string();
  run.launchAutocad = false;
  run.extraDrawings = extras;
  return engine::RunConversion(run).outcome == engine::RunOutcome::Completed;
}

enum Writers { kScriptOnly = 0, kDxf = 1, kPng = 2, kSvg = 4 };

void BM_ConvertTable(benchmark::State& state) {
  const int writers = static_cast<int>(state.range(0));
  picture::EnsureGuiApplication();
  TableWorkbook();
  for (auto _ : state) {
    dxf::DxfDrawing dxfWriter(WorkDir() / "table.dxf");
    picture::PictureOptions options;
    if (writers & kPng) options.pngPath = WorkDir() / "table.png";
    if (writers & kSvg) options.svgPath = WorkDir() / "table.svg";
    picture::PictureDrawing pictureWriter(options);
    std::vector<engine::Drawing*> extras;
    if (writers & kDxf) extras.push_back(&dxfWriter);
    if (writers & (kPng | kSvg)) extras.push_back(&pictureWriter);
    if (!Convert(extras)) state.SkipWithError("the conversion failed");
  }
}
BENCHMARK(BM_ConvertTable)
    ->ArgName("writers")  // 0 script only, 1 + DXF, 2 + PNG, 3 + DXF and PNG, 4 + SVG
    ->Arg(kScriptOnly)->Arg(kDxf)->Arg(kPng)->Arg(kDxf | kPng)->Arg(kSvg)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

// The styled table with the script alone (0) and with the plain DXF beside it (1): the DXF's
// fills, border styles and runs placed one by one cost no more than the conversion itself.
void BM_ConvertStyledTable(benchmark::State& state) {
  picture::EnsureGuiApplication();
  StyledTableWorkbook();
  for (auto _ : state) {
    dxf::DxfOptions options{WorkDir() / "styled.dxf", dxf::DxfProfile::Plain, dxf::DxfStyleNames::Readers, true, "FILL",
                            picture::PictureLayoutMetrics};
    dxf::DxfDrawing dxfWriter(std::move(options));
    std::vector<engine::Drawing*> extras;
    if (state.range(0) == 1) extras.push_back(&dxfWriter);
    if (!Convert(extras, StyledTableWorkbook())) state.SkipWithError("the conversion failed");
  }
}
BENCHMARK(BM_ConvertStyledTable)->ArgName("plainDxf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The drawing of one run, recorded once.
const picture::RecordedDrawing& RecordedTable() {
  static picture::PictureDrawing recorder({});
  static const bool done = [] {
    std::vector<engine::Drawing*> extras{&recorder};
    return Convert(extras);
  }();
  (void)done;
  return recorder.recorded();
}

void Replay(const picture::RecordedDrawing& d, engine::Drawing& out) {
  out.Begin(d.preamble);
  int layer = -1;
  std::size_t text = 0;
  // Lines come before the texts in a run, each group in order.
  for (const auto& l : d.lines) {
    if (l.layer != layer) out.SwitchLayer(d.layers[static_cast<std::size_t>(layer = l.layer)]);
    out.Line(l.x1, l.y1, l.x2, l.y2);
  }
  for (; text < d.texts.size(); ++text) {
    const auto& t = d.texts[text];
    if (t.layer != layer) out.SwitchLayer(d.layers[static_cast<std::size_t>(layer = t.layer)]);
    if (t.multiline)
      out.Text(engine::MultilineText{t.x, t.y, t.justification, t.angle, t.style, t.height, t.lineSpacingFactor, t.width, t.text});
    else
      out.Text(engine::SingleLineText{t.style, t.justification, t.x, t.y, t.height, t.angle, t.text});
  }
  out.End();
}

void BM_ReplayDxf(benchmark::State& state) {
  picture::EnsureGuiApplication();
  const auto& d = RecordedTable();
  for (auto _ : state) {
    dxf::DxfDrawing writer(WorkDir() / "replay.dxf");
    Replay(d, writer);
  }
  state.counters["entities"] = static_cast<double>(d.lines.size() + d.texts.size());
  state.counters["bytes"] = static_cast<double>(fs::file_size(WorkDir() / "replay.dxf"));
}
BENCHMARK(BM_ReplayDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReplayPng(benchmark::State& state) {
  picture::EnsureGuiApplication();
  const auto& d = RecordedTable();
  for (auto _ : state) {
    picture::PictureDrawing writer({{}, WorkDir() / "replay.png", 1600});
    Replay(d, writer);
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(WorkDir() / "replay.png"));
}
BENCHMARK(BM_ReplayPng)->Unit(benchmark::kMillisecond)->Iterations(3);

// Painting alone, without encoding the file.
void BM_PaintImage(benchmark::State& state) {
  picture::EnsureGuiApplication();
  const auto& d = RecordedTable();
  for (auto _ : state) benchmark::DoNotOptimize(picture::RenderImage(d, 1600));
}
BENCHMARK(BM_PaintImage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace gridwright

BENCHMARK_MAIN();
