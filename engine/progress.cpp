/*
 * Rounds the running percentage and shows it in both the window state and the user interface.
 */
#include "engine/progress.h"

#include <cmath>

namespace gridwright::engine {

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

void ShowProgressValue(RunContext& run, int value) {
  run.window.ProgressBar1 = value;
  run.window.Label100 = std::to_string(value) + "% ";
  run.ui.ShowProgress(value, run.window.Label100);
}

void ShowProgressPercent(RunContext& run) { ShowProgressValue(run, RoundHalfToEven(run.state.progressPercent)); }

}  // namespace gridwright::engine
