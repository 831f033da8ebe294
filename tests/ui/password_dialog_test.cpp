/*
 * Scripts the user's side of the password dialog, both when asked for directly and when a dropped
 * workbook brings it up. The asking call does not return until the dialog closes, so a test first
 * builds a PasswordAnswerer with its queue of answers and then makes the call. The answerer's
 * timer fires in the dialog's own event loop, fills in or cancels the dialog, and keeps its
 * message for the checks made after the call returns.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <optional>

#include "started_window.h"
#include "ui/password_dialog.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

// While it lives, answers each password dialog that opens with the next answer (a text to
// type and OK, or nothing: Cancel), and records what the dialogs said.
class PasswordAnswerer : public QObject {
 public:
  explicit PasswordAnswerer(std::deque<std::optional<QString>> answers) : answers_(std::move(answers)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
    timer_.start(10);
  }
  const QStringList& messages() const { return messages_; }
  bool echoHidden() const { return echoHidden_; }

 private:
  void Answer() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // With the queue empty the dialog is left open and the blocked test goes no further, so the
    // queue needs one entry for each dialog expected.
    if (dialog == nullptr || dialog->objectName() != "PasswordDialog" || answers_.empty()) return;
    messages_ << dialog->findChild<QLabel*>("PasswordMessage")->text();
    auto* entry = dialog->findChild<QLineEdit*>("PasswordText");
    // One dialog with a readable entry makes this false for good, whatever later dialogs show.
    echoHidden_ = echoHidden_ && entry->echoMode() == QLineEdit::Password;
    // Copied out, because pop_front destroys the element.
    const std::optional<QString> answer = answers_.front();
    answers_.pop_front();
    if (answer) {
      Type(entry, *answer);
      QTest::mouseClick(dialog->findChild<QPushButton*>("PasswordOK"), Qt::LeftButton);
    } else {
      QTest::mouseClick(dialog->findChild<QPushButton*>("PasswordCancel"), Qt::LeftButton);
    }
  }

  QTimer timer_;
  std::deque<std::optional<QString>> answers_;
  QStringList messages_;
  bool echoHidden_ = true;
};

// Names come in row order, so comparing two results also compares the order of the sheets.
QStringList ListedSheets(StartedWindow& w) {
  QStringList names;
  auto* list = w.operator()<QListWidget>("List1");
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

class PasswordDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void namesTheFileHidesTheEntryAndGivesWhatWasTyped() {
    PasswordAnswerer answerer({QString::fromUtf8("秘密 pass")});
    const std::optional<host::Password> password = AskPassword(nullptr, "/data/見積書.xls", false);
    QVERIFY(password.has_value());
    // The size counts bytes, not characters: 秘密 takes 6 and " pass" takes 5, so 11 bytes must turn
    // back into 7 characters.
    QCOMPARE(QString::fromUtf8(password->utf8().data(), static_cast<int>(password->utf8().size())),
             QString::fromUtf8("秘密 pass"));
    QCOMPARE(answerer.messages().size(), 1);
    // Only the last part of the path is looked for, in its brackets.
    QVERIFY(answerer.messages()[0].contains(QString::fromUtf8("「見積書.xls」")));
    QVERIFY(!answerer.messages()[0].contains(QString::fromUtf8("違います")));
    QVERIFY(answerer.echoHidden());
  }

  void aWrongPasswordIsSaidAndCancelGivesNothing() {
    PasswordAnswerer answerer({std::nullopt});
    QVERIFY(!AskPassword(nullptr, "/data/book.xls", true).has_value());
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY(answerer.messages()[0].startsWith(QString::fromUtf8("パスワードが違います。")));
  }

  // The window asks at the choice until the password fits; a cancel refuses the file and keeps
  // the choice before it.
  void theWindowAsksForEachOpenAndACancelKeepsThePreviousChoice() {
    Sandbox sandbox;
    MessageCatcher startUp;  // no AutoCAD is installed: the start says so; later the refusal
    StartedWindow w(sandbox);
    w.form.DropFiles({Fixture("sheets.xls").string()});
    const QStringList before = ListedSheets(w);
    QVERIFY(!before.isEmpty());
    const std::string encrypted = Fixture("bad/encrypted.xls").string();
    {
      // Drops what the start said, so that messages()[0] below is the refusal.
      startUp.clear();
      // Runs beside startUp without taking its boxes: this one answers only a dialog named
      // PasswordDialog, the catcher only a QMessageBox.
      PasswordAnswerer answerer({std::nullopt});
      w.form.DropFiles({encrypted});
      QCOMPARE(ListedSheets(w), before);
      QCOMPARE(startUp.messages().size(), std::size_t{1});
      QVERIFY(startUp.messages()[0].text.contains(QString::fromUtf8("パスワード")));
    }
    {
      PasswordAnswerer answerer({QString("wrong"), QString("gridwright")});
      w.form.DropFiles({encrypted});
      QCOMPARE(ListedSheets(w), QStringList{"Sheet1"});
      // Two dialogs for two answers: "wrong" brings the second, which says so, and "gridwright"
      // ends the asking.
      QCOMPARE(answerer.messages().size(), 2);
      QVERIFY(answerer.messages()[1].startsWith(QString::fromUtf8("パスワードが違います。")));
    }
  }
};

const Registered<PasswordDialogTest> registered("PasswordDialogTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "password_dialog_test.moc"
