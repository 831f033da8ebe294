// The elapsed time of a run as the window shows it.
#pragma once

#include <string>

namespace gridwright::engine {

// "0.0 Sec": one decimal, halves rounded away from zero (12.25 gives "12.3 Sec").
std::string ElapsedTimeText(double seconds);

}  // namespace gridwright::engine
