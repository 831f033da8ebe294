// The drawing commands the stages produce, independent of the output format. The AutoCAD
// script writer is one implementation; the DXF and picture writers are others. The stages
// hand over final values: coordinates and sizes already multiplied by drawingScale, y as the
// positive distance below the sheet's top, texts in UTF-8 (a multiline text's content with
// its inline format codes).
#pragma once

#include <string>
#include <string_view>

namespace gridwright::engine {

struct DrawingPreamble {
  std::string textLayer;            // DrawingSettings::textLayer
  std::string lineLayer;            // DrawingSettings::lineLayer
  std::string horizontalTextStyle;  // on font `font`
  std::string verticalTextStyle;    // on font "@" + `font`
  std::string font;                 // the text of the font box
  float width = 0;                  // drawingScale * columnRights(lastColumn)
  float height = 0;                 // drawingScale * rowBottoms(lastRow)
};

struct MultilineText {
  float x = 0, y = 0;           // insertion point; y below the sheet's top
  std::string justification;    // attachment code "TL" ... "BR"
  int angle = 0;                // whole degrees
  std::string style;
  float height = 0;
  std::string lineSpacingFactor;  // "1.0x", ... or empty (the command's default)
  float width = 0;
  std::string text;             // content with inline codes; may contain line feeds
};

struct SingleLineText {
  std::string style;
  std::string justification;  // "既定値" (the command's default, base line left), "C", "R", "TL", ...
  float x = 0, y = 0;
  float height = 0;
  int angle = 0;
  std::string text;
};

class Drawing {
 public:
  virtual ~Drawing() = default;
  virtual void Begin(const DrawingPreamble& preamble) = 0;
  // Makes `layer` current for what follows (the stages decide when a switch is needed).
  virtual void SwitchLayer(std::string_view layer) = 0;
  virtual void Line(float x1, float y1, float x2, float y2) = 0;
  virtual void Text(const MultilineText& text) = 0;
  virtual void Text(const SingleLineText& text) = 0;
  // Zoom to the drawing's extents and close the output.
  virtual void End() = 0;
};

}  // namespace gridwright::engine
