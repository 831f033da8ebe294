// The modal dialog that asks for the password of an encrypted workbook, naming the file; the
// entry shows no characters. After a wrong password it says so and asks again.
#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>

#include "host/password.h"

class QLabel;
class QLineEdit;

namespace gridwright::ui {

class PasswordDialog : public QDialog {
 public:
  PasswordDialog(const std::filesystem::path& workbook, bool previousWasWrong, QWidget* parent);

  // What was typed, taken out of the entry (which is emptied); nothing after Cancel.
  std::optional<host::Password> TakePassword();

 private:
  QLineEdit* entry_;
};

// Shows the dialog and waits for the user: the password, or nothing when cancelled.
std::optional<host::Password> AskPassword(QWidget* parent, const std::filesystem::path& workbook,
                                          bool previousWasWrong);

}  // namespace gridwright::ui
