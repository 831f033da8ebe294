#include "engine/lines/line_progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/progress.h"

namespace gridwright::engine {
namespace {

// Below this many cells (or with steps this large) the cells passed over are added one by
// one: every value of the walk is then met as it was.
constexpr std::int64_t kFewCells = 64;

void ShowValue(RunContext& run, LineStageProgress& progress, int n) {
  if (n != progress.shownValue) {
    ShowProgressValue(run, n);
    progress.shownValue = n;
  } else {
    // The same value again: the window's texts already say it, so only the display is told.
    run.ui.ShowProgress(n, run.window.Label100);
  }
}

void AddCells(RunContext& run, LineStageProgress& progress, std::int16_t count) {
  run.state.progressPercent += count * progress.lineStageIncrement;
  const double percent = run.state.progressPercent;
  // Less than half a unit from the value shown, the rounding can only give that value again.
  const bool nearShown = percent > progress.shownValue - 0.5 && percent < progress.shownValue + 0.5;
  ShowValue(run, progress, nearShown ? progress.shownValue : RoundHalfToEven(percent));
  run.ui.ProcessPendingEvents();
}

}  // namespace

double LineStageIncrement(const ConversionState& state) {
  const std::int32_t cells = state.lastRow * state.lastColumn;
  return (100.0 / 6.0) / static_cast<double>(cells);
}

// Inside one binade [2^(e-1), 2^e) every sum lies on the same grid of ulp = 2^(e-53), so each
// addition whose exact sum stays below 2^e adds the same rounded step; many of them are one
// multiplication. A step that is exactly half a grid unit away from two grid points rounds
// by the parity of the sum, so those are added one by one.
double AddedOneByOne(double percent, double increment, std::int64_t count) {
  while (count > 0) {
    if (!(percent > 0) || !(increment > 0) || !std::isfinite(percent) || !std::isfinite(increment)) {
      percent += increment;
      --count;
      continue;
    }
    int exponent = 0;
    std::frexp(percent, &exponent);
    const double limit = std::ldexp(1.0, exponent);
    const double unit = std::ldexp(1.0, exponent - 53);
    const double units = increment / unit;  // exact: unit is a power of two
    const double step = (percent + increment) - percent;
    if (step == 0) return percent;  // too small to change the sum, now and after
    std::int64_t steps = 0;
    if (units - std::floor(units) != 0.5 && increment < limit) {
      const double room = (limit - percent) - increment;  // the additions whose sum stays below the limit
      if (room > 0) steps = static_cast<std::int64_t>(std::min(room / step, 9e15)) - 2;  // a margin for room's rounding
    }
    steps = std::min(steps, count);
    if (steps <= 1) {
      percent += increment;
      --count;
      continue;
    }
    percent += static_cast<double>(steps) * step;  // exact: a whole number of grid units below the limit
    count -= steps;
  }
  return percent;
}

void FinishLineProgress(RunContext& run, LineStageProgress& progress) {
  const std::int64_t count = std::exchange(progress.passedOver, 0);
  if (count == 0) return;
  const double increment = progress.lineStageIncrement;
  if (count <= kFewCells || !(increment < 0.5)) {
    for (std::int64_t k = 0; k < count; ++k) AddCells(run, progress, 1);
    return;
  }
  // The first cell as the walk adds it, so that a stage that starts with cells passed over
  // shows its first value as it would.
  AddCells(run, progress, 1);
  run.state.progressPercent = AddedOneByOne(run.state.progressPercent, increment, count - 1);
  // Each step is under half a unit, so the walk would have shown every whole value between.
  const int last = RoundHalfToEven(run.state.progressPercent);
  for (int n = progress.shownValue + 1; n < last; ++n) ShowValue(run, progress, n);
  ShowValue(run, progress, last);
  run.ui.ProcessPendingEvents();
}

void AdvanceLineProgress(RunContext& run, LineStageProgress& progress, std::int16_t count) {
  FinishLineProgress(run, progress);
  AddCells(run, progress, count);
}

}  // namespace gridwright::engine
