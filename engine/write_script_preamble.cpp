// Opens the script (and the run's other drawings) and writes the layers, styles and zoom window.
#include <memory>

#include "engine/drawing_fan_out.h"
#include "engine/run_resources.h"
#include "engine/script_writer.h"
#include "engine/stages.h"

namespace gridwright::engine {

void WriteScriptPreamble(RunContext& run) {
  CloseAllFiles(run);
  std::unique_ptr<Drawing> script;
  if (run.writeScript) {
    // The workbook is never the script's target, whatever name or link leads to it.
    platform::OutputFileOptions output;
    output.inputs = {run.window.TextA};
    output.followSymlink = run.followScriptLink;
    auto writer = std::make_unique<ScriptWriter>(run.state.scriptPath, output, run.scriptForm);
    if (run.drawing.look == DrawingLook::Sheet && !run.scriptFillLayer.empty()) writer->DrawFillsOn(run.scriptFillLayer);
    script = std::move(writer);
  }
  run.state.openOutputs = std::make_unique<DrawingFanOut>(std::move(script), run.extraDrawings);
  run.state.scriptFileNumber = run.state.openOutputs.get();

  const DrawingSettings& drawing = run.drawing;
  DrawingPreamble preamble;
  preamble.textLayer = drawing.textLayer;
  preamble.lineLayer = drawing.lineLayer;
  preamble.alternateLineLayer = drawing.alternateLineLayer;
  preamble.scale = drawing.drawingScale;
  preamble.horizontalTextStyle = drawing.horizontalTextStyle;
  preamble.verticalTextStyle = drawing.verticalTextStyle;
  preamble.font = run.window.Combo1;
  preamble.width = drawing.drawingScale * run.grid.columnRights[run.state.lastColumn];
  preamble.height = drawing.drawingScale * run.grid.rowBottoms[run.state.lastRow];
  run.state.scriptFileNumber->Begin(preamble);
}

}  // namespace gridwright::engine
