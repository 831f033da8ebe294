/*
 * Drives the AutoCAD settings dialog with real clicks and checks what reaches the location it
 * edits. The dialog works on a reference to that location: an option click is written at once,
 * while the check box and the path wait for OK, which first requires the path to name an existing
 * file. Open fills the controls from the location again, so unconfirmed edits are gone after a
 * close. Two path helpers are tested too, one turning a file under the Wine prefix into its
 * Windows path and one looking such a path up.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>

#include "ui/autocad_settings_dialog.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

// The location must stay declared before the dialog, because members are built in that order and
// the dialog is given a reference to it.
struct OpenDialog {
  explicit OpenDialog(AutocadLocation start = {}) : location(start), dialog(location, nullptr) { dialog.Open(); }
  template <typename T>
  T* Find(const char* name) {
    return Control<T>(&dialog, name);
  }
  // A check box reacts over its box and label, not over its whole width, so the click is aimed
  // near the left edge instead of the default centre.
  void ClickCheck() { QTest::mouseClick(Find<QCheckBox>("Check1"), Qt::LeftButton, {}, QPoint(6, 10)); }
  void ClickOk() { QTest::mouseClick(Find<QPushButton>("cmdOK"), Qt::LeftButton); }
  int checkedOption() {
    for (QRadioButton* option : dialog.findChildren<QRadioButton*>()) {
      // Takes the index out of the object name: "Option1(10)" without its first 8 characters is
      // "10)", and without the last one "10".
      if (option->isChecked()) return option->objectName().mid(8).chopped(1).toInt();
    }
    return -1;
  }
  AutocadLocation location;
  AutocadSettingsDialog dialog;
};

class AutocadSettingsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // What 参照 puts into the path box for a file it picked.
  void aPickedExecutableUnderThePrefixIsShownAsItsWindowsPath() {
    Sandbox sandbox;
    const std::filesystem::path driveC = sandbox.root() / "wine" / "drive_c";
    QCOMPARE(WindowsStylePathOf(driveC / "Program Files" / "Autodesk" / "AutoCAD 2024" / "acad.exe"),
             std::string("C:\\Program Files\\Autodesk\\AutoCAD 2024\\acad.exe"));
    // A file outside drive_c has no drive letter to be shown under, so its own path is kept.
    QCOMPARE(WindowsStylePathOf(sandbox.root() / "bin" / "acad"), (sandbox.root() / "bin" / "acad").string());
    // The path begins with drive_c but ".." leads out of it again, so comparing the leading text
    // alone would give a wrong Windows path.
    QCOMPARE(WindowsStylePathOf(driveC / ".." / "other" / "acad.exe"), (driveC / ".." / "other" / "acad.exe").string());
    QCOMPARE(OpenDialog().Find<QPushButton>("Command1")->text(), QString::fromUtf8("参照"));
  }

  void opensFromTheState_data() {
    QTest::addColumn<double>("choice");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("option");
    QTest::newRow("code in effect") << 0.0 << 17 << 0;
    // Choice 21 selects option 7 although code 17, whose option is 0, is in effect.
    QTest::newRow("choice wins") << 21.0 << 17 << 7;
    QTest::newRow("no version: nothing visible selected") << 0.0 << 0 << -1;
  }
  void opensFromTheState() {
    QFETCH(double, choice);
    QFETCH(int, code);
    QFETCH(int, option);
    AutocadLocation start;
    start.autocadVersionChoice = choice;
    start.autocadVersionCode = static_cast<std::uint8_t>(code);
    start.userAutocadPath = "C:\\acad\\acad.exe";
    OpenDialog d(start);
    QCOMPARE(d.dialog.windowTitle(), QString::fromUtf8("　AutoCAD設定"));
    QCOMPARE(d.checkedOption(), option);
    QCOMPARE(d.Find<QLineEdit>("Text1")->text(), QString("C:\\acad\\acad.exe"));
    QVERIFY(d.Find<QCheckBox>("Check1")->isChecked());
  }

  void checkBoxResizesTheWindowAndShowsThePathBox() {
    OpenDialog d;
    QLineEdit* path = d.Find<QLineEdit>("Text1");
    QCOMPARE(d.dialog.WindowHeightTwips(), 2745);
    // The path box is put out of sight by the window's height and not by hiding it, so its
    // position is compared with the visible area.
    QVERIFY(!d.dialog.rect().contains(path->geometry()));
    d.ClickCheck();
    QCOMPARE(d.dialog.WindowHeightTwips(), 3900);
    // The height in twips includes 450 that are not part of the client area; the rest is divided
    // by 15 twips a pixel, giving 230 pixels.
    QCOMPARE(d.dialog.height(), (3900 - 450) / 15);
    QVERIFY(d.dialog.rect().contains(path->geometry()));
    QVERIFY(d.dialog.rect().contains(d.Find<QWidget>("Label3")->geometry()));
    d.ClickCheck();
    QCOMPARE(d.dialog.WindowHeightTwips(), 2745);
    QVERIFY(d.dialog.rect().contains(d.Find<QWidget>("Frame1")->geometry()));
  }

  void okRefusesAMissingPath_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("spaces only") << "   ";
    QTest::newRow("empty") << "";
    QTest::newRow("no such file") << "/no/such/acad.exe";
    // A folder exists but is not a file, so existence alone must not be enough.
    QTest::newRow("a folder") << "/tmp";
  }
  void okRefusesAMissingPath() {
    QFETCH(QString, typed);
    OpenDialog d;
    d.ClickCheck();
    d.Find<QLineEdit>("Text1")->setText(typed);
    MessageCatcher catcher;
    d.ClickOk();
    QCOMPARE(catcher.messages().size(), 1u);
    QCOMPARE(catcher.messages()[0].text, QString::fromUtf8("AutoCAD起動ファイル が存在しません！"));
    QCOMPARE(catcher.messages()[0].title, QString::fromUtf8("確認"));
    QVERIFY(d.dialog.isVisible());
    // The check box was already cleared in the dialog, so a 1 here shows that the refusal came
    // before anything was stored.
    QCOMPARE(int(d.location.useDefaultInstall), 1);
    QVERIFY(d.location.userAutocadPath.empty());
  }

  void okStoresAnExistingPathAsTyped() {
    Sandbox sandbox;
    const std::string program = (sandbox.root() / "acad.exe").string();
    // The unnamed stream is closed at the end of this statement, so the file is there when OK
    // looks for it.
    std::ofstream(program) << "MZ";
    OpenDialog d;
    d.ClickCheck();
    // The trailing spaces are ignored when looking for the file but kept in the stored path.
    d.Find<QLineEdit>("Text1")->setText(QString::fromStdString(program + "  "));
    d.ClickOk();
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.location.userAutocadPath, program + "  ");
    QCOMPARE(int(d.location.useDefaultInstall), 0);
  }

  void windowsStylePathIsLookedForUnderTheWinePrefix() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD LT 2002\\aclt.exe");
    QVERIFY(NamesExistingFile("C:\\Program Files\\AutoCAD LT 2002\\aclt.exe"));
    QVERIFY(!NamesExistingFile("C:\\Program Files\\AutoCAD LT 2002"));
  }

  void closeBoxKeepsOptionClicksOnly() {
    AutocadLocation start;
    start.autocadVersionCode = 17;
    OpenDialog d(start);
    QTest::mouseClick(d.Find<QRadioButton>("Option1(10)"), Qt::LeftButton, {}, QPoint(6, 8));
    // Option 10 stands for code 18, and its click has reached the location without OK.
    QCOMPARE(d.location.autocadVersionChoice, 18.0);
    d.ClickCheck();
    d.Find<QLineEdit>("Text1")->setText("/somewhere");
    d.dialog.close();
    QCOMPARE(int(d.location.useDefaultInstall), 1);
    QVERIFY(d.location.userAutocadPath.empty());
    // The path and the check box return to the stored values, while the option clicked before the
    // close is still selected.
    d.dialog.Open();  // afresh from the state
    QVERIFY(d.Find<QCheckBox>("Check1")->isChecked());
    QCOMPARE(d.Find<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(d.checkedOption(), 10);
  }
};

const Registered<AutocadSettingsDialogTest> registered("AutocadSettingsDialogTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "autocad_settings_dialog_test.moc"
