/*
 * Checks the fine adjustment dialog: which keys its boxes accept, how Enter moves between them,
 * and when values reach the FineAdjustments it edits. Opening fills the controls from that struct,
 * and OK checks the boxes before storing, so a refusal leaves the struct as it was. Reset writes
 * the defaults straight away, whereas other edits are lost if the window is closed without OK. The
 * struct belongs to the test, which can therefore change it between openings and read it after
 * each step.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/fine_adjustment_dialog.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

// The number boxes that share one key filter; a box added to the dialog is covered by the typing
// test once it is listed here.
constexpr const char* kBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};

// The struct must be declared before the dialog, which is built with a reference to it and opened
// at once.
struct OpenDialog {
  OpenDialog() : dialog(fine, nullptr) { dialog.OpenFineAdjustments(); }
  QLineEdit* Box(const char* name) { return Control<QLineEdit>(&dialog, name); }
  void ClickOk() { QTest::mouseClick(Control<QPushButton>(&dialog, "ProgEND"), Qt::LeftButton); }
  settings::FineAdjustments fine;
  FineAdjustmentDialog dialog;
};

class FineAdjustmentDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithTheValuesAsScriptNumbers() {
    OpenDialog d;
    QCOMPARE(d.dialog.windowTitle(), QString::fromUtf8("　微調整"));
    QCOMPARE(d.Box("Text7")->text(), QString("0.7"));
    // The floats are shown in their shortest form, so a margin of 2 reads "2" and not "2.0".
    for (const char* margin : {"Text1", "Text2", "Text3", "Text4", "Text5"}) QCOMPARE(d.Box(margin)->text(), QString("2"));
    QCOMPARE(d.Box("Text6")->text(), QString("6.1"));
    QCOMPARE(d.Box("Text8")->text(), QString("0.5"));
    QCOMPARE(Control<QComboBox>(&d.dialog, "Combo1")->currentText(), QString::fromUtf8(" 1  行 (1.0x)"));
    for (const char* check : {"Check1", "Check2", "Check3"}) QVERIFY(Control<QCheckBox>(&d.dialog, check)->isChecked());
    QCOMPARE(Control<QCheckBox>(&d.dialog, "Check1")->toolTip(),
             QString::fromUtf8("ＡｕｔｏＣＡＤでは半角の縦文字は横向きに表示されてしまいます。"));
  }

  // Keys are judged one at a time and a refused one is dropped without ending the input: from
  // "1.2.5" the second dot is lost and the 5 still arrives, giving "1.25".
  void numberBoxesTakeDigitsAndOneDot_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("second dot refused") << "1.2.5" << "1.25";
    QTest::newRow("no sign") << "-3" << "3";
    QTest::newRow("no letters") << "a" << "";
    QTest::newRow("no comma or space") << "1, 5" << "15";
    // The full-width digit counts as a digit in Unicode, so the filter has to accept plain ASCII
    // digits and not whatever is classed as a digit.
    QTest::newRow("full-width digit refused") << QString::fromUtf8("１2") << "2";
  }
  void numberBoxesTakeDigitsAndOneDot() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    OpenDialog d;
    for (const char* name : kBoxes) {
      QLineEdit* box = d.Box(name);
      // The box opens with a value, which would otherwise stand beside the typed text and could
      // already hold the one dot allowed.
      box->clear();
      Type(box, typed);
      QCOMPARE(box->text(), shown);
    }
    QLineEdit* box = d.Box("Text7");
    QTest::keyClicks(box, "9");
    // Backspace must pass the filter too: the 9 is added and removed again, which brings back the
    // text from before.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), shown);
  }

  // There are two separate rings, 3, 5, 4, 2, 1 and back to 3 for the margins, and 6, 7, 8 and
  // back to 6 for the factors.
  void enterGoesRoundEachGroup_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("Text3") << "Text3" << "Text5";
    QTest::newRow("Text5") << "Text5" << "Text4";
    QTest::newRow("Text4") << "Text4" << "Text2";
    QTest::newRow("Text2") << "Text2" << "Text1";
    QTest::newRow("Text1") << "Text1" << "Text3";
    QTest::newRow("Text6") << "Text6" << "Text7";
    QTest::newRow("Text7") << "Text7" << "Text8";
    QTest::newRow("Text8") << "Text8" << "Text6";
  }
  void enterGoesRoundEachGroup() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    OpenDialog d;
    QLineEdit* box = d.Box(from.toLatin1().constData());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    // Enter in a box must not press OK, which would close the dialog.
    QVERIFY(d.dialog.isVisible());
    // The dialog is asked for its focus child, which is known even when the window is not the
    // active one.
    QCOMPARE(d.dialog.focusWidget(), d.Box(to.toLatin1().constData()));
  }

  void lineSpacingBoxChangesOnlyByPicking() {
    OpenDialog d;
    auto* combo = Control<QComboBox>(&d.dialog, "Combo1");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClicks(combo, "2");
    // Index 1 is the row the dialog opens with, so neither the arrow key nor the typed 2 has moved
    // the selection.
    QCOMPARE(combo->currentIndex(), 1);
  }

  void okStoresTheValuesAndCloses() {
    OpenDialog d;
    d.Box("Text3")->setText("0");  // margins may be 0
    d.Box("Text7")->setText("1.5");
    // Index 5 is the row for 2.0x. The row's text is stored and not its index, so the spaces in it
    // count.
    Control<QComboBox>(&d.dialog, "Combo1")->setCurrentIndex(5);
    Control<QCheckBox>(&d.dialog, "Check2")->setChecked(false);
    d.ClickOk();
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.fine.leftMargin, 0.0f);
    QCOMPARE(d.fine.textHeightFactor, 1.5f);
    QCOMPARE(d.fine.lineSpacingChoice, std::string(" 2  行 (2.0x)"));
    QCOMPARE(int(d.fine.underlineEnabled), 0);
    QCOMPARE(int(d.fine.colorTextEnabled), 1);
  }

  void okRefusesAnEmptyBoxAndStoresNothing() {
    OpenDialog d;
    // A valid edit beside the empty box: if OK stored box by box, this 3 would get through before
    // the refusal.
    d.Box("Text7")->setText("3");
    d.Box("Text2")->clear();
    MessageCatcher catcher;
    d.ClickOk();
    QCOMPARE(catcher.messages().size(), 1u);
    QCOMPARE(catcher.messages()[0].title, QString::fromUtf8("確認"));
    QCOMPARE(catcher.messages()[0].icon, QMessageBox::Warning);
    QCOMPARE(catcher.messages()[0].text,
             QString::fromUtf8("設定値が入力されていない項目があります。　　\n\n入力し直して下さい。　　"));
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(d.fine.textHeightFactor, 0.7f);
  }

  // A zero factor is refused without storing anything, so that a run never draws with it.
  void okRefusesAZeroFactorAndStoresNothing_data() {
    // These three are factors, for which 0 is refused, unlike the margins, where it is accepted.
    QTest::addColumn<QString>("box");
    QTest::newRow("column width") << "Text6";
    QTest::newRow("text height") << "Text7";
    QTest::newRow("super-/subscript") << "Text8";
  }
  void okRefusesAZeroFactorAndStoresNothing() {
    QFETCH(QString, box);
    OpenDialog d;
    d.Box(box.toLatin1().constData())->setText("0");
    // A valid change to a margin, which has to be held back together with the zero.
    d.Box("Text1")->setText("7");
    MessageCatcher catcher;
    d.ClickOk();
    QCOMPARE(catcher.messages().size(), 1u);
    QCOMPARE(catcher.messages()[0].text, QString::fromUtf8("設定値に誤りがあります。　　\n\n入力し直して下さい。　　"));
    QVERIFY(d.dialog.isVisible());
    // A newly built struct supplies the expected values, so the test follows the defaults if they
    // change.
    const settings::FineAdjustments defaults;
    QCOMPARE(d.fine.topMargin, defaults.topMargin);
    QCOMPARE(d.fine.columnWidthFactor, defaults.columnWidthFactor);
    QCOMPARE(d.fine.textHeightFactor, defaults.textHeightFactor);
    QCOMPARE(d.fine.supSubHeightFactor, defaults.supSubHeightFactor);
    // Closed by its frame after the refusal: the last accepted values stay in effect.
    d.dialog.close();
    QCOMPARE(d.fine.columnWidthFactor, defaults.columnWidthFactor);
  }

  void escapeClosesWithoutStoringAndEnterOnOkStores() {
    OpenDialog d;
    d.Box("Text6")->setText("8");
    QTest::keyClick(d.Box("Text6"), Qt::Key_Escape);
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.fine.columnWidthFactor, 6.1f);
    d.dialog.OpenFineAdjustments();
    // A widget receives the keyboard focus only in an active window, so the reopened dialog is
    // waited for before OK is focused.
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.Box("Text6")->setText("8");
    auto* ok = Control<QPushButton>(&d.dialog, "ProgEND");
    ok->setFocus();
    // The Enter of the number pad is a key of its own in Qt, apart from Return, and has to press
    // the button as well.
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.fine.columnWidthFactor, 8.0f);
  }

  void aLoneDotStoresNothing() {
    OpenDialog d;
    d.Box("Text1")->setText("9");
    // A single dot gets past the key filter, since one dot is allowed, but it is no number, so OK
    // has to catch it.
    d.Box("Text4")->setText(".");
    MessageCatcher catcher;
    d.ClickOk();
    QCOMPARE(catcher.messages().size(), 1u);
    QVERIFY(d.dialog.isVisible());
    // The 9 typed into the first box has not been stored, so the boxes are checked together before
    // the first one is written.
    QCOMPARE(d.fine.topMargin, 2.0f);
  }

  void resetTakesEffectEvenWhenTheDialogIsClosedByItsFrame() {
    OpenDialog d;
    // Changed behind the open dialog, so it takes a new opening to show the 3 that Reset then
    // replaces.
    d.fine.textHeightFactor = 3;
    d.fine.colorTextEnabled = 0;
    d.dialog.OpenFineAdjustments();
    QCOMPARE(d.Box("Text7")->text(), QString("3"));
    QTest::mouseClick(Control<QPushButton>(&d.dialog, "Command1"), Qt::LeftButton);
    QCOMPARE(d.Box("Text7")->text(), QString("0.7"));
    d.dialog.close();
    // Closing by the frame stores nothing by itself, so the 0.7 was written by the Reset click.
    QCOMPARE(d.fine.textHeightFactor, 0.7f);
    QCOMPARE(int(d.fine.colorTextEnabled), 1);
  }

  void closingByTheFrameDropsEditsAndReopeningRefills() {
    OpenDialog d;
    d.Box("Text6")->setText("8");
    d.dialog.close();
    QCOMPARE(d.fine.columnWidthFactor, 6.1f);
    // The stored text has trailing spaces that the list entry lacks. Opening matches it without
    // them and writes the trimmed text back, as the last check shows.
    d.fine.lineSpacingChoice = "1.1 行 (1.1x)   ";
    d.dialog.OpenFineAdjustments();
    QCOMPARE(d.Box("Text6")->text(), QString("6.1"));
    QCOMPARE(Control<QComboBox>(&d.dialog, "Combo1")->currentText(), QString::fromUtf8("1.1 行 (1.1x)"));
    QCOMPARE(d.fine.lineSpacingChoice, std::string("1.1 行 (1.1x)"));
  }
};

const Registered<FineAdjustmentDialogTest> registered("FineAdjustmentDialogTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "fine_adjustment_dialog_test.moc"
