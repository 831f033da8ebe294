/*
 * Shows a recorded drawing that can be zoomed and panned, through a cached image. A drawing point
 * p lies at origin_ + p * scale_ in the window; zooming, panning and fitting change just these two
 * values and call update(). paintEvent compares them with the values the cache was painted at: if
 * equal it copies the cache, otherwise it draws the cache moved and scaled and starts refresh_.
 * When that timer runs out, RenderCache paints the drawing anew.
 */
#include "ui/preview_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "export/picture/picture_painter.h"
#include "ui/program_icon.h"
#include "ui/translation.h"

namespace gridwright::ui {
namespace {

constexpr double kWheelStep = 1.25;  // per notch of the wheel
constexpr double kMinimumScale = 1e-4;
constexpr double kMaximumScale = 400;
constexpr int kRestMilliseconds = 120;  // after this without a move the view is painted afresh

// Compares bounding boxes, with the ends in either order and shared edges counted. It may keep a
// line that misses the view: with 0 to 100 visible both ways, (90,-20)-(120,10) passes by the
// corner but is kept, which costs a little painting and loses nothing.
bool Touches(const QRectF& visible, double x1, double y1, double x2, double y2) {
  return std::max(x1, x2) >= visible.left() && std::min(x1, x2) <= visible.right() && std::max(y1, y2) >= visible.top() &&
         std::min(y1, y2) <= visible.bottom();
}

}  // namespace

PreviewWindow::PreviewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Preview"));
  setWindowIcon(ProgramIcon());
  // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
  // window itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(240, 160);
  resize(800, 600);
  // Each start() of a running timer begins the wait again, so the fresh painting comes after the
  // last move.
  refresh_.setSingleShot(true);
  refresh_.setInterval(kRestMilliseconds);
  connect(&refresh_, &QTimer::timeout, this, [this] {
    RenderCache();
    update();
  });
}

void PreviewWindow::ShowDrawing(picture::RecordedDrawing drawing, const QString& sheetName) {
  drawing_ = std::move(drawing);
  area_ = picture::PictureArea(drawing_);
  // A new drawing can end up with the same scale and origin as the last one, and paintEvent would
  // then take the old picture for current.
  cache_ = QImage();
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Gridwright", "プレビュー")) + QStringLiteral(" - ") + sheetName);
  FitToWindow();
  show();
  raise();
  activateWindow();
}

void PreviewWindow::FitToWindow() {
  // Set before the early return, so that a later resize still fits the drawing.
  fitted_ = true;
  if (area_.isEmpty() || width() <= 0 || height() <= 0) return;
  // The smaller ratio lets the whole area fit. An area of 400 x 200 from (0,0) in a window of 800
  // x 600 gives min(2, 3) = 2, and the origin becomes (400,300) - (200,100) * 2 = (0,100).
  scale_ = std::clamp(std::min(width() / area_.width(), height() / area_.height()), kMinimumScale, kMaximumScale);
  // The area centred in the window.
  origin_ = QPointF(width() / 2.0, height() / 2.0) - area_.center() * scale_;
  update();
}

void PreviewWindow::ZoomAbout(QPointF about, double factor) {
  // Has to be read before scale_ changes. With scale 2, origin (0,100) and the pointer at
  // (400,300) it is (200,100); a factor of 1.25 gives scale 2.5 and origin (-100,50), which puts
  // that point at (400,300) again.
  const QPointF fixed = DrawingPoint(about);
  scale_ = std::clamp(scale_ * factor, kMinimumScale, kMaximumScale);
  origin_ = about - fixed * scale_;
  fitted_ = false;
  update();
}

void PreviewWindow::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // The cache is held in device pixels, so a move to a screen with another pixel ratio also calls
  // for a new one.
  if (cache_.isNull() || cache_.size() != size() * ratio) RenderCache();
  QPainter painter(this);
  if (cacheScale_ == scale_ && cacheOrigin_ == origin_) {
    painter.drawImage(QPointF(0, 0), cache_);
    return;
  }
  // Moved or zoomed since the cache was painted: the cache where it now lies, until the rest.
  painter.fillRect(rect(), palette().color(QPalette::Dark));
  const double factor = scale_ / cacheScale_;
  // Maps a cache point p to origin_ + (p - cacheOrigin_) * factor. From scale 2, origin (0,100) to
  // scale 2.5, origin (-100,50), the factor is 1.25 and the shift (-100,-75).
  painter.translate(origin_ - cacheOrigin_ * factor);
  painter.scale(factor, factor);
  painter.drawImage(QPointF(0, 0), cache_);
  refresh_.start();
}

void PreviewWindow::RenderCache() {
  const qreal ratio = devicePixelRatioF();
  cache_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  cache_.setDevicePixelRatio(ratio);
  cacheOrigin_ = origin_;
  cacheScale_ = scale_;
  QPainter painter(&cache_);
  painter.fillRect(rect(), palette().color(QPalette::Dark));
  if (area_.isEmpty()) return;
  painter.translate(origin_);
  painter.scale(scale_, scale_);
  // Only what lies in the window is painted, so that a large sheet stays quick to move.
  const QRectF visible = QRectF(DrawingPoint(QPointF(0, 0)), DrawingPoint(QPointF(width(), height()))).intersected(area_);
  picture::PaintSubset subset;
  for (std::uint32_t i = 0; i < drawing_.lines.size(); ++i) {
    const auto& l = drawing_.lines[i];
    if (Touches(visible, l.x1, l.y1, l.x2, l.y2)) subset.lines.push_back(i);
  }
  for (std::uint32_t i = 0; i < drawing_.texts.size(); ++i) {
    const auto& t = drawing_.texts[i];
    // A text is tested by a square around its point, so one whose point lies outside the view but
    // whose letters reach into it is still painted.
    const double reach = picture::TextReach(t);
    if (Touches(visible, t.x - reach, t.y - reach, t.x + reach, t.y + reach)) subset.texts.push_back(i);
  }
  picture::PaintDrawing(painter, drawing_, area_, subset);
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  cache_ = QImage();
  if (fitted_) FitToWindow();
}

void PreviewWindow::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a common wheel; finer devices give fractions. Two notches zoom
  // by 1.5625, one notch back by 0.8, and a purely sideways turn gives 0.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) ZoomAbout(event->position(), std::pow(kWheelStep, notches));
  event->accept();
}

void PreviewWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void PreviewWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  origin_ += event->position() - dragFrom_;
  // Moves on with the pointer, so each event adds just its own step to the origin.
  dragFrom_ = event->position();
  fitted_ = false;
  update();
}

void PreviewWindow::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  unsetCursor();
  QWidget::mouseReleaseEvent(event);
}

// Qt sends this in place of the second press, so no drag begins with it.
void PreviewWindow::mouseDoubleClickEvent(QMouseEvent*) { FitToWindow(); }

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  const QPointF centre(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return ZoomAbout(centre, kWheelStep);
    case Qt::Key_Minus:
      return ZoomAbout(centre, 1 / kWheelStep);
    case Qt::Key_0:
      return FitToWindow();
    case Qt::Key_Escape:
      // Closing hides the window, and the next ShowDrawing brings it back.
      close();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace gridwright::ui
