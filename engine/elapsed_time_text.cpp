/*
 * Rounds to whole tenths before printing, so that snprintf's own rounding never has to settle a
 * half.
 */
#include "engine/elapsed_time_text.h"

#include <cmath>
#include <cstdio>

namespace gridwright::engine {

std::string ElapsedTimeText(double seconds) {
  const double tenths = std::round(seconds * 10);
  char text[48];
  std::snprintf(text, sizeof text, "%.1f Sec", tenths / 10);
  return text;
}

}  // namespace gridwright::engine
