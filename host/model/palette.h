// The colour palette of a workbook: indexes 0-7 are the fixed eight colours, 8-63 the
// replaceable 56 (the default ones unless a PALETTE record replaces them).
#pragma once

#include <array>
#include <cstdint>

namespace gridwright::host {

// 0xRRGGBB per index 0 ... 63.
std::array<std::uint32_t, 64> DefaultPalette();

// The host's `Color` number (red + 256 * green + 65536 * blue) of a font colour index:
// the automatic colour (0x7FFF) and the system colours (64 and above) give 0.
std::int32_t PaletteColorNumber(const std::array<std::uint32_t, 64>& palette, std::uint16_t index);

// The same number of a colour given as 0xRRGGBB.
std::int32_t RgbColorNumber(std::uint32_t rgb);

}  // namespace gridwright::host
