// The colours of AutoCAD's colour index (ACI), as a CAD program shows them on a white sheet,
// and the index nearest to any colour. The script's colour codes, the DXF and the pictures
// all use this one table.
#pragma once

#include <cstdint>

namespace gridwright::engine {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// Index 1 ... 255; 7 (white on a dark screen) is black on paper, as are 0 (by block),
// 256 (by layer) and anything out of range.
Rgb AciColour(int index);

// The index 1 ... 255 whose colour is nearest to `colour`: the smallest CIE76 colour
// difference (Euclidean distance in CIELAB under D65), which ranks colours as the eye does
// far better than a distance in RGB (dark blues and greens, yellows). Index 7 competes as
// black; on a tie the lower index wins.
int NearestAciColour(Rgb colour);

// A sheet colour number (red + 256 * green + 65536 * blue) as its channels.
Rgb RgbOfColourNumber(std::int32_t colour);

}  // namespace gridwright::engine
