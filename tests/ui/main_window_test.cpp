#include <limits>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <limits>
#include <QUrl>
#include <fstream>

#include "settings/settings_file.h"
#include "ui/main_window.h"
#include "started_window.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // A hostile settings.dat: the window starts with the defaults of its bad fields, says once which.
  void badStoredFieldsAreNamedOnceAtStartUp() {
    Sandbox sandbox;
    settings::SettingsRecord record;
    // With a stored version the start does not probe for AutoCAD, so no message about a missing
    // version is added to the one counted below.
    record.autocadVersion = 17;
    // A number that can be stored in the record but not used as a factor; the field falls back to
    // its default alone.
    record.fine.textHeightFactor = std::numeric_limits<float>::infinity();
    // A line break inside a layer name makes the name unusable, so the default name is shown
    // instead.
    record.textLayerName = "A\nB";
    QVERIFY(settings::WriteSettingsFile(sandbox.settingsFile(), record));
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    // Two bad fields give one message that names both, not one message for each.
    QCOMPARE(catcher.messages().size(), std::size_t{1});
    QCOMPARE(catcher.messages()[0].text,
             QString::fromUtf8("設定ファイルの次の項目が正しくないため、既定値を使います: 文字 高さ (textHeightFactor)、文字の画層名 (textLayerName)"));
    // The bad name is replaced in the box too, so the window does not go on showing what it
    // refused.
    QCOMPARE(w.operator()<QLineEdit>("GASO_T")->text(), QString("MOJI"));
  }

  void firstStartShowsTheDefaults() {
    Sandbox sandbox;
    // There is no settings file yet, so the version shown below is found by probing the sandbox.
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD LT 2006\\aclt.exe");
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    // The catcher is set up before the window because start-up itself may show messages.
    QVERIFY(catcher.messages().empty());
    QCOMPARE(w.form.windowTitle(), QString::fromUtf8("  Ｇｒｉｄｗｒｉｇｈｔ"));
    // The client area keeps its size, between the menu bar and the status line.
    QCOMPARE(w.form.findChild<QWidget*>("client")->size(), QSize(408, 279));
    QCOMPARE(w.form.findChild<QWidget*>("client")->y(), w.form.menu().bar->height());
    QCOMPARE(w.operator()<QLineEdit>("GASO_T")->text(), QString("MOJI"));
    QCOMPARE(w.operator()<QLineEdit>("GASO_K")->text(), QString("KEISEN"));
    QCOMPARE(w.operator()<QLineEdit>("T_YOKO")->text(), QString("Standard"));
    QCOMPARE(w.operator()<QLineEdit>("T_TATE")->text(), QString("@Standard"));
    QVERIFY(w.operator()<QRadioButton>("Option1(1)")->isChecked());
    QVERIFY(!w.operator()<QRadioButton>("Option1(0)")->isChecked());
    QCOMPARE(w.operator()<QComboBox>("Combo1")->currentText(), QString::fromUtf8("ＭＳ Ｐゴシック"));
    QCOMPARE(w.operator()<QLabel>("Label100")->text(), QString("  0% "));
    // The label comes from the version found and not from a stored one.
    QCOMPARE(w.operator()<QLabel>("Label4")->text(), QString("AutoCAD LT 2006"));
    QCOMPARE(w.operator()<QLabel>("Label1")->text(), QString());
    QCOMPARE(w.operator()<QListWidget>("List1")->count(), 0);
    QCOMPARE(w.operator()<QProgressBar>("ProgressBar1")->value(), 0);
    QCOMPARE(w.form.conversionState().scriptPath, sandbox.scriptFile().string());
    // The path is kept in its Windows form, although the file itself lies under the sandbox's
    // prefix.
    QCOMPARE(w.form.conversionState().autocadExePath, std::string("C:\\Program Files\\AutoCAD LT 2006\\aclt.exe"));
    // Positions in twips at 15 a pixel; controls in a frame are placed in the frame.
    QCOMPARE(w.operator()<QPushButton>("STARTProg")->geometry(), QRect(329, 226, 70, 47));
    // The frame must be the parent, since the position checked next is counted from the frame's
    // corner and not from the window's.
    QCOMPARE(w.operator()<QLineEdit>("T_YOKO")->parentWidget()->objectName(), QString("Frame3"));
    QCOMPARE(w.operator()<QLineEdit>("T_YOKO")->geometry(), QRect(78, 16, 113, 21));
    QCOMPARE(w.operator()<QGroupBox>("Frame1")->title(), QString::fromUtf8("ＡｕｔｏＣＡＤ文字タイプ"));
    // Starting must not write the settings; that is left to the ProgEND button.
    QVERIFY(!fs::exists(sandbox.settingsFile()));
  }

  void startWithoutAutocadTellsHowToSetItUp() {
    Sandbox sandbox;
    // The message appears while the window starts, so the catcher has to exist before it.
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    QCOMPARE(catcher.messages().size(), 1u);
    QCOMPARE(catcher.messages()[0].title, QString::fromUtf8("確認"));
    QCOMPARE(catcher.messages()[0].text,
             QString::fromUtf8("AutoCADのﾊﾞｰｼﾞｮﾝを特定できません。\n環境設定画面で設定して下さい。"));
    // No version gives an empty label, for which the window shows this text of its own.
    QCOMPARE(w.operator()<QLabel>("Label4")->text(), QString("AutoCAD  Ver?"));
    QVERIFY(w.form.conversionState().autocadExePath.empty());
  }

  // Letters, Down and End would each change an ordinary combo box; here the selection has to stay
  // on the opening font.
  void fontBoxChangesOnlyByPicking() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    StartedWindow w(sandbox);
    auto* combo = w.operator()<QComboBox>("Combo1");
    combo->setFocus();
    Type(combo, "M");
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_End);
    QCOMPARE(combo->currentText(), QString::fromUtf8("ＭＳ Ｐゴシック"));
    combo->setCurrentIndex(combo->findText(QString::fromUtf8("ＭＳ 明朝")));  // what picking from the list does
    // The window state follows the selection at once, without waiting for a run or for the end of
    // the program.
    QCOMPARE(w.form.windowState().Combo1, std::string("ＭＳ 明朝"));
  }

  void dropSelectsTheFirstSheetAndARunWritesTheScript() {
    Sandbox sandbox;
    fs::path arguments;
    UseAutocadAt(sandbox, sandbox.FakeAutocad(&arguments));
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    // Of the two files dropped, the first is taken and the other is ignored.
    w.form.DropFiles({Fixture("form_borders.xls").string(), Fixture("sheets.xls").string()});
    QCOMPARE(w.operator()<QLabel>("Label1")->text(), QString(" form_borders.xls"));
    auto* list = w.operator()<QListWidget>("List1");
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QString::fromUtf8("点検表"));
    // A drop selects the first sheet by itself, so the run can start without a click in the list.
    QVERIFY(list->item(0)->isSelected());

    // Spaces alone count as an empty name. The run then puts in its own default, which differs
    // from the MOJI shown at a first start.
    w.operator()<QLineEdit>("GASO_T")->setText("   ");
    w.Click("STARTProg");
    // The failure text reads the first message only when there is one, since it may be built even
    // if the check passes.
    QVERIFY2(catcher.messages().empty(), qPrintable(catcher.messages().empty() ? QString() : catcher.messages()[0].text));
    const std::string script = ReadFile(sandbox.scriptFile());
    // This command stands for the end of the script, so finding it shows that the writing did not
    // stop halfway.
    QVERIFY(script.find("_ZOOM E") != std::string::npos);
    QCOMPARE(w.operator()<QLineEdit>("GASO_T")->text(), QString::fromUtf8("文字"));  // the run's default, shown
    QCOMPARE(w.operator()<QLabel>("Label100")->text(), QString("100%"));
    QCOMPARE(w.operator()<QProgressBar>("ProgressBar1")->value(), 100);
    // A finished run ends this text with " Sec"; an aborted one leaves "SEC", as the protected
    // sheet shows.
    QVERIFY(QString::fromStdString(w.form.windowState().Label32).endsWith(" Sec"));
    QVERIFY(w.operator()<QPushButton>("STARTProg")->isEnabled());
    QVERIFY(!w.form.runInProgress());
    // AutoCAD was started with "/b" and the script as two arguments.
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(arguments), 5000);
    QCOMPARE(ReadFile(arguments), "/b\n" + sandbox.scriptFile().string() + "\n");
    // Starting AutoCAD does not end the program; the window stays for the next run.
    QCOMPARE(w.ended.count(), 0);
  }

  void filesDroppedOnTheListOrTheLabelsChooseTheWorkbook() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    StartedWindow w(sandbox);
    // Sends the two events of a drag by hand and returns whether the entering one was accepted.
    // The drop is sent even after a refusal, so the target must also cope with it then.
    auto drop = [](QWidget* target, const QList<QUrl>& urls) {
      QMimeData data;
      data.setUrls(urls);
      QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &enter);
      QDropEvent dropped(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &dropped);
      return enter.isAccepted();
    };
    const QUrl sheets = QUrl::fromLocalFile(QString::fromStdString(Fixture("sheets.xls").string()));
    const QUrl borders = QUrl::fromLocalFile(QString::fromStdString(Fixture("form_borders.xls").string()));
    // With two files the first one counts here too, the same as when they are handed to DropFiles.
    QVERIFY(drop(w.operator()<QListWidget>("List1"), {sheets, borders}));
    QCOMPARE(w.operator()<QLabel>("Label1")->text(), QString(" sheets.xls"));
    QCOMPARE(w.operator()<QListWidget>("List1")->currentItem()->text(), QString::fromUtf8("見積書"));
    // The labels take drops as well, and a later drop replaces the workbook chosen before.
    drop(w.operator()<QLabel>("Label21"), {borders});
    QCOMPARE(w.operator()<QLabel>("Label1")->text(), QString(" form_borders.xls"));
    // A text file, or something that is no file at all, leaves the choice.
    drop(w.operator()<QLabel>("Label20"), {QUrl::fromLocalFile("/tmp/notes.txt")});
    // A web address is refused as soon as it enters, because it names no local file, even though
    // it ends in ".xls".
    QVERIFY(!drop(w.operator()<QLabel>("Label1"), {QUrl("https://example.com/a.xls")}));
    QCOMPARE(w.operator()<QLabel>("Label1")->text(), QString(" form_borders.xls"));
    // The sheet selection survives the refused drops along with the file name.
    QCOMPARE(w.form.windowState().List1ListIndex, 0);
  }

  void browseShowsTheOpenFileDialogAndACancelChangesNothing() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    StartedWindow w(sandbox);
    w.form.DropFiles({Fixture("sheets.xls").string()});
    QString title;
    QString suffix;
    QTimer answer;
    // The click on Command1 does not return while the file dialog is open, so the dialog has to be
    // answered from a timer that runs inside its event loop.
    connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(top);
        // The timer may fire before the dialog is shown; such a tick is passed over and the next
        // one tries again.
        if (dialog == nullptr || !dialog->isVisible()) continue;
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        // The title and suffix are copied first, because the dialog may be gone once it has been
        // rejected.
        dialog->reject();
      }
    });
    // Started before the click, since nothing after the click runs until the dialog is closed.
    answer.start(10);
    w.Click("Command1");
    QCOMPARE(title, QString::fromUtf8("  変換したいEXCELファイルを選択"));
    QCOMPARE(suffix, QString("xls"));
    QCOMPARE(w.operator()<QLabel>("Label1")->text(), QString(" sheets.xls"));
    // Cancelling keeps the selected sheet too, not just the file name.
    QCOMPARE(w.form.windowState().List1ListIndex, 0);
  }

  void runWithoutASelectionAsksForIt() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    // Nothing has been chosen at this point, so the run asks for a file before it looks for a
    // sheet.
    w.Click("STARTProg");
    // Replaces the real dialog with a function that answers at once, so no timer is needed here.
    w.form.SetFileDialog([](QWidget*, const QString&) { return Fixture("sheets.xls").string(); });
    w.Click("Command1");
    // Browsing fills the list but selects nothing, unlike a drop. The next click on STARTProg
    // therefore asks for a sheet.
    QCOMPARE(w.operator()<QListWidget>("List1")->count(), 6);
    w.Click("STARTProg");
    QCOMPARE(catcher.messages().size(), 2u);
    QCOMPARE(catcher.messages()[0].text, QString::fromUtf8("ファイルを選択して下さい。"));
    QCOMPARE(catcher.messages()[1].text, QString::fromUtf8("SHEET を選択して下さい。"));
    // Both refusals come before any output, so no script is left behind.
    QVERIFY(!fs::exists(sandbox.scriptFile()));
  }

  void unreadableWorkbookIsReportedAndTheChoiceStays() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    // A good workbook is loaded first, so that there is a choice the failed one could disturb.
    w.form.DropFiles({Fixture("sheets.xls").string()});
    const fs::path broken = sandbox.root() / "broken.xls";
    std::ofstream(broken) << "not a workbook";
    w.form.DropFiles({broken.string()});
    QCOMPARE(catcher.messages().size(), 1u);
    // The message names the file, which matters because the window goes on showing the earlier
    // one.
    QVERIFY(catcher.messages()[0].text.contains(QString::fromStdString(broken.string())));
    QCOMPARE(catcher.messages()[0].icon, QMessageBox::Warning);
    QCOMPARE(w.operator()<QLabel>("Label1")->text(), QString(" sheets.xls"));
    // The list still has the six sheets of the earlier workbook. It must not be emptied before the
    // new file has been read.
    QCOMPARE(w.operator()<QListWidget>("List1")->count(), 6);
    QCOMPARE(w.form.windowState().List1ListIndex, 0);
  }

  // A launch that fails says so in Japanese with the complete script's place, and offers the DXF
  // of the same drawing to the desktop's program for DXF files.
  void failedLaunchIsExplainedAndOffersTheDxf_data() {
    QTest::addColumn<QString>("autocad");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "no-such-acad" << QString::fromUtf8("ファイルがありません");
    // The file is created as plain text without permission to execute, so it is found but cannot
    // be started.
    QTest::newRow("not executable") << "acad.txt" << QString::fromUtf8("実行する権限がありません");
    QTest::newRow("none configured") << "" << QString::fromUtf8("設定されていません");
  }
  void failedLaunchIsExplainedAndOffersTheDxf() {
    QFETCH(QString, autocad);
    QFETCH(QString, reason);
    Sandbox sandbox;
    // An empty name leaves the sandbox without AutoCAD, so no path is configured at all.
    if (!autocad.isEmpty()) {
      std::ofstream(sandbox.root() / "acad.txt") << "#!/bin/sh\n";
      UseAutocadAt(sandbox, sandbox.root() / autocad.toStdString());
    }
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    std::vector<fs::path> opened;
    // Takes the place of the desktop's opener and reports success, so that nothing is opened
    // during the test.
    w.form.SetDocumentOpener([&](const fs::path& file) {
      opened.push_back(file);
      return true;
    });
    w.form.DropFiles({Fixture("form_borders.xls").string()});
    // In the row without AutoCAD the start has already shown its own message, which must not be
    // counted with that of the launch.
    catcher.clear();
    w.Click("STARTProg");
    // The three kinds of failure each give a single message and differ in the reason it contains.
    QCOMPARE(catcher.messages().size(), 1u);
    const QString text = catcher.messages()[0].text;
    QVERIFY2(text.startsWith(QString::fromUtf8("AutoCAD を起動できませんでした。")), qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY(text.contains(QString::fromUtf8("スクリプトは最後まで書き出されています:\n") +
                          QString::fromStdString(sandbox.scriptFile().string())));
    // The message claims that the script is complete, so its last part is looked for in the file.
    QVERIFY(ReadFile(sandbox.scriptFile()).find("_ZOOM E") != std::string::npos);
    const fs::path dxf = sandbox.programDirectory() / "scriptC.dxf";
    // The drawing is offered once, and it lies in the program's directory.
    QCOMPARE(opened, std::vector<fs::path>{dxf});
    // This names the Japanese code page, which a reader of the DXF needs to decode the texts.
    QVERIFY(ReadFile(dxf).find("ANSI_932") != std::string::npos);
    QVERIFY(w.form.statusText().contains("scriptC.scr, scriptC.dxf"));
    // After a failed launch the window must be ready for another try.
    QVERIFY(w.operator()<QPushButton>("STARTProg")->isEnabled());
    QCOMPARE(w.ended.count(), 0);
  }

  void protectedSheetAbortsWithOneMessageAndAUsableWindow() {
    Sandbox sandbox;
    fs::path arguments;
    UseAutocadAt(sandbox, sandbox.FakeAutocad(&arguments));
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    w.form.DropFiles({Fixture("protected.xls").string()});
    // Choosing a protected sheet is allowed; it is the run that turns it down.
    QCOMPARE(w.form.windowState().SelectedSheet(), std::string("保護"));
    w.Click("STARTProg");
    QCOMPARE(catcher.messages().size(), 1u);  // the run's own message, nothing added by the window
    QCOMPARE(catcher.messages()[0].title, QString::fromUtf8("確認"));
    QCOMPARE(w.form.windowState().Label32, std::string("SEC"));
    // The run stops before the script is written, so AutoCAD has nothing to be started with.
    QVERIFY(!fs::exists(sandbox.scriptFile()));
    // The button is disabled during a run, so an abort has to enable it again on its way out.
    QVERIFY(w.operator()<QPushButton>("STARTProg")->isEnabled());
    QCOMPARE(w.ended.count(), 0);
  }

  void errorValueEndsTheProgramAfterItsMessage() {
    Sandbox sandbox;
    fs::path arguments;
    UseAutocadAt(sandbox, sandbox.FakeAutocad(&arguments));
    MessageCatcher catcher;
    StartedWindow w(sandbox);
    // Read before the run, to be compared with the file after the program has ended.
    const std::string settingsBefore = ReadFile(sandbox.settingsFile());
    w.form.DropFiles({Fixture("lo_formulas.xls").string()});
    QCOMPARE(w.form.windowState().SelectedSheet(), std::string("Formulas"));
    w.Click("STARTProg");
    QCOMPARE(catcher.messages().size(), 1u);
    QCOMPARE(catcher.messages()[0].title, QString::fromUtf8("実行エラー"));
    // Unlike the protected sheet, this failure ends the program: the signal is sent once and the
    // window is closed.
    QCOMPARE(w.ended.count(), 1);
    QVERIFY(!w.form.isVisible());
    QCOMPARE(ReadFile(sandbox.settingsFile()), settingsBefore);  // ending this way saves nothing
    QVERIFY(!fs::exists(arguments));                             // and starts no AutoCAD
  }

  // The dialogs are children of the window, so a run that disabled the whole window would disable
  // them too.
  void dialogsStayUsableWhileARunDisablesTheWindow() {
    Sandbox sandbox;
    fs::path arguments;
    UseAutocadAt(sandbox, sandbox.FakeAutocad(&arguments));
    StartedWindow w(sandbox);
    w.form.DropFiles({Fixture("form_borders.xls").string()});
    w.Click("Command2");
    QWidget* form2 = w.form.findChild<QWidget*>("Form2");
    QVERIFY(form2->isVisible());
    Control<QLineEdit>(form2, "Text7")->setText("9");
    QTest::mouseClick(Control<QPushButton>(form2, "ProgEND"), Qt::LeftButton);
    // OK in the dialog has changed the window's values at once, which gives the reset below
    // something to undo.
    QCOMPARE(w.form.fineAdjustments().textHeightFactor, 9.0f);
    w.Click("Command2");

    // The results are kept in flags and checked after the run, since a failed check inside the
    // lambda would leave the lambda and not the test.
    bool sawRun = false;
    bool startDisabled = false;
    // Runs from inside the run's event processing.
    QTimer::singleShot(0, &w.form, [&] {
      sawRun = w.form.runInProgress();
      startDisabled = !w.operator()<QPushButton>("STARTProg")->isEnabled();
      QTest::mouseClick(Control<QPushButton>(form2, "Command1"), Qt::LeftButton);  // reset, during the run
      w.form.close();                                                                 // refused during the run
    });
    w.Click("STARTProg");
    // Without this check the test could pass although the timer fired outside the run.
    QVERIFY(sawRun);
    QVERIFY(startDisabled);
    // The reset made during the run has taken effect and is still there after it.
    QCOMPARE(w.form.fineAdjustments().textHeightFactor, 0.7f);
    // The close request was refused and not put off: the window is still open when the run is
    // over.
    QVERIFY(w.form.isVisible());
    QCOMPARE(w.ended.count(), 0);
    QVERIFY(w.operator()<QPushButton>("STARTProg")->isEnabled());
  }

  void endSavesWhatTheNextStartRestores() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    {
      StartedWindow w(sandbox);
      QCOMPARE(w.operator()<QLabel>("Label4")->text(), QString("AutoCAD 2006"));
      QLineEdit* layer = w.operator()<QLineEdit>("GASO_T");
      layer->clear();
      // The trailing space is typed on purpose; the next start shows the name without it.
      Type(layer, QString::fromUtf8("文字層 "));
      // An emptied box has to come back empty, not with the default "@Standard".
      w.operator()<QLineEdit>("T_TATE")->clear();
      w.Click("Command2");
      QWidget* form2 = w.form.findChild<QWidget*>("Form2");
      Control<QLineEdit>(form2, "Text6")->setText("5.5");
      // Index 3 is the row for 1.25x, which the next start is expected to find again by its text.
      Control<QComboBox>(form2, "Combo1")->setCurrentIndex(3);
      QTest::mouseClick(Control<QPushButton>(form2, "ProgEND"), Qt::LeftButton);
      w.Click("ECO");
      QWidget* form3 = w.form.findChild<QWidget*>("Form3");
      QTest::mouseClick(Control<QRadioButton>(form3, "Option1(4)"), Qt::LeftButton);  // AutoCAD LT2002
      // Form3 is not confirmed with OK, so this text must not be saved, whereas the option clicked
      // just before it is.
      Control<QLineEdit>(form3, "Text1")->setText("typed but not confirmed");
      // Ending also closes Form3, which is still open at this point.
      w.Click("ProgEND");
      QCOMPARE(w.ended.count(), 1);
      QVERIFY(!form3->isVisible());
      // The inner scope destroys this window before the next one reads the file, as two runs of
      // the program would.
      QVERIFY(!w.form.isVisible());
    }
    // The record has a fixed size, whatever the length of the texts in it.
    QCOMPARE(fs::file_size(sandbox.settingsFile()), settings::kSettingsRecordSize);

    MessageCatcher catcher;
    StartedWindow next(sandbox);
    QVERIFY(catcher.messages().empty());
    QCOMPARE(next.operator()<QLineEdit>("GASO_T")->text(), QString::fromUtf8("文字層"));  // trailing space gone
    QCOMPARE(next.operator()<QLineEdit>("T_TATE")->text(), QString());
    QCOMPARE(next.operator()<QLineEdit>("GASO_K")->text(), QString("KEISEN"));
    // AutoCAD 2006 is the one installed, so a probe would have shown that name instead.
    QCOMPARE(next.operator()<QLabel>("Label4")->text(), QString("AutoCAD LT2002"));  // no probing
    QCOMPARE(next.form.fineAdjustments().columnWidthFactor, 5.5f);
    QCOMPARE(next.form.fineAdjustments().lineSpacingChoice, std::string("1.25行(1.25x)"));
    // The unconfirmed text of Form3 is gone, which leaves the typed path empty.
    QVERIFY(next.form.autocadLocation().userAutocadPath.empty());
  }

  void closeBoxEndsWithoutSaving() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    {
      StartedWindow w(sandbox);
      w.operator()<QLineEdit>("GASO_T")->setText("SAVED");
      w.Click("ProgEND");
    }
    // Kept as bytes, so that the comparison at the end would notice a change in any field.
    const std::string saved = ReadFile(sandbox.settingsFile());
    {
      StartedWindow w(sandbox);
      QCOMPARE(w.operator()<QLineEdit>("GASO_T")->text(), QString("SAVED"));
      // An edit that would show up in the file if the close box saved.
      w.operator()<QLineEdit>("GASO_T")->setText("CHANGED");
      // The about box is left open to see that closing the main window takes it along.
      w.Click("VERS");
      // Outside a run the window accepts the close, while during one it refuses.
      QVERIFY(w.form.close());
      QCOMPARE(w.ended.count(), 1);
      QVERIFY(!w.form.findChild<QWidget*>("frmAbout")->isVisible());
    }
    QCOMPARE(ReadFile(sandbox.settingsFile()), saved);
  }

  void aboutBoxIsOneBoxWithTheVersion() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    StartedWindow w(sandbox);
    w.Click("VERS");
    // The second click has to bring up the box that is already open. A new one each time would be
    // found twice by the search below.
    w.Click("VERS");
    const QList<QWidget*> boxes = w.form.findChildren<QWidget*>("frmAbout");
    QCOMPARE(boxes.size(), 1);
    QWidget* about = boxes.front();
    QVERIFY(about->isVisible());
    QCOMPARE(about->windowTitle(), QString::fromUtf8("   ﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(Control<QLabel>(about, "lblVersion")->text(), QString("Ver 1.0.0"));
    QCOMPARE(Control<QLabel>(about, "lblTitle")->text(), QString("Gridwright"));
    QVERIFY(w.operator()<QPushButton>("STARTProg")->isEnabled());  // the main window stays usable
    // OK hides the box but does not have to delete it, so it can still be asked whether it is
    // visible.
    QTest::mouseClick(Control<QPushButton>(about, "cmdOK"), Qt::LeftButton);
    QVERIFY(!about->isVisible());
  }
};

// The name given here is the one to pass as the first argument to run this suite alone.
const Registered<MainWindowTest> registered("MainWindowTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "main_window_test.moc"
