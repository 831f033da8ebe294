/*
 * Paints the program's icon in code: a white sheet with ruled lines, a frame and a red diagonal.
 * ProgramIcon collects three sizes, each drawn at its own size so that the one-pixel lines are not
 * blurred by scaling.
 */
#include "ui/program_icon.h"

#include <QPainter>

namespace gridwright::ui {

QPixmap ProgramIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int margin = size / 8;
  // The outline of drawRect reaches one pixel beyond the width and height, hence the -1: for size
  // 16 the sheet is 11 wide from 2, and its frame covers 2 to 13.
  const QRect sheet(margin, margin, size - 2 * margin - 1, size - 2 * margin - 1);
  painter.fillRect(sheet, Qt::white);
  painter.setPen(QPen(QColor(0, 102, 153), 1));
  for (int i = 1; i < 4; ++i) {
    const int y = sheet.top() + sheet.height() * i / 4;
    painter.drawLine(sheet.left(), y, sheet.right(), y);
  }
  const int x = sheet.left() + sheet.width() / 3;
  painter.drawLine(x, sheet.top(), x, sheet.bottom());
  painter.setPen(QPen(QColor(40, 40, 40), 1));
  painter.drawRect(sheet);
  painter.setPen(QPen(QColor(204, 0, 0), 1));
  painter.drawLine(sheet.left(), sheet.bottom(), sheet.right(), sheet.top());
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(ProgramIconPixmap(size));
  return icon;
}

}  // namespace gridwright::ui
