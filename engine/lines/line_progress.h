// The progress step of the line stages: each stage moves progressPercent by one sixth of 100
// over the lastRow x lastColumn cells it walks.
#pragma once

#include <cstdint>

#include "engine/run_context.h"

namespace gridwright::engine {

// (100 / 6) / (lastRow x lastColumn), the product taken as an integer.
double LineStageIncrement(const ConversionState& state);

// The increment of the running stage, the value it showed last, and the cells passed over
// since the last visit.
struct LineStageProgress {
  explicit LineStageProgress(const ConversionState& state) : lineStageIncrement(LineStageIncrement(state)) {}
  double lineStageIncrement;
  int shownValue = -1;  // none yet
  std::int64_t passedOver = 0;
};

// Adds `count` finished cells, shows the rounded percentage in ProgressBar1 and Label100 and
// lets the window process its pending events. Cells passed over are counted first.
void AdvanceLineProgress(RunContext& run, LineStageProgress& progress, std::int16_t count);

// Counts `count` cells without borders that the walk steps over; they are added when the walk
// visits its next cell or ends (FinishLineProgress).
inline void PassOverCells(LineStageProgress& progress, std::int64_t count) {
  if (count > 0) progress.passedOver += count;
}

// Adds the cells passed over as the cell-by-cell walk adds them, one increment per cell (the
// sum is exactly the same), and shows each whole value it would have shown on the way.
void FinishLineProgress(RunContext& run, LineStageProgress& progress);

// `percent` + `increment` added `count` times, one addition after another: exactly that sum,
// in a few steps per power of two the sum passes instead of one per addition.
double AddedOneByOne(double percent, double increment, std::int64_t count);

}  // namespace gridwright::engine
