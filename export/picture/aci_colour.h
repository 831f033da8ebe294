// The colours of the CAD colour index, as a CAD program shows them on a white sheet.
#pragma once

#include <cstdint>

namespace gridwright::picture {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// Index 1 ... 255; 7 (white on a dark screen) is black on paper, as are 0 (by block),
// 256 (by layer) and anything out of range.
Rgb AciColour(int index);

}  // namespace gridwright::picture
