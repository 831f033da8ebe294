// Ends the host without saving, closes everything and starts AutoCAD with the script.
#include "engine/run_resources.h"
#include "engine/stages.h"
#include "platform/process_launch.h"

namespace gridwright::engine {

void FinishAndLaunch(RunContext& run) {
  QuitAndReleaseHost(run);
  CloseAllFiles(run);
  if (run.launchAutocad) platform::LaunchAutocad(run.state.autocadExePath, run.state.scriptPath);
}

}  // namespace gridwright::engine
