// What a run from the window writes and shows besides the script, the preview, and today's
// AutoCAD: the releases after the ten known ones and the script form they need.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <fstream>

#include "started_window.h"
#include "ui/outputs_dialog.h"
#include "ui/preview_window.h"
#include "ui/window_preferences.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

namespace fs = std::filesystem;

// A fake AutoCAD inside a folder named like a release's installation folder.
fs::path FakeAutocadIn(const Sandbox& sandbox, const char* folder) {
  // FakeAutocad must be given a place to report its arguments path, but this helper drops the
  // answer: its test looks only at the script that a run writes.
  fs::path arguments;
  const fs::path fake = sandbox.FakeAutocad(&arguments);
  const fs::path program = sandbox.root() / folder / "acad";
  fs::create_directories(program.parent_path());
  // The folder has to exist by now, since copy_file makes none. It also throws when the target
  // exists, so one sandbox takes each folder name once.
  fs::copy_file(fake, program);
  return program;
}

// Each test works in a Sandbox of its own. Where a window is started, the AutoCAD and the
// preferences it should find are put in place first, because they already count while
// StartedWindow is being constructed.
class WindowOutputsTest : public QObject {
  Q_OBJECT

 private slots:
  void theChosenOutputsAreWrittenIntoTheirFolderAndListed() {
    Sandbox sandbox;
    fs::path arguments;
    UseAutocadAt(sandbox, sandbox.FakeAutocad(&arguments));
    // The Japanese folder name also takes a non-ASCII path through the preferences file and
    // through each of the writers.
    const fs::path folder = sandbox.root() / "出力";
    fs::create_directories(folder);
    WindowPreferences preferences;
    preferences.outputs = {true, true, true, QString::fromStdString(folder.string())};
    QVERIFY(SavePreferences(PreferencesPathIn(sandbox.programDirectory()), preferences));
    // Made before the window, so that a message shown during start-up is caught as well.
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    w.form.DropFiles({Fixture("form_borders.xls").string()});
    // Read after the drop, which is what selects a sheet. The outputs are named by workbook,
    // underscore and sheet, while the script keeps its fixed name.
    const std::string stem = "form_borders_" + w.form.windowState().SelectedSheet();
    w.Click("STARTProg");
    QVERIFY(catcher.messages().empty());
    // ANSI_932 is the DXF name of the Japanese code page; without it a reader could not tell how
    // the Japanese text is encoded.
    QVERIFY(ReadFile(folder / (stem + ".dxf")).find("ANSI_932") != std::string::npos);
    // P is no hex digit, so the escape ends after 89 and the literal is the first four bytes of
    // the PNG signature.
    QVERIFY(ReadFile(folder / (stem + ".png")).starts_with("\x89PNG"));
    QVERIFY(ReadFile(folder / (stem + ".svg")).find("<svg") != std::string::npos);
    QVERIFY(!fs::exists(sandbox.programDirectory() / "scriptC.dxf"));
    const QString status = w.form.statusText();
    // Label32 holds the elapsed time after a run, so the status has to carry both the time and the
    // list of files.
    QVERIFY2(status.contains(QString::fromStdString(w.form.windowState().Label32)), qPrintable(status));
    QVERIFY2(status.contains(QString::fromStdString("scriptC.scr, " + stem + ".dxf, " + stem + ".png, " + stem + ".svg")),
             qPrintable(status));
  }

  void outputsDialogKeepsItsChoiceOnlyWithOkAndAnExistingFolder() {
    Sandbox sandbox;
    const QString program = QString::fromStdString(sandbox.programDirectory().string());
    OutputsDialog dialog({true, false, false, {}}, program, nullptr);
    QCOMPARE(Control<QLineEdit>(&dialog, "OutputFolder")->text(), program);  // empty: the program folder
    Control<QCheckBox>(&dialog, "OutputSvg")->setChecked(true);
    QCOMPARE(dialog.choice().svg, true);
    // The line edit shows the program folder, yet the choice stays empty: the default is not
    // turned into a fixed path just because it was displayed.
    QCOMPARE(dialog.choice().folder, QString());
    Control<QLineEdit>(&dialog, "OutputFolder")->setText(program + "/missing");
    MessageCatcher catcher;
    // open() returns at once, where exec() would block here and accept() would never be reached.
    dialog.open();
    dialog.accept();
    QCOMPARE(catcher.messages().size(), 1u);
    QVERIFY(dialog.isVisible());
  }

  // The rows sit on both sides of the change: 2015 and 2016 need the newer script form, 2014 the
  // older one. A path that names no release falls back to the older form.
  void scriptFormFollowsTheReleaseOfTheAutocadToBeStarted_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("release2015");
    QTest::newRow("AutoCAD 2016") << "AutoCAD 2016" << true;
    QTest::newRow("AutoCAD LT 2015") << "AutoCAD LT 2015" << true;
    QTest::newRow("AutoCAD 2014") << "AutoCAD 2014" << false;
    QTest::newRow("no release in the path") << "cad" << false;
  }
  void scriptFormFollowsTheReleaseOfTheAutocadToBeStarted() {
    QFETCH(QString, folder);
    QFETCH(bool, release2015);
    Sandbox sandbox;
    UseAutocadAt(sandbox, FakeAutocadIn(sandbox, folder.toUtf8().constData()));
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    w.form.DropFiles({Fixture("alignment.xls").string()});
    w.Click("STARTProg");
    QVERIFY(catcher.messages().empty());
    const std::string script = ReadFile(sandbox.scriptFile());
    // Comparing with the flag tests both directions: a row with false fails if the script does
    // start with these two lines.
    QCOMPARE(script.starts_with("TEXTEVAL 0\r\nOSNAPCOORD 1\r\n"), release2015);
  }

  void aNewerAutocadIsOfferedAndKeptAsATypedPath() {
    Sandbox sandbox;
    const std::string autocad = "C:\\Program Files\\Autodesk\\AutoCAD 2024\\acad.exe";
    sandbox.InstallAutocad(autocad);
    sandbox.InstallAutocad("C:\\Program Files\\Autodesk\\AutoCAD LT 2019\\acadlt.exe");
    QStringList offered;
    // The question comes up while StartedWindow is still being constructed, so the test cannot
    // answer it from the next statement. The repeating timer fires inside the dialog's own event
    // loop and looks for it every 5 ms.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QInputDialog*>(top);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        offered = dialog->comboBoxItems();
        dialog->accept();  // the first, the newest
      }
    });
    answer.start(5);
    {
      MessageCatcher catcher;
      StartedWindow w(sandbox);
      QVERIFY(catcher.messages().empty());  // offered instead of "cannot find"
      QCOMPARE(offered, (QStringList{"AutoCAD 2024", "AutoCAD LT 2019"}));
      QCOMPARE(w.form.conversionState().autocadExePath, autocad);
      // The newer release is handled as a typed path, so the default installation has to be
      // switched off. The braces give the literal the field's type, which QCOMPARE requires.
      QCOMPARE(w.form.autocadLocation().useDefaultInstall, std::uint8_t{0});
      QCOMPARE(w.operator()<QLabel>("Label4")->text(), QString("AutoCAD 2024"));
      // Leaving through ProgEND writes the settings record that is read back below.
      w.Click("ProgEND");
    }
    const std::optional<settings::SettingsRecord> record = settings::ReadSettingsFile(sandbox.settingsFile());
    QVERIFY(record.has_value());
    QCOMPARE(record->autocadPath, autocad);
    QCOMPARE(int(record->customPath), 1);
    QCOMPARE(record->autocadVersion, 0.0);  // no new codes in the record
    // The timer is still running and would answer a second offer too; clearing the list first
    // makes such an offer show up in it.
    offered.clear();
    MessageCatcher catcher;
    StartedWindow next(sandbox);
    QVERIFY(offered.isEmpty());
    QVERIFY(catcher.messages().empty());
    QCOMPARE(next.operator()<QLabel>("Label4")->text(), QString("AutoCAD 2024"));
  }

  void previewShowsTheDrawingWithTheCurrentSettingsAndZoomsAboutThePointer() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    w.form.DropFiles({Fixture("form_borders.xls").string()});
    w.form.menu().preview->trigger();
    auto* preview = w.form.findChild<PreviewWindow*>("Preview");
    QVERIFY(preview->isVisible());
    QVERIFY(catcher.messages().empty());
    QVERIFY(!preview->drawing().lines.empty());
    QVERIFY(preview->windowTitle().contains(QString::fromStdString(w.form.windowState().SelectedSheet())));
    // Kept for the last check, because the same preview window later holds another drawing.
    const float width = preview->drawing().preamble.width;
    // Nothing of a run stays behind: no script, no elapsed time.
    QVERIFY(!fs::exists(sandbox.scriptFile()));
    QCOMPARE(w.form.windowState().Label32, std::string("SEC"));

    const QPointF pointer(120, 90);
    const QPointF under = preview->DrawingPoint(pointer);
    const double scale = preview->scale();
    // One notch of a common wheel is an angle of 120, so 240 is two notches and the scale grows by
    // 1.25 twice, to 1.5625 times.
    QWheelEvent wheel(pointer, preview->mapToGlobal(pointer), {}, QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview, &wheel);
    QCOMPARE(preview->scale(), scale * 1.25 * 1.25);
    // Zooming about the pointer means that the drawing point under it stays put; the tolerance
    // only absorbs rounding.
    QVERIFY((preview->DrawingPoint(pointer) - under).manhattanLength() < 1e-6);
    QTest::mouseDClick(preview, Qt::LeftButton);
    QCOMPARE(preview->scale(), scale);

    // The preview follows the settings of the moment.
    w.Click("Command2");
    QWidget* form2 = w.form.findChild<QWidget*>("Form2");
    Control<QLineEdit>(form2, "Text6")->setText("12.2");
    QTest::mouseClick(Control<QPushButton>(form2, "ProgEND"), Qt::LeftButton);
    // The changed setting reaches the preview when it is shown again. The pointer found earlier
    // stays valid, since the same window is filled anew.
    w.form.ShowPreview();
    QCOMPARE(preview->drawing().preamble.width, width * 2);
  }

  void theSheetLookIsAMenuChoiceKeptInWindowIni() {
    Sandbox sandbox;
    fs::path arguments;
    UseAutocadAt(sandbox, sandbox.FakeAutocad(&arguments));
    const fs::path settingsBefore = sandbox.settingsFile();
    const std::string recordBefore = ReadFile(settingsBefore);
    {
      MessageCatcher catcher;
      StartedWindow w(sandbox);
      auto* look = w.form.findChild<QAction*>("SheetLookAction");
      QVERIFY(look != nullptr);
      QCOMPARE(look->text(), QString::fromUtf8("シートの見た目どおりに描く"));
      QVERIFY(look->isCheckable());
      QVERIFY(!look->isChecked());
      look->trigger();
      // Read while the window is still open: the choice is saved by the click itself and does not
      // wait for closing.
      QVERIFY(LoadPreferences(PreferencesPathIn(sandbox.programDirectory())).sheetLook);
      // The run draws the columns at their true width: 360 pt across for this form.
      w.form.DropFiles({Fixture("sheet_look.xls").string()});
      w.Click("STARTProg");
      QVERIFY(catcher.messages().empty());
      // The second corner has a negative y because the sheet runs downwards from the origin at its
      // top left.
      QVERIFY(ReadFile(sandbox.scriptFile()).find("ZOOM W 0,0 360,-368.25") != std::string::npos);
    }
    QCOMPARE(ReadFile(settingsBefore), recordBefore);  // never in the 497-byte record
    StartedWindow again(sandbox);
    QVERIFY(again.form.findChild<QAction*>("SheetLookAction")->isChecked());
    QVERIFY(again.form.windowState().look == engine::DrawingLook::Sheet);
  }
};

const Registered<WindowOutputsTest> registered("WindowOutputsTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "window_outputs_test.moc"
