/*
 * Sends a line to the run's drawing and switches the layer only on a change. The overload for one
 * look wraps it in a single stretch and calls the other.
 */
#include "engine/lines/write_border_line.h"

namespace gridwright::engine {

void WriteBorderLine(RunContext& run, std::string_view layer, float x1, float y1, float x2, float y2,
                     std::span<const BorderStretch> stretches) {
  Drawing& drawing = *run.state.scriptFileNumber;
  if (layer != run.state.currentLayer) {
    run.state.currentLayer.assign(layer);
    drawing.SwitchLayer(layer);
  }
  drawing.Border({x1, y1, x2, y2, stretches});
}

void WriteBorderLine(RunContext& run, std::string_view layer, BorderLook look, float x1, float y1, float x2,
                     float y2) {
  // A single stretch ending at the line's own end covers all of it.
  const BorderStretch whole{look, x2, y2};
  WriteBorderLine(run, layer, x1, y1, x2, y2, std::span<const BorderStretch>(&whole, 1));
}

}  // namespace gridwright::engine
