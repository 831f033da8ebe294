// The drawing commands the stages produce, independent of the output format. The AutoCAD
// script writer is one implementation; the DXF and picture writers are others. The stages
// hand over final values: coordinates and sizes already multiplied by drawingScale, y as the
// positive distance below the sheet's top, texts in UTF-8 (a multiline text's content with
// its inline format codes).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gridwright::engine {

struct DrawingPreamble {
  std::string textLayer;            // DrawingSettings::textLayer
  std::string lineLayer;            // DrawingSettings::lineLayer
  std::string alternateLineLayer;   // DrawingSettings::alternateLineLayer (further border styles)
  std::string horizontalTextStyle;  // on font `font`
  std::string verticalTextStyle;    // on font "@" + `font`
  std::string font;                 // the text of the font box
  float width = 0;                  // drawingScale * columnRights(lastColumn)
  float height = 0;                 // drawingScale * rowBottoms(lastRow)
  float scale = 1;                  // drawingScale: drawing units per point of the sheet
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

// How a border looks on the sheet: the host's LineStyle and Weight of its edges (continuous 1,
// dash -4115, dot -4118, dash-dot 4, dash-dot-dot 5, slanted dash-dot 13, double -4119; hairline
// 1, thin 2, medium -4138, thick 4).
struct BorderLook {
  std::int32_t lineStyle = 1;
  std::int32_t weight = 2;
  friend bool operator==(const BorderLook&, const BorderLook&) = default;
};

// One stretch of a border line in one look, ending at (x, y); it begins where the stretch
// before it ends (the first at the line's start).
struct BorderStretch {
  BorderLook look;
  float x = 0, y = 0;
};

// A line of the sheet's borders: from (x1, y1) to (x2, y2) on the current layer, made of the
// stretches of edges of one look, in order (at least one; the last ends at (x2, y2)).
struct BorderLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::span<const BorderStretch> stretches;
};

// A filled cell or merged area (or a row of adjacent cells of one colour): the rectangle from
// (left, top) to (right, bottom), y below the sheet's top, in `color` (red + 256 * green +
// 65536 * blue).
struct CellFill {
  float left = 0, top = 0, right = 0, bottom = 0;
  std::int32_t color = 0;
};

class Drawing {
 public:
  virtual ~Drawing() = default;
  virtual void Begin(const DrawingPreamble& preamble) = 0;
  // Makes `layer` current for what follows (the stages decide when a switch is needed).
  virtual void SwitchLayer(std::string_view layer) = 0;
  virtual void Line(float x1, float y1, float x2, float y2) = 0;
  // A border line with its looks. A drawing that shows no border styles draws it as a plain
  // Line (the AutoCAD script does).
  virtual void Border(const BorderLine& line) { Line(line.x1, line.y1, line.x2, line.y2); }
  // Whether the drawing shows the cells' fills; the fill stage asks once, after Begin.
  virtual bool WantsFills() const { return false; }
  // A filled area, drawn under every line and text. Called only when WantsFills, after Begin and
  // before the first line.
  virtual void Fill(const CellFill& fill) { static_cast<void>(fill); }
  virtual void Text(const MultilineText& text) = 0;
  virtual void Text(const SingleLineText& text) = 0;
  // Zoom to the drawing's extents and close the output.
  virtual void End() = 0;
};

}  // namespace gridwright::engine
