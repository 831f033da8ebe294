#include "engine/lines/line_progress.h"

#include "engine/progress.h"

namespace gridwright::engine {

double LineStageIncrement(const ConversionState& state) {
  const std::int32_t cells = state.lastRow * state.lastColumn;
  return (100.0 / 6.0) / static_cast<double>(cells);
}

void AdvanceLineProgress(RunContext& run, LineStageProgress& progress, std::int16_t count) {
  run.state.progressPercent += count * progress.lineStageIncrement;
  const double percent = run.state.progressPercent;
  // Less than half a unit from the value shown, the rounding can only give that value again.
  const bool nearShown = percent > progress.shownValue - 0.5 && percent < progress.shownValue + 0.5;
  const auto n = nearShown ? static_cast<std::int16_t>(progress.shownValue)
                           : static_cast<std::int16_t>(RoundHalfToEven(percent));
  if (n != progress.shownValue) {
    ShowProgressValue(run, n);
    progress.shownValue = n;
  } else {
    // The same value again: the window's texts already say it, so only the display is told.
    run.ui.ShowProgress(n, run.window.Label100);
  }
  run.ui.ProcessPendingEvents();
}

}  // namespace gridwright::engine
