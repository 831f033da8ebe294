// Everything of a DXF file around its entities: header, tables, blocks and objects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/dxf/dxf_group_writer.h"

namespace gridwright::dxf {

struct DxfTextStyle {
  std::string name;      // as the file holds it (ASCII, escaped)
  std::string font;      // the font file CAD programs look for ("msgothic.ttc"), or "txt"
  std::string family;    // the TrueType family for the style's extended data; empty: none
  int pitchAndFamily = 0;  // with the character set, the extended data's flags
};

struct DxfLinetype {
  std::string name;
  std::string description;
  std::vector<double> elements;  // dashes positive, gaps negative, dots 0, in drawing units
};

struct DxfFrame {
  std::vector<std::string> layers;  // "0" first
  std::vector<DxfTextStyle> styles;
  std::vector<DxfLinetype> linetypes;  // besides BYBLOCK, BYLAYER and CONTINUOUS
  std::string currentLayer;
  std::string currentTextStyle;
  double sheetWidth = 0, sheetHeight = 0;  // the sheet hangs below the origin
};

// The width of the $HANDSEED value FrameHead leaves, and what it holds until the end: a seed
// above every handle a file of this writer can reach.
inline constexpr std::size_t kHandleSeedDigits = 16;
inline constexpr std::string_view kHandleSeedPlaceholder = "00000000FFFFFFFF";

// HEADER, TABLES, BLOCKS and the opening of ENTITIES, written at the start: the extents are the
// sheet's. `handleSeedAt` receives the offset in the returned text of the $HANDSEED value,
// which is known only at the end.
std::string FrameHead(DxfGroupWriter& writer, const DxfFrame& frame, std::size_t& handleSeedAt);

// The $HANDSEED value for the handle counter at the end, as wide as FrameHead left it.
std::string HandleSeedText(unsigned long nextHandle);

// The end of ENTITIES, OBJECTS and EOF.
std::string FrameTail(DxfGroupWriter& writer);

}  // namespace gridwright::dxf
