// The conversion stages, called by the run in this fixed order. Each works only on the run's
// context.
#pragma once

#include "engine/run_context.h"

namespace gridwright::engine {

void OpenAndPrepareSheet(RunContext& run);     // may set abortFlag
void CaptureDrawingSettings(RunContext& run);
void MeasureGrid(RunContext& run);
void WriteScriptPreamble(RunContext& run);     // opens the script
void DrawCellFills(RunContext& run);           // only for drawings that show fills
void DrawHorizontalRules(RunContext& run);
void DrawVerticalRules(RunContext& run);
void DrawDiagonalRules(RunContext& run);
void WriteCellTexts(RunContext& run);          // writes the last line and closes the script
void FinishAndLaunch(RunContext& run);

}  // namespace gridwright::engine
