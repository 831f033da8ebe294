// The window speaks Japanese, with Qt's own dialogs in Japanese too, on every locale but an
// English one, where the window's texts come from the English translation.
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "started_window.h"
#include "ui/application_setup.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void theLocaleChoosesTheLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("ja_JP") << "ja_JP" << false;
    QTest::newRow("en_US") << "en_US" << true;
    QTest::newRow("en_GB") << "en_GB" << true;
    QTest::newRow("de_DE") << "de_DE" << false;
    QTest::newRow("C") << "C" << false;
  }
  void theLocaleChoosesTheLanguage() {
    QFETCH(QString, locale);
    QFETCH(bool, english);
    QCOMPARE(LanguageFor(QLocale(locale)) == Language::English, english);
  }

  // The test program prepared itself as the program does on a Japanese locale.
  void qtsOwnDialogsSpeakJapanese() {
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QString::fromUtf8("ファイル名(&N):"));
  }

  void theEnglishTranslationCoversTheWindow() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/gridwright_en.qm")));
    QCoreApplication::installTranslator(&english);
    {
      StartedWindow w(sandbox);
      QCOMPARE(w.operator()<QPushButton>("STARTProg")->text(), QString("Run"));
      QCOMPARE(w.operator()<QPushButton>("Command1")->text(), QString("Browse"));
      QCOMPARE(w.form.menu().file->title(), QString("&File"));
      QCOMPARE(w.form.windowTitle(), QString("  Gridwright"));
    }
    QCoreApplication::removeTranslator(&english);
    StartedWindow japanese(sandbox);
    QCOMPARE(japanese.operator()<QPushButton>("STARTProg")->text(), QString::fromUtf8("変換"));
  }
};

const Registered<LanguageTest> registered("LanguageTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "language_test.moc"
