// Paints a recorded drawing with QPainter, for the SVG and the PNG alike.
#pragma once

#include <QRectF>

#include "export/picture/recorded_drawing.h"

class QPainter;

namespace gridwright::picture {

// The area the picture shows, in drawing units (y down): the sheet, every line and every
// text's insertion point, with a margin.
QRectF PictureArea(const RecordedDrawing& drawing);

// Paints onto `painter`, whose transform maps drawing units (y below the sheet's top) onto
// the device. White background over `area`.
void PaintDrawing(QPainter& painter, const RecordedDrawing& drawing, const QRectF& area);
// The same, leaving out what cannot reach `visible` (one band of a picture painted in bands).
void PaintDrawing(QPainter& painter, const RecordedDrawing& drawing, const QRectF& area, const QRectF& visible);

// The installed font family that stands in for a font of the drawing (a Japanese Windows
// font is replaced by an IPA or Noto CJK font of the same kind).
QString ResolveFontFamily(const QString& drawingFont);

}  // namespace gridwright::picture
