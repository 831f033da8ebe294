/*
 * Builds the version box at fixed positions given in twips and draws two decorative rules on it.
 * The constructor gives the labels placeholder captions; Open puts in the real title and version
 * before showing the box. OK only hides the box, so the same object can be opened again.
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "ui/japanese_fonts.h"
#include "ui/program_icon.h"
#include "ui/twips.h"
#include "ui/translation.h"

namespace gridwright::ui {

QString VersionLine() {
  // Each arg() fills the lowest-numbered marker left, so 1, 2 and 3 give "Ver 1.2.3".
  return QStringLiteral("Ver %1.%2.%3").arg(GRIDWRIGHT_VERSION_MAJOR).arg(GRIDWRIGHT_VERSION_MINOR).arg(GRIDWRIGHT_VERSION_PATCH);
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Gridwright", "   ﾊﾞｰｼﾞｮﾝ情報")));
  setModal(false);
  setFont(JapaneseFont(kGothicProportional));
  setFixedSize(TwipsSize(5610, 2715));

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("picIcon"));
  icon->setPixmap(ProgramIconPixmap(32));
  icon->setGeometry(TwipsRect(240, 240, 480, 480));

  lblTitle_ = new QLabel(Tr(QT_TRANSLATE_NOOP("Gridwright", "ｱﾌﾟﾘｹｰｼｮﾝ ﾀｲﾄﾙ")), this);
  lblTitle_->setObjectName(QStringLiteral("lblTitle"));
  lblTitle_->setFont(JapaneseFont(kGothicProportional, 14, true));
  lblTitle_->setGeometry(TwipsRect(1020, 135, 2085, 240));
  lblTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  lblVersion_ = new QLabel(Tr(QT_TRANSLATE_NOOP("Gridwright", "ﾊﾞｰｼﾞｮﾝ")), this);
  lblVersion_->setObjectName(QStringLiteral("lblVersion"));
  lblVersion_->setGeometry(TwipsRect(1425, 525, 1725, 225));
  lblVersion_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  auto* ok = new QPushButton(QStringLiteral("O  K"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setGeometry(TwipsRect(4200, 10, 1380, 345));
  connect(ok, &QPushButton::clicked, this, &QDialog::hide);
}

void AboutDialog::Open() {
  lblVersion_->setText(VersionLine());
  lblTitle_->setText(QStringLiteral("Gridwright"));
  show();
  // show() does nothing for a box that is already open; this call and the next bring it to the
  // front.
  raise();
  activateWindow();
}

void AboutDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Two etched rules, each a gray line with a white one below it.
  QPainter painter(this);
  // At 96 dpi a pixel is 15 twips (1440 / 96), so the white line lies directly below the gray one.
  auto rule = [&](int left, int right, int y) {
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(Pixels(left), Pixels(y), Pixels(right), Pixels(y));
    painter.setPen(Qt::white);
    painter.drawLine(Pixels(left), Pixels(y + 15), Pixels(right), Pixels(y + 15));
  };
  rule(840, 3088, 405);
  rule(1320, 2520, 765);
}

}  // namespace gridwright::ui
