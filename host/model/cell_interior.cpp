#include "host/model/cell_interior.h"

namespace gridwright::host::model {
namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

// A palette index as the host's colour number. The fill's automatic colours are the
// system's: 64 its window text (black), 65 its window background (white).
std::int32_t FillColorNumber(const std::array<std::uint32_t, 64>& palette, std::uint8_t index) {
  if (index == 65) return kWhite;
  if (index >= palette.size()) return 0;
  const std::uint32_t rgb = palette[index];
  return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

}  // namespace

int PatternForegroundShare(std::uint8_t pattern) {
  // The 8 x 8 cell of each pattern Excel paints: 1 solid; 2-4 the 50 %, 75 % and 25 % greys;
  // 5-10 the dark stripes, grid and trellis; 11-16 their light forms; 17 and 18 the 12.5 %
  // and 6.25 % greys.
  static constexpr int kShare[19] = {0, 64, 32, 48, 16, 32, 32, 32, 32, 48, 48, 16, 16, 16, 16, 28, 24, 8, 4};
  return pattern < 19 ? kShare[pattern] : 0;
}

CellInterior InteriorOfFill(const std::array<std::uint32_t, 64>& palette, const XfFill& fill) {
  if (fill.pattern == 0 || fill.pattern > 18) return {};
  const bool foreground = PatternForegroundShare(fill.pattern) * 2 >= 64;
  return {true, FillColorNumber(palette, foreground ? fill.foreIndex : fill.backIndex)};
}

void ResolveInteriors(Workbook& book) {
  for (Xf& xf : book.xfs) {
    if (xf.fill.pattern != 0) xf.interior = InteriorOfFill(book.palette, xf.fill);
  }
}

}  // namespace gridwright::host::model
