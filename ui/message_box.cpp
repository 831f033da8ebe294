/*
 * Builds modal Qt boxes on the stack, so each is destroyed when its call returns; both kinds pass
 * their text through the same translation and line-break step.
 */
#include "ui/message_box.h"

#include <QMessageBox>
#include <QString>

#include "ui/translation.h"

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

QString ShownText(std::string_view text) {
  QString shown = Tr(text);
  // Pairs go first: "a\r\nb" becomes "a\nb", while replacing the lone CR first would give
  // "a\n\nb", an empty line between.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

}  // namespace

void ShowMessageBox(QWidget* parent, std::string_view text, std::string_view title, engine::MessageIcon icon) {
  QMessageBox box(ToQtIcon(icon), Tr(title), ShownText(text), QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("MessageBox"));
  // Qt would otherwise guess the format, and text that looks like HTML would lose its tags and
  // line breaks.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool AskYesNo(QWidget* parent, std::string_view text, std::string_view title) {
  QMessageBox box(QMessageBox::Question, Tr(title), ShownText(text), QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  // Closing the box from its title bar also counts as this button, so it returns false.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace gridwright::ui
