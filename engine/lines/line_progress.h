// The progress step of the line stages: each stage moves progressPercent by one sixth of 100
// over the lastRow x lastColumn cells it walks.
#pragma once

#include <cstdint>

#include "engine/run_context.h"

namespace gridwright::engine {

// (100 / 6) / (lastRow x lastColumn), the product taken as an integer.
double LineStageIncrement(const ConversionState& state);

// The increment of the running stage and the value it showed last.
struct LineStageProgress {
  explicit LineStageProgress(const ConversionState& state) : lineStageIncrement(LineStageIncrement(state)) {}
  double lineStageIncrement;
  int shownValue = -1;  // none yet
};

// Adds `count` finished cells, shows the rounded percentage in ProgressBar1 and Label100 and
// lets the window process its pending events.
void AdvanceLineProgress(RunContext& run, LineStageProgress& progress, std::int16_t count);

}  // namespace gridwright::engine
