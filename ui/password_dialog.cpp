/*
 * Asks for a workbook's password and hands it over as a host::Password. AskPassword runs the whole
 * exchange: it builds the dialog, blocks in exec() and then calls TakePassword, which reads the
 * result that exec() left behind. One call asks once; the caller repeats it with previousWasWrong
 * set to ask again.
 */
#include "ui/password_dialog.h"
#include "ui/translation.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gridwright::ui {

PasswordDialog::PasswordDialog(const std::filesystem::path& workbook, bool previousWasWrong, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("PasswordDialog"));
  setWindowTitle(Tr(QT_TRANSLATE_NOOP("Gridwright", "パスワード")));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  const QString name = QString::fromStdString(workbook.filename().string());
  QString text = Tr(QT_TRANSLATE_NOOP("Gridwright", "「%1」はパスワードで保護されています。\nパスワードを入力してください。")).arg(name);
  // The notice goes in front after the file name has been put in for %1, so the two texts are
  // translated separately and the notice needs no placeholder.
  if (previousWasWrong) text = Tr(QT_TRANSLATE_NOOP("Gridwright", "パスワードが違います。\n")) + text;
  auto* message = new QLabel(text, this);
  message->setObjectName(QStringLiteral("PasswordMessage"));
  layout->addWidget(message);
  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("PasswordText"));
  entry_->setEchoMode(QLineEdit::Password);
  // The entry offers nothing to copy, drag or undo the typed text through.
  entry_->setContextMenuPolicy(Qt::NoContextMenu);
  entry_->setDragEnabled(false);
  layout->addWidget(entry_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(Tr(QT_TRANSLATE_NOOP("Gridwright", "OK")));
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("PasswordOK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(Tr(QT_TRANSLATE_NOOP("Gridwright", "キャンセル")));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("PasswordCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  entry_->setFocus();
}

// Works once per dialog run, after exec() has returned: the entry is emptied on both paths, so a
// second call finds no text. OK on an empty entry still gives a password, an empty one, which
// differs from the nullopt of Cancel.
std::optional<host::Password> PasswordDialog::TakePassword() {
  QString typed = entry_->text();
  entry_->clear();
  if (result() != QDialog::Accepted) {
    typed.fill(QChar(0));
    return std::nullopt;
  }
  QByteArray utf8 = typed.toUtf8();
  // The size is passed along with the pointer, so the view does not depend on a terminating zero.
  // The password is built before the buffers below are overwritten.
  host::Password password(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  // Qt's own copies are out of reach; the ones made here are overwritten.
  utf8.fill('\0');
  typed.fill(QChar(0));
  return password;
}

std::optional<host::Password> AskPassword(QWidget* parent, const std::filesystem::path& workbook,
                                          bool previousWasWrong) {
  // The dialog lives on the stack, so the password has to be taken out before the return destroys
  // it.
  PasswordDialog dialog(workbook, previousWasWrong, parent);
  dialog.exec();
  return dialog.TakePassword();
}

}  // namespace gridwright::ui
