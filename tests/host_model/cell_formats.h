// Short ways to write the builder's specs in tests (GCC 12 warns on partial designated
// initializers of these structs).
#pragma once

#include <string>

#include "host/model/workbook_builder.h"

namespace gridwright::host::test {

// Sets the number format only; the other fields keep the defaults of CellFormatSpec.
inline CellFormatSpec NumberFormatted(std::u16string format) {
  CellFormatSpec cell;
  cell.numberFormat = std::move(format);
  return cell;
}

// Vertical and rotation are written even when the caller leaves them out, so 2 and 0 replace
// whatever defaults the spec has.
inline CellFormatSpec Aligned(std::uint8_t horizontal, std::uint8_t vertical = 2, std::uint8_t rotation = 0) {
  CellFormatSpec cell;
  cell.horizontal = horizontal;
  cell.vertical = vertical;
  cell.rotation = rotation;
  return cell;
}

// The order is left, right, top, bottom. All four have one type, so swapped arguments still
// compile.
inline CellFormatSpec Bordered(std::uint8_t left, std::uint8_t right, std::uint8_t top, std::uint8_t bottom) {
  CellFormatSpec cell;
  cell.borders.left = left;
  cell.borders.right = right;
  cell.borders.top = top;
  cell.borders.bottom = bottom;
  return cell;
}

inline CellFormatSpec WithFont(int font) {
  CellFormatSpec cell;
  cell.font = font;
  return cell;
}

// Leaves the typeface at the default of FontSpec; the other three values are written even when
// omitted.
inline FontSpec Font(double points, std::uint16_t colorIndex = 0x7FFF, std::uint16_t escapement = 0,
                     std::uint8_t underline = 0) {
  FontSpec cell;
  cell.points = points;
  cell.colorIndex = colorIndex;
  cell.escapement = escapement;
  cell.underline = underline;
  return cell;
}

}  // namespace gridwright::host::test
