// The sheet colours that have an AutoCAD colour index code in multiline text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gridwright::engine {

struct MTextColour {
  std::int32_t colour;    // red + 256 * green + 65536 * blue
  std::string_view code;  // "\C<index>;"
};

// Sorted by colour number, so that a lookup is a binary search.
inline constexpr std::array<MTextColour, 38> MTextColourTable = {{
    {128, "\\C16;"},      {255, "\\C1;"},       {13056, "\\C98;"},    {13107, "\\C58;"},
    {13209, "\\C24;"},    {26367, "\\C30;"},    {32768, "\\C96;"},    {32896, "\\C56;"},
    {39423, "\\C40;"},    {52377, "\\C62;"},    {52479, "\\C40;"},    {65280, "\\C3;"},
    {65535, "\\C2;"},     {3355443, "\\C250;"}, {6697728, "\\C156;"}, {6697881, "\\C235;"},
    {6723891, "\\C115;"}, {8388608, "\\C176;"}, {8388736, "\\C216;"}, {8421376, "\\C136;"},
    {8421504, "\\C8;"},   {9868950, "\\C252;"}, {10040115, "\\C175;"}, {10053222, "\\C165;"},
    {10079487, "\\C31;"}, {10092543, "\\C51;"}, {12632256, "\\C9;"},  {13408767, "\\C211;"},
    {13421619, "\\C133;"}, {13434828, "\\C121;"}, {16711680, "\\C5;"}, {16711935, "\\C6;"},
    {16737843, "\\C152;"}, {16751052, "\\C191;"}, {16763904, "\\C140;"}, {16764057, "\\C143;"},
    {16776960, "\\C4;"},  {16777164, "\\C131;"},
}};

// The code of a colour, or an empty view when the colour has none (black and white included).
std::string_view MTextColourCode(std::int32_t colour);

// The sheet look's code of a colour: the table's code, else the nearest AutoCAD colour index
// ("\C152;" for the link blue); black and white have none, as in the table.
std::string_view NearestMTextColourCode(std::int32_t colour);

// Written after a change to a colour that has no code of its own.
inline constexpr std::string_view kMTextNoColourCode = "\\C0;";

}  // namespace gridwright::engine
