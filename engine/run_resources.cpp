/*
 * Lets go of the host objects and the outputs; a repeated call finds them empty and does no harm.
 */
#include "engine/run_resources.h"

namespace gridwright::engine {

void QuitAndReleaseHost(RunContext& run) {
  ConversionState& state = run.state;
  if (state.excelApplication) {
    state.excelApplication->displayAlerts = false;
    state.excelApplication->Quit();
  }
  // Points into the workbook, so it is cleared first.
  state.worksheet = nullptr;
  state.workbook.reset();
  state.excelApplication.reset();
}

void CloseAllFiles(RunContext& run) {
  run.state.scriptFileNumber = nullptr;
  run.state.openOutputs.reset();
}

}  // namespace gridwright::engine
