// Which edge of a cell a line stage asks for, and the host's Borders index that answers it.
#pragma once

#include <cstdint>

#include "host/worksheet.h"

namespace gridwright::engine {

enum class BorderEdge : std::uint8_t {
  Bottom = 1,
  Right = 2,
  DiagonalDown = 3,  // top left to bottom right
  DiagonalUp = 4,    // bottom left to top right
};

constexpr std::int32_t BordersIndex(BorderEdge edge) {
  switch (edge) {
    case BorderEdge::Bottom:
      return host::kEdgeBottom;
    case BorderEdge::Right:
      return host::kEdgeRight;
    case BorderEdge::DiagonalDown:
      return host::kDiagonalDown;
    case BorderEdge::DiagonalUp:
      return host::kDiagonalUp;
  }
  return host::kEdgeBottom;
}

// LineStyle of an edge that has no line (xlLineStyleNone).
inline constexpr std::int32_t kLineStyleNone = -4142;

}  // namespace gridwright::engine
