// A run context for the text stage over a TextTestSheet, with a drawing that keeps each text
// command as it was handed over and the recording user interface.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/drawing.h"
#include "engine/run_context.h"
#include "settings/fine_adjustments.h"
#include "tests/support/recording_ui.h"
#include "tests/text/text_test_sheet.h"

namespace gridwright::engine::testing {

class CommandRecorder : public Drawing {
 public:
  using Command = std::variant<std::string, MultilineText, SingleLineText>;  // a string: a layer switch or "end"

  void Begin(const DrawingPreamble&) override {}
  void SwitchLayer(std::string_view layer) override { commands.emplace_back("layer " + std::string(layer)); }
  void Line(float, float, float, float) override {}
  void Text(const MultilineText& text) override { commands.emplace_back(text); }
  void Text(const SingleLineText& text) override { commands.emplace_back(text); }
  void End() override { commands.emplace_back(std::string("end")); }

  std::vector<MultilineText> Multiline() const {
    std::vector<MultilineText> out;
    for (const Command& c : commands)
      if (const auto* t = std::get_if<MultilineText>(&c)) out.push_back(*t);
    return out;
  }
  std::vector<SingleLineText> SingleLine() const {
    std::vector<SingleLineText> out;
    for (const Command& c : commands)
      if (const auto* t = std::get_if<SingleLineText>(&c)) out.push_back(*t);
    return out;
  }
  // The texts of all text commands, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Command& c : commands) {
      if (const auto* m = std::get_if<MultilineText>(&c)) out.push_back(m->text);
      if (const auto* s = std::get_if<SingleLineText>(&c)) out.push_back(s->text);
    }
    return out;
  }

  std::vector<Command> commands;
};

// Row 1 and column 1 are the zero-size margin; rows 2 ... lastRow are `rowHeight` high and
// columns 2 ... lastColumn `columnWidth` wide unless set otherwise.
struct TextTestRun {
  TextTestRun(std::int32_t lastRow, std::int32_t lastColumn, float rowHeight = 15, float columnWidth = 40)
      : run(window, fine, ui) {
    run.state.worksheet = &sheet;
    run.state.scriptFileNumber = &drawing;
    run.state.lastRow = run.state.lastTextRow = lastRow;
    run.state.lastColumn = run.state.lastTextColumn = lastColumn;
    run.state.progressPercent = 100.0 / 6.0 * 5;
    run.drawing.textLayer = "文字";
    run.drawing.horizontalTextStyle = "Standard";
    run.drawing.verticalTextStyle = "@Standard";
    run.drawing.mtextOnly = true;
    run.drawing.textJustifyCodes = {"", "TL", "TC", "TR", "ML", "MC", "MR", "既定値", "C", "R"};
    run.drawing.mtextAttachCodes = {"", "TL", "TC", "TR", "ML", "MC", "MR", "BL", "BC", "BR"};
    run.grid.rowHeights.assign(static_cast<std::size_t>(lastRow) + 2, rowHeight);
    run.grid.columnWidths.assign(static_cast<std::size_t>(lastColumn) + 1, columnWidth);
    run.grid.rowHeights[0] = run.grid.rowHeights[1] = run.grid.rowHeights.back() = 0;
    run.grid.columnWidths[0] = run.grid.columnWidths[1] = 0;
    Remeasure();
  }

  // Rebuilds the cumulative arrays after a test changed a height or width.
  void Remeasure() {
    run.grid.rowBottoms.assign(static_cast<std::size_t>(run.state.lastRow) + 1, 0.0f);
    run.grid.columnRights.assign(static_cast<std::size_t>(run.state.lastColumn) + 1, 0.0f);
    for (std::size_t i = 1; i < run.grid.rowBottoms.size(); ++i)
      run.grid.rowBottoms[i] = run.grid.rowBottoms[i - 1] + run.grid.rowHeights[i];
    for (std::size_t j = 1; j < run.grid.columnRights.size(); ++j)
      run.grid.columnRights[j] = run.grid.columnRights[j - 1] + run.grid.columnWidths[j];
  }

  TextTestSheet sheet;
  CommandRecorder drawing;
  testing_support::RecordingUi ui;
  WindowState window;
  settings::FineAdjustments fine;
  RunContext run;
};

}  // namespace gridwright::engine::testing
