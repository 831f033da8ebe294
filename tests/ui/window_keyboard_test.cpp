// The keyboard and the pointer as a user meets them: Enter on buttons, the focus after a run, the
// workbook's name in Label1 and the cursor of a refused drop.
#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <fstream>

#include "started_window.h"
#include "ui/elided_label.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

namespace fs = std::filesystem;

// Each test starts the whole window over its own Sandbox and sends it key or drag events. The
// focus tests first wait for the window to become active, since only an active window's widgets
// hold the keyboard focus.
class WindowKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void enterPressesTheFocusedButtonInEveryWindow() {
    Sandbox sandbox;
    fs::path arguments;
    // The run starts a small shell script in place of AutoCAD.
    UseAutocadAt(sandbox, sandbox.FakeAutocad(&arguments));
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.form.DropFiles({Fixture("form_borders.xls").string()});
    auto* start = w.operator()<QPushButton>("STARTProg");
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Return);
    // A script that was not written reads as an empty string, so this also proves that the key
    // started the run.
    QVERIFY(ReadFile(sandbox.scriptFile()).ends_with("_ZOOM E\r\n"));
    QVERIFY(catcher.messages().empty());
    QCOMPARE(QApplication::focusWidget(), start);  // the run gives the focus back

    // 環境設定's OK, with keypad Enter.
    w.Click("ECO");
    QWidget* form3 = w.form.findChild<QWidget*>("Form3");
    QVERIFY(QTest::qWaitForWindowActive(form3));
    // Control() takes only widgets whose own window is Form3, so a button of that name in another
    // window is not pressed by mistake.
    auto* ok = Control<QPushButton>(form3, "cmdOK");
    ok->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ok);
    // Qt has separate codes for the two keys: Key_Return on the main block, tried above, and
    // Key_Enter on the keypad.
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!form3->isVisible());
  }

  // Space on 変換, then the run's message closed: the next keys must not land in a layer box.
  void focusReturnsWhereItWasAfterARunWithAMessage() {
    Sandbox sandbox;
    // Nothing exists at this path, so the run ends in the one message this test needs.
    UseAutocadAt(sandbox, sandbox.root() / "no-such-acad");
    StartedWindow w(sandbox);
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    w.form.DropFiles({Fixture("form_borders.xls").string()});
    auto* start = w.operator()<QPushButton>("STARTProg");
    start->setFocus();
    {
      MessageCatcher catcher(false);
      QTest::keyClick(start, Qt::Key_Space);
      QCOMPARE(catcher.messages().size(), 1u);
    }
    // Polled, because the focus may come back only once the event loop has handled the closing of
    // the message.
    QTRY_COMPARE(QApplication::focusWidget(), start);
    // Sent to whichever widget has the focus: in a layer box "xy" would change MOJI or KEISEN, on
    // the button it does nothing.
    QTest::keyClicks(QApplication::focusWidget(), "xy");
    QCOMPARE(w.operator()<QLineEdit>("GASO_T")->text(), QString("MOJI"));
    QCOMPARE(w.operator()<QLineEdit>("GASO_K")->text(), QString("KEISEN"));
  }

  void longWorkbookNamesAreElidedWithTheFullPathAsTip() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    StartedWindow w(sandbox);
    const fs::path longName =
        sandbox.root() / "令和八年度_第三四半期_設備点検記録表_東京本社ビル_空調設備と電気設備_最終版_確認済み.xls";
    // A copy of a real workbook, so that only the length of the name differs from an ordinary
    // drop.
    fs::copy_file(Fixture("form_borders.xls"), longName);
    w.form.DropFiles({longName.string()});
    auto* label = w.operator()<ElidedLabel>("Label1");
    // text() keeps the whole name after one leading space, while shownText() is what fits.
    QCOMPARE(label->text(), QString::fromStdString(" " + longName.filename().string()));
    QVERIFY(label->shownText().endsWith(QString::fromUtf8("…")));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->shownText()) <= label->contentsRect().width());
    QCOMPARE(label->toolTip(), QString::fromStdString(longName.string()));
    // The same label takes a second name, so nothing of the earlier shortening may remain.
    w.form.DropFiles({Fixture("sheets.xls").string()});
    QCOMPARE(label->shownText(), QString(" sheets.xls"));  // a short name is shown whole
  }

  // Qt Test pairs this with the test of the same name below and runs that once a row, QFETCH
  // reading the columns by name.
  void aFileOfARefusedTypeIsRefusedWhileItIsDragged_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("xls") << "/d/Book.xls" << true;
    QTest::newRow("XLSX") << "/d/Book.XLSX" << true;
    QTest::newRow("xltm") << "/d/Form.xltm" << true;
    // Refused although .xls and .XLSX pass: the match does not simply ignore case.
    QTest::newRow("mixed-case xls") << "/d/Mixed.Xls" << false;
    QTest::newRow("text") << "/d/notes.txt" << false;
  }
  void aFileOfARefusedTypeIsRefusedWhileItIsDragged() {
    QFETCH(QString, file);
    QFETCH(bool, accepted);
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    StartedWindow w(sandbox);
    QMimeData data;
    // The test creates none of these files, so the answer has to come from the name alone.
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter goes to a label inside the window and the move to the window itself; both must
    // give the same answer.
    QApplication::sendEvent(w.operator()<QLabel>("Label21"), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.form, &move);
    QCOMPARE(move.isAccepted(), accepted);
  }
};

const Registered<WindowKeyboardTest> registered("WindowKeyboardTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "window_keyboard_test.moc"
