#include "ui/message_box.h"

#include <QMessageBox>
#include <QString>

namespace gridwright::ui {
namespace {

QMessageBox::Icon ToQtIcon(engine::MessageIcon icon) {
  switch (icon) {
    case engine::MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case engine::MessageIcon::Information:
      return QMessageBox::Information;
    case engine::MessageIcon::Critical:
      return QMessageBox::Critical;
    case engine::MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ShowMessageBox(QWidget* parent, std::string_view text, std::string_view title, engine::MessageIcon icon) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(ToQtIcon(icon), QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())), shown,
                  QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace gridwright::ui
