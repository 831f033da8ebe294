#include "engine/lines/write_border_line.h"

#include "engine/drawing.h"

namespace gridwright::engine {

void WriteBorderLine(RunContext& run, std::string_view layer, float x1, float y1, float x2, float y2) {
  Drawing& drawing = *run.state.scriptFileNumber;
  if (layer != run.state.currentLayer) {
    run.state.currentLayer.assign(layer);
    drawing.SwitchLayer(layer);
  }
  drawing.Line(x1, y1, x2, y2);
}

}  // namespace gridwright::engine
