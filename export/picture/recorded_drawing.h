// The drawing as the stages handed it over, kept for painting at its end.
#pragma once

#include <string>
#include <vector>

#include "engine/drawing.h"
#include "export/common/border_strokes.h"

namespace gridwright::picture {

struct RecordedLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // y below the sheet's top
  int layer = 0;                          // index into RecordedDrawing::layers
  exporting::StrokeStyle style;           // a plain Line: thin and continuous
};

struct RecordedText {
  bool multiline = true;
  float x = 0, y = 0, height = 0, width = 0;
  int angle = 0;
  std::string justification, style, lineSpacingFactor, text;
  int layer = 0;
};

struct RecordedDrawing {
  engine::DrawingPreamble preamble;
  std::vector<std::string> layers{"0"};
  std::vector<engine::CellFill> fills;  // painted first
  std::vector<RecordedLine> lines;
  std::vector<RecordedText> texts;
};

}  // namespace gridwright::picture
