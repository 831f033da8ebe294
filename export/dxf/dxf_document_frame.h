// Everything of a DXF file around its entities: header, tables, blocks and objects.
#pragma once

#include <string>
#include <vector>

#include "export/dxf/dxf_group_writer.h"

namespace gridwright::dxf {

struct DxfTextStyle {
  std::string name;  // code page 932, as the file holds it
  std::string font;
};

struct DxfFrame {
  std::vector<std::string> layers;  // code page 932; "0" first
  std::vector<DxfTextStyle> styles;
  std::string currentLayer;
  std::string currentTextStyle;
  double sheetWidth = 0, sheetHeight = 0;  // the sheet hangs below the origin
  double minX = 0, minY = 0, maxX = 0, maxY = 0;  // extents in file coordinates
};

// HEADER, TABLES, BLOCKS and the opening of ENTITIES. Call it after the entities have taken
// their handles, so that $HANDSEED lies above every handle of the file.
std::string FrameHead(DxfGroupWriter& writer, const DxfFrame& frame);

// The end of ENTITIES, OBJECTS and EOF.
std::string FrameTail(DxfGroupWriter& writer);

}  // namespace gridwright::dxf
