/*
 * Paints a label's text shortened at its right end to the width that margins and a positive indent
 * leave free, and reports that same shortened string to callers, so what is painted and what is
 * reported agree.
 */
#include "ui/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace gridwright::ui {

QString ElidedLabel::shownText() const {
  const int room = contentsRect().width() - 2 * margin() - (indent() > 0 ? indent() : 0);
  return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);  // the frame; the text is painted here
  QPainter painter(this);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shownText(),
                        foregroundRole());
}

}  // namespace gridwright::ui
