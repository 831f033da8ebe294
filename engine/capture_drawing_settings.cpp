// Copies the window's drawing choices into DrawingSettings, with the fixed tables.
#include "engine/stages.h"

namespace gridwright::engine {

void CaptureDrawingSettings(RunContext& run) {
  const WindowState& window = run.window;
  DrawingSettings& drawing = run.drawing;
  drawing.textLayer = window.GASO_T;
  drawing.lineLayer = window.GASO_K;
  drawing.alternateLineLayer = window.GASO_K;
  drawing.horizontalTextStyle = window.T_YOKO;
  drawing.verticalTextStyle = window.T_TATE;
  drawing.mtextOnly = window.Option1Multiline;
  // Index 1 ... 9: top left, top centre, ... bottom right. Single-line text's bottom row names
  // the base-line justifications, "既定値" being the command's default (left).
  drawing.textJustifyCodes = {"", "TL", "TC", "TR", "ML", "MC", "MR", "既定値", "C", "R"};
  drawing.mtextAttachCodes = {"", "TL", "TC", "TR", "ML", "MC", "MR", "BL", "BC", "BR"};
  drawing.borderStyleOnLineLayer.fill(-1);
  drawing.borderStyleOnLineLayer[0] = 0;  // no selector 0
  drawing.superSubscriptEnabled = true;
  drawing.drawingScale = 1.0f;
  drawing.look = window.look;
}

}  // namespace gridwright::engine
