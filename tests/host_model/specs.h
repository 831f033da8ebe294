// Short ways to write the builder's specs in tests (GCC 12 warns on partial designated
// initializers of these structs).
#pragma once

#include <string>

#include "host/workbook_builder.h"

namespace gridwright::host::test {

// Makes format and font specs that set just the fields a test names and leave the others at their
// defaults.
inline CellFormatSpec NumberFormatted(std::u16string format) {
  CellFormatSpec spec;
  spec.numberFormat = std::move(format);
  return spec;
}

inline CellFormatSpec Aligned(std::uint8_t horizontal, std::uint8_t vertical = 2, std::uint8_t rotation = 0) {
  CellFormatSpec spec;
  spec.horizontal = horizontal;
  spec.vertical = vertical;
  spec.rotation = rotation;
  return spec;
}

// The order is left, right, top, bottom: Bordered(1, 2, 5, 6) puts style code 5 on the top edge.
// Diagonals keep their defaults.
inline CellFormatSpec Bordered(std::uint8_t left, std::uint8_t right, std::uint8_t top, std::uint8_t bottom) {
  CellFormatSpec spec;
  spec.borders.left = left;
  spec.borders.right = right;
  spec.borders.top = top;
  spec.borders.bottom = bottom;
  return spec;
}

// The index must come from AddFont of the builder that receives this format.
inline CellFormatSpec WithFont(int font) {
  CellFormatSpec spec;
  spec.font = font;
  return spec;
}

// Font(14, 10, 1, 2) is 14 points, color index 10, escapement 1, underline 2.
inline FontSpec Font(double points, std::uint16_t colorIndex = 0x7FFF, std::uint16_t escapement = 0,
                     std::uint8_t underline = 0) {
  FontSpec spec;
  spec.points = points;
  spec.colorIndex = colorIndex;
  spec.escapement = escapement;
  spec.underline = underline;
  return spec;
}

}  // namespace gridwright::host::test
