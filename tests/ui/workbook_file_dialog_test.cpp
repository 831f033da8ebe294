// The open-file dialog lists exactly what a choice accepts, opens in the last workbook's folder,
// and the recent workbooks are kept in window.ini.
#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "started_window.h"
#include "ui/workbook_file_dialog.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

namespace fs = std::filesystem;

// The file names the dialog's list shows in its folder.
QSet<QString> Listed(QFileDialog& dialog) {
  QSet<QString> names;
  auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (view == nullptr) return names;
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) names << view->model()->index(row, 0, root).data().toString();
  return names;
}

class WorkbookFileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void listsExactlyTheFilesAChoiceAccepts() {
    Sandbox sandbox;
    const fs::path folder = sandbox.root() / "books";
    fs::create_directories(folder / "sub");
    for (const char* name : {"a.xls", "B.XLS", "Mixed.Xls", "c.xlsx", "D.XLSX", "e.XlsM", "f.xltx", "g.xlsb", "h.txt"}) {
      std::ofstream(folder / name) << "x";
    }
    WorkbookFileDialog dialog(nullptr, QString::fromStdString(folder.string()));
    dialog.show();
    QCOMPARE(dialog.nameFilters().front(), QString::fromUtf8("Excel ブック (*.xlsx *.xlsm *.xls)"));
    const QSet<QString> books{"sub", "a.xls", "B.XLS", "c.xlsx", "D.XLSX", "e.XlsM"};
    QTRY_COMPARE(Listed(dialog), books);
    dialog.selectNameFilter(dialog.nameFilters().at(1));
    QTRY_COMPARE(Listed(dialog), (QSet<QString>{"sub", "f.xltx"}));
    QCOMPARE(dialog.nameFilters().size(), 2);  // nothing that would list refused files

    // A refused name typed into the dialog is refused there, with a message.
    MessageCatcher catcher;
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("Mixed.Xls");
    dialog.accept();
    QCOMPARE(catcher.messages().size(), 1u);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
  }

  void opensInTheLastWorkbooksFolderAndKeepsTheRecentOnes() {
    Sandbox sandbox;
    sandbox.InstallAutocad("C:\\Program Files\\AutoCAD 2006\\acad.exe");
    const fs::path folder = sandbox.root() / "図面";
    fs::create_directories(folder);
    std::vector<fs::path> books;
    for (int i = 1; i <= 9; ++i) {
      books.push_back(folder / ("book" + std::to_string(i) + ".xls"));
      fs::copy_file(Fixture("sheets.xls"), books.back());
    }
    {
      StartedWindow w(sandbox);
      QString openedIn = "not asked";
      w.form.SetFileDialog([&](QWidget*, const QString& start) {
        openedIn = start;
        return std::string();
      });
      for (const fs::path& book : books) w.form.DropFiles({book.string()});
      w.form.DropFiles({books[3].string()});  // again: it moves to the front, once
      w.Click("Command1");
      QCOMPARE(openedIn, QString::fromStdString(folder.string()));
      w.form.close();  // the close box: the recent list is kept all the same
    }
    StartedWindow next(sandbox);
    const QList<QAction*> recent = next.form.menu().recent->actions();
    QCOMPARE(recent.size(), 8);
    QCOMPARE(recent[0]->data().toString(), QString::fromStdString(books[3].string()));
    QCOMPARE(recent[1]->data().toString(), QString::fromStdString(books[8].string()));
    QCOMPARE(recent[7]->data().toString(), QString::fromStdString(books[1].string()));
    QVERIFY(recent[0]->text().startsWith("&1 "));
    recent[2]->trigger();
    QCOMPARE(next.form.windowState().TextA, books[7].string());
    QCOMPARE(next.form.windowState().List1ListIndex, 0);  // like a drop: ready to convert
    QVERIFY(!fs::exists(sandbox.settingsFile()));  // nothing of this is in settings.dat
  }
};

const Registered<WorkbookFileDialogTest> registered("WorkbookFileDialogTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "workbook_file_dialog_test.moc"
