/*
 * Checks how the AutoCAD version and program path are worked out at start-up and how they pass
 * through the settings file. ResolveAutocad takes a stored code, a typed path and two callbacks,
 * one asked whether a path exists and one given messages, so the tests answer from a list and
 * touch no disk. It leaves the code and the dialog choice in the location and returns the path and
 * label. The later tests send the same location through SaveSettings and LoadSettings in a
 * sandbox, where the choice outranks the code and a path is used only when the record asks for it.
 */
#include <QTest>
#include <set>

#include "settings/settings_file.h"
#include "ui/autocad_location.h"
#include "ui/settings_session.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

// The code must be one of the table's, since the row found is dereferenced without a check.
const char* StandardPath(int code) { return FindAutocadByCode(code)->standardPath; }

class AutocadLocationTest : public QObject {
  Q_OBJECT

 private slots:
  // A stored 0 means that no version is known and the table is probed. With 7 and 17 installed the
  // answer is 17, and with 3 and 41 it is 41, so the order of probing decides and not the order of
  // the installed list.
  void resolvesTheStoredVersionOrProbes_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("exePath");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<bool>("message");
    const QString lt2004 = StandardPath(5);
    QTest::newRow("2006 found before LT 2006") << 0.0 << QStringList{StandardPath(7), StandardPath(17)} << 17
                                              << QString(StandardPath(17)) << "AutoCAD 2006" << false;
    QTest::newRow("2007 probed first") << 0.0 << QStringList{StandardPath(3), StandardPath(41)} << 41
                                       << QString(StandardPath(41)) << "AutoCAD 2007" << false;
    // Nothing is installed here, yet the standard path of code 5 comes back: a stored code is
    // taken at its word.
    QTest::newRow("stored code is not probed") << 5.0 << QStringList{} << 5 << lt2004 << "AutoCAD LT 2004" << false;
    QTest::newRow("LT2002 without a space") << 4.0 << QStringList{} << 4 << QString(StandardPath(4)) << "AutoCAD LT2002"
                                            << false;
    QTest::newRow("nothing installed") << 0.0 << QStringList{} << 0 << "" << "" << true;
    // Code 99 has no table row. It stays in effect with an empty path and label, raises no
    // message, and does not fall back to the installed 2006.
    QTest::newRow("unknown stored code") << 99.0 << QStringList{StandardPath(17)} << 99 << "" << "" << false;
  }

  void resolvesTheStoredVersionOrProbes() {
    QFETCH(double, stored);
    QFETCH(QStringList, installed);
    QFETCH(int, code);
    QFETCH(QString, exePath);
    QFETCH(QString, label4);
    QFETCH(bool, message);
    AutocadLocation location;
    std::vector<std::string> probed;
    std::vector<std::string> messages;
    const ResolvedAutocad resolved = ResolveAutocad(
        location, stored, "",
        [&](std::string_view path) {
          // Recording the paths asked for lets the checks below tell a lookup by code from a
          // probe.
          probed.emplace_back(path);
          return installed.contains(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
        },
        [&](std::string_view text) { messages.emplace_back(text); });
    QCOMPARE(int(location.autocadVersionCode), code);
    QCOMPARE(QString::fromStdString(resolved.exePath), exePath);
    QCOMPARE(QString::fromStdString(resolved.label4), label4);
    QCOMPARE(messages.size(), message ? 1u : 0u);
    if (message) {
      QCOMPARE(messages.front(), std::string("AutoCADのﾊﾞｰｼﾞｮﾝを特定できません。\r\n環境設定画面で設定して下さい。"));
      // Giving up is allowed only after as many probes as the table has rows.
      QCOMPARE(probed.size(), AutocadInstallTable.size());
    }
    if (stored != 0) QVERIFY(probed.empty());
    // The version found is selected in the dialog, as if its option had been clicked.
    QCOMPARE(location.autocadVersionChoice, FindAutocadByCode(code) != nullptr ? double(code) : 0.0);
  }

  void typedPathWinsWhenTheDefaultInstallIsOff() {
    AutocadLocation location;
    location.useDefaultInstall = 0;
    location.userAutocadPath = "/opt/acad/acad.exe";
    // The probe answers false throughout, so the typed path is returned without having been found,
    // while the label still comes from code 17.
    const ResolvedAutocad resolved = ResolveAutocad(
        location, 17, location.userAutocadPath, [](std::string_view) { return false; }, [](std::string_view) {});
    QCOMPARE(resolved.exePath, std::string("/opt/acad/acad.exe"));
    QCOMPARE(resolved.label4, std::string("AutoCAD 2006"));
  }

  void tableHoldsTheTenInstallationsAndTheirOptions() {
    // A set drops duplicates, so ten entries also prove that the option numbers differ. Number 6
    // is not among them.
    std::set<int> options;
    for (const AutocadInstall& row : AutocadInstallTable) options.insert(row.option);
    QCOMPARE(options, (std::set<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10}));
    QCOMPARE(FindAutocadByOption(10)->optionCaption, "AutoCAD Mechanical 2006");
    // The caption and the version name of one row may be spaced differently, so neither can stand
    // in for the other.
    QCOMPARE(FindAutocadByCode(21)->optionCaption, "AutoCAD LT2007");
    QCOMPARE(FindAutocadByCode(21)->versionName, "AutoCAD LT 2007");
    QCOMPARE(FindAutocadByCode(3)->standardPath, "C:\\Program Files\\AutoCAD LT 2000i\\aclt.exe");
  }

  // A choice of 0 means none was made, so code 41 is saved as 41. With choice 16 the same code is
  // passed over and 16 is saved.
  void savedVersionIsTheChoiceElseTheCodeInEffect_data() {
    QTest::addColumn<double>("choice");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("saved");
    QTest::newRow("no choice") << 0.0 << 41 << 41.0;
    QTest::newRow("choice made") << 16.0 << 41 << 16.0;
    QTest::newRow("nothing") << 0.0 << 0 << 0.0;
  }

  void savedVersionIsTheChoiceElseTheCodeInEffect() {
    QFETCH(double, choice);
    QFETCH(int, code);
    QFETCH(double, saved);
    Sandbox sandbox;
    engine::WindowState window;
    settings::FineAdjustments fine;
    AutocadLocation location;
    location.autocadVersionChoice = choice;
    location.autocadVersionCode = static_cast<std::uint8_t>(code);
    QVERIFY(SaveSettings(sandbox.settingsFile(), window, fine, location));
    QCOMPARE(settings::ReadSettingsFile(sandbox.settingsFile())->autocadVersion, saved);
  }

  void loadingAppliesTheRecordOrLeavesTheDefaults() {
    Sandbox sandbox;
    engine::WindowState window;
    settings::FineAdjustments fine;
    AutocadLocation location;
    // Set against the default on purpose, so that the load below is seen to put it back to 1 when
    // there is no settings file.
    location.useDefaultInstall = 0;
    std::string exePath;
    QCOMPARE(LoadSettings(sandbox.settingsFile(), {window, fine, location, exePath}), 0.0);
    QCOMPARE(int(location.useDefaultInstall), 1);
    QCOMPARE(window.GASO_T, std::string("MOJI"));

    // A custom path and an old typed path kept while the default install is in use.
    settings::SettingsRecord record;
    record.autocadVersion = 6;
    record.autocadPath = "C:\\old\\acad.exe";
    // With 0 the old path is still loaded into the location for the dialog to show, but it is not
    // handed out as the program to start.
    record.customPath = 0;
    record.textLayerName = "";
    QVERIFY(settings::WriteSettingsFile(sandbox.settingsFile(), record));
    QCOMPARE(LoadSettings(sandbox.settingsFile(), {window, fine, location, exePath}), 6.0);
    QCOMPARE(location.userAutocadPath, std::string("C:\\old\\acad.exe"));
    QCOMPARE(int(location.useDefaultInstall), 1);
    QVERIFY(exePath.empty());
    QCOMPARE(window.GASO_T, std::string());  // an emptied box reads back empty

    record.customPath = 1;
    QVERIFY(settings::WriteSettingsFile(sandbox.settingsFile(), record));
    // The same record with the flag turned on now yields the path for starting AutoCAD as well.
    LoadSettings(sandbox.settingsFile(), {window, fine, location, exePath});
    QCOMPARE(int(location.useDefaultInstall), 0);
    QCOMPARE(exePath, std::string("C:\\old\\acad.exe"));
  }
};

const Registered<AutocadLocationTest> registered("AutocadLocationTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "autocad_location_test.moc"
