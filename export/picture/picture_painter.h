// Paints a recorded drawing with QPainter, for the SVG and the PNG alike.
#pragma once

#include <QRectF>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/common/text_layout.h"
#include "export/picture/recorded_drawing.h"

class QPainter;

namespace gridwright::picture {

// The area the picture shows, in drawing units (y down): the sheet, every line and every
// text's insertion point, with a margin.
QRectF PictureArea(const RecordedDrawing& drawing);

// Paints onto `painter`, whose transform maps drawing units (y below the sheet's top) onto
// the device. White background over `area`.
void PaintDrawing(QPainter& painter, const RecordedDrawing& drawing, const QRectF& area);
// How far a text's ink can reach from its insertion point, generously.
double TextReach(const RecordedText& text);

// Some of the lines and texts, by index, in drawing order (one band of a picture painted in
// bands).
struct PaintSubset {
  std::vector<std::uint32_t> fills;
  std::vector<std::uint32_t> lines;
  std::vector<std::uint32_t> texts;
};

// Paints drawing commands one by one onto `painter` (as PaintDrawing does), for a writer that
// paints as it is drawn. `drawing` gives the preamble and the layers, read as they grow.
class PicturePainter {
 public:
  PicturePainter(QPainter& painter, const RecordedDrawing& drawing);
  ~PicturePainter();
  PicturePainter(const PicturePainter&) = delete;
  PicturePainter& operator=(const PicturePainter&) = delete;

  void Fill(const engine::CellFill& fill);
  void Line(const RecordedLine& line);
  void Text(const RecordedText& text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Paints only `subset`, over a white `background`.
void PaintDrawing(QPainter& painter, const RecordedDrawing& drawing, const QRectF& background,
                  const PaintSubset& subset);

// The metrics the pictures lay texts out with, for the font of the drawing `drawingFont`
// ("@" and a font for the vertical style): a plain DXF places its runs by the same layout.
std::unique_ptr<exporting::LayoutMetrics> PictureLayoutMetrics(const std::string& drawingFont);

// The installed font family that stands in for a font of the drawing (a Japanese Windows
// font is replaced by an IPA or Noto CJK font of the same kind).
QString ResolveFontFamily(const QString& drawingFont);

}  // namespace gridwright::picture
