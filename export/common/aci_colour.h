// The colours of the CAD colour index, as a CAD program shows them on a white sheet.
#pragma once

#include <cstdint>

namespace gridwright::exporting {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// Index 1 ... 255; 7 (white on a dark screen) is black on paper, as are 0 (by block),
// 256 (by layer) and anything out of range.
Rgb AciColour(int index);

// The index 1 ... 255 whose colour is nearest to `rgb` (7 for black, as CAD programs draw
// black on paper).
int NearestAci(const Rgb& rgb);

}  // namespace gridwright::exporting
