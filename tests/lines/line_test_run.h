// A run context for the line stages over a FakeSheet, with a drawing that records each command
// as the script line it stands for (without the line end).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/drawing.h"
#include "engine/run_context.h"
#include "engine/script_number_text.h"
#include "settings/fine_adjustments.h"
#include "tests/lines/fake_sheet.h"
#include "tests/support/recording_ui.h"

namespace gridwright::engine::testing {

class RecordingDrawing : public Drawing {
 public:
  void Begin(const DrawingPreamble&) override {}
  void SwitchLayer(std::string_view layer) override { lines.push_back("-LAYER S " + std::string(layer)); }
  void Line(float x1, float y1, float x2, float y2) override {
    lines.push_back("LINE " + ScriptNumberText(x1) + ",-" + ScriptNumberText(y1) + " " + ScriptNumberText(x2) + ",-" +
                    ScriptNumberText(y2));
  }
  // Each border line's stretches as "look lineStyle/weight to x,y", after its LINE.
  void Border(const BorderLine& line) override {
    Line(line.x1, line.y1, line.x2, line.y2);
    if (!recordLooks) return;
    for (const BorderStretch& s : line.stretches)
      lines.push_back("  look " + std::to_string(s.look.lineStyle) + "/" + std::to_string(s.look.weight) + " to " +
                      ScriptNumberText(s.x) + "," + ScriptNumberText(s.y));
  }
  bool WantsFills() const override { return wantsFills; }
  void Fill(const CellFill& f) override {
    lines.push_back("FILL " + ScriptNumberText(f.left) + "," + ScriptNumberText(f.top) + " " + ScriptNumberText(f.right) +
                    "," + ScriptNumberText(f.bottom) + " " + std::to_string(f.color));
  }
  void Text(const MultilineText&) override {}
  void Text(const SingleLineText&) override {}
  void End() override {}

  std::vector<std::string> lines;
  bool recordLooks = false;
  bool wantsFills = false;
};

// Every progress show, repeated values included.
inline std::size_t ProgressShows(const testing_support::RecordingUi& ui) {
  std::size_t shows = 0;
  for (const auto& entry : ui.progress) shows += entry.count;
  return shows;
}

// Row 1 and column 1 are the zero-size margin; every other row is 15 high and every other
// column 40 wide, so X[c] = 40 (c - 1) and Y[r] = 15 (r - 1).
struct LineTestRun {
  LineTestRun(std::int32_t lastRow, std::int32_t lastColumn) : run(window, fine, ui) {
    run.state.worksheet = &sheet;
    run.state.scriptFileNumber = &drawing;
    run.state.lastRow = lastRow;
    run.state.lastColumn = lastColumn;
    run.state.progressPercent = 100.0 / 6.0 * 2;
    run.drawing.lineLayer = "罫線";
    run.drawing.alternateLineLayer = "罫線";
    run.drawing.borderStyleOnLineLayer.fill(-1);
    run.grid.rowBottoms.assign(static_cast<std::size_t>(lastRow) + 1, 0.0f);
    run.grid.columnRights.assign(static_cast<std::size_t>(lastColumn) + 1, 0.0f);
    for (std::int32_t r = 2; r <= lastRow; ++r) run.grid.rowBottoms[r] = run.grid.rowBottoms[r - 1] + 15.0f;
    for (std::int32_t c = 2; c <= lastColumn; ++c) run.grid.columnRights[c] = run.grid.columnRights[c - 1] + 40.0f;
  }

  FakeSheet sheet;
  WindowState window;
  settings::FineAdjustments fine;
  testing_support::RecordingUi ui;
  RecordingDrawing drawing;
  RunContext run;
};

using Lines = std::vector<std::string>;

}  // namespace gridwright::engine::testing
