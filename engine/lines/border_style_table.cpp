/*
 * Searches the style table for an exact pair; (1, 2) sits at index 5 and gives row 6.
 */
#include "engine/lines/border_style_table.h"

namespace gridwright::engine {

int BorderStyleRow(std::int32_t lineStyle, std::int32_t weight) {
  for (std::size_t k = 0; k < kBorderStyleTable.size(); ++k) {
    if (kBorderStyleTable[k].lineStyle == lineStyle && kBorderStyleTable[k].weight == weight) {
      return static_cast<int>(k) + 1;
    }
  }
  return 0;
}

}  // namespace gridwright::engine
