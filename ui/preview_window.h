// プレビュー: the drawing of the chosen sheet, painted as the picture writer paints it, in a
// window of its own. The wheel zooms about the pointer, dragging pans, "+", "-" zoom, "0" and a
// double click fit the whole sheet.
#pragma once

#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include "export/picture/recorded_drawing.h"

namespace gridwright::ui {

class PreviewWindow : public QWidget {
 public:
  explicit PreviewWindow(QWidget* parent);

  // Shows the drawing, fitted to the window, with the sheet's name in the caption.
  void ShowDrawing(picture::RecordedDrawing drawing, const QString& sheetName);

  // Pixels per drawing unit, and the device point where the drawing's origin lies.
  double scale() const { return scale_; }
  QPointF origin() const { return origin_; }
  // The drawing units under a point of the window.
  QPointF DrawingPoint(QPointF windowPoint) const { return (windowPoint - origin_) / scale_; }

  const picture::RecordedDrawing& drawing() const { return drawing_; }

  void FitToWindow();
  // Zooms by `factor` keeping the drawing point under `about` in place.
  void ZoomAbout(QPointF about, double factor);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Paints what lies in the window at the current scale into the cache.
  void RenderCache();

  picture::RecordedDrawing drawing_;
  QRectF area_;
  double scale_ = 1;
  QPointF origin_;
  bool fitted_ = true;  // follows the window's size until the user zooms or pans
  bool dragging_ = false;
  QPointF dragFrom_;
  // The last painting: while the user pans or zooms it is moved and scaled, and painted afresh
  // once the pointer rests, so that a sheet of a hundred thousand entities follows the mouse.
  QImage cache_;
  QPointF cacheOrigin_;
  double cacheScale_ = 0;
  QTimer refresh_;
};

}  // namespace gridwright::ui
