// Shows the run's progressPercent in ProgressBar1 and Label100.
#pragma once

#include <string>

#include "engine/run_context.h"

namespace gridwright::engine {

// Rounds to the nearest whole number, halves to the even neighbour.
int RoundHalfToEven(double value);

// ProgressBar1 := n, Label100 := n followed by "% ", with n the rounded progressPercent.
void ShowProgressPercent(RunContext& run);

// The same for a given whole value (the sweep of the first phase).
void ShowProgressValue(RunContext& run, int value);

}  // namespace gridwright::engine
