/*
 * Checks how picking a workbook changes the window state, with no window and no real workbook. The
 * tests start from one earlier choice, pass a fake sheet lister to the drop or the dialog
 * function, and compare the state afterwards. The two ways differ: a refused drop leaves the state
 * alone, a refused dialog choice clears it, and only a drop selects a sheet. When the workbook
 * cannot be read, both keep the earlier choice.
 */
#include <QTest>

#include "host/workbook.h"
#include "ui/workbook_choice.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {
namespace {

// Lists two sheets for any path, except paths containing "broken", which cannot be read.
std::vector<std::string> FakeLister(const std::filesystem::path& path) {
  if (path.string().find("broken") != std::string::npos) {
    // The error's kind selects the Japanese reason in the message; the English text given here
    // does not appear in it.
    throw host::WorkbookReadError(host::ReadErrorKind::NotCompoundFile, "not an OLE2 compound file");
  }
  return {"Sheet1", "My Sheet"};
}

// An earlier choice whose values all differ from those of a new workbook, apart from the index, so
// that a field left behind or overwritten by mistake shows. Label1 is the file name after one
// space.
engine::WindowState Chosen() {
  engine::WindowState window;
  window.TextA = "/data/old.xls";
  window.Label1 = " old.xls";
  window.List1Items = {"Old"};
  window.List1ListIndex = 0;
  return window;
}

class WorkbookChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  // The old .xls counts only in all small or all capital letters, while .xlsx, .xlsm, .xltx and
  // .xltm count in any case. Only the end of the file name matters, so a dot in the folder does
  // not help.
  void acceptsOnlyTheExactExtensions_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lower case") << "/d/Book1.xls" << true;
    QTest::newRow("upper case") << "/d/Book1.XLS" << true;
    QTest::newRow("mixed case") << "/d/Book1.Xls" << false;
    QTest::newRow("xlsx") << "/d/Book1.xlsx" << true;
    QTest::newRow("xlsm in capitals") << "/d/Book1.XLSM" << true;
    QTest::newRow("templates in any case") << "/d/Form.XlTx" << true;
    QTest::newRow("macro template") << "/d/Form.xltm" << true;
    QTest::newRow("binary workbook") << "/d/Book1.xlsb" << false;
    QTest::newRow("old template") << "/d/Book1.xlt" << false;
    QTest::newRow("xlsx with a suffix") << "/d/Book1.xlsx~" << false;
    QTest::newRow("no extension") << "/d/xls" << false;
    QTest::newRow("dot in the folder only") << "/d.xls/Book1" << false;
    QTest::newRow("two dots") << "/d/Book.1.xls" << true;
  }
  void acceptsOnlyTheExactExtensions() {
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    QCOMPARE(HasWorkbookExtension(path.toStdString()), accepted);
  }

  void dropListsTheFirstFileAndSelectsItsFirstSheet() {
    engine::WindowState window = Chosen();
    // Only the first of the three files is taken; the others are ignored without a message.
    const ChoiceResult result = ChooseWorkbookByDrop(window, {"/d/見積.xls", "/d/other.xls", "/d/third.xls"}, FakeLister);
    QVERIFY(result.errorMessage.empty());
    QCOMPARE(window.TextA, std::string("/d/見積.xls"));
    QCOMPARE(window.Label1, std::string(" 見積.xls"));
    QCOMPARE(window.List1Items, (std::vector<std::string>{"Sheet1", "My Sheet"}));
    QCOMPARE(window.List1ListIndex, 0);
  }

  void refusedDropChangesNothing() {
    engine::WindowState window = Chosen();
    // The first file decides alone: it is refused, and the good second one is not tried in its
    // place.
    ChooseWorkbookByDrop(window, {"/d/notes.txt", "/d/good.xls"}, FakeLister);
    QCOMPARE(window.TextA, std::string("/data/old.xls"));
    QCOMPARE(window.List1ListIndex, 0);
    ChooseWorkbookByDrop(window, {}, FakeLister);
    QCOMPARE(window.Label1, std::string(" old.xls"));
  }

  void dialogChoiceSelectsNoSheet() {
    engine::WindowState window = Chosen();
    ChooseWorkbookByDialog(window, "/d/Book1.XLS", FakeLister);
    QCOMPARE(window.Label1, std::string(" Book1.XLS"));
    QCOMPARE(window.List1Items.size(), 2u);
    // -1 means that no sheet is selected; after a dialog the user still has to pick one.
    QCOMPARE(window.List1ListIndex, -1);
  }

  void cancelledDialogLeavesTheChoice() {
    engine::WindowState window = Chosen();
    // An empty path stands for a cancelled dialog and is kept apart from a refused file, which
    // would clear the choice.
    ChooseWorkbookByDialog(window, "", FakeLister);
    QCOMPARE(window.TextA, std::string("/data/old.xls"));
    QCOMPARE(window.Label1, std::string(" old.xls"));
    QCOMPARE(window.List1ListIndex, 0);
  }

  void refusedDialogChoiceClearsTheChoice() {
    engine::WindowState window = Chosen();
    const ChoiceResult result = ChooseWorkbookByDialog(window, "/d/Book1.Xls", FakeLister);
    QVERIFY(result.errorMessage.empty());
    // The refused path still lands in TextA, although the label and the list are emptied and no
    // message is returned.
    QCOMPARE(window.TextA, std::string("/d/Book1.Xls"));
    QVERIFY(window.Label1.empty());
    QVERIFY(window.List1Items.empty());
    QCOMPARE(window.List1ListIndex, -1);
  }

  void unreadableWorkbookNamesTheReasonAndKeepsThePreviousChoice() {
    for (bool byDrop : {true, false}) {
      engine::WindowState window = Chosen();
      const ChoiceResult result = byDrop ? ChooseWorkbookByDrop(window, {"/d/broken.xls"}, FakeLister)
                                         : ChooseWorkbookByDialog(window, "/d/broken.xls", FakeLister);
      QCOMPARE(result.errorMessage, std::string("EXCELファイルを読み込めません。\r\n\r\n/d/broken.xls\r\n"
                                                "Excel ブック（.xlsx、.xlsm、.xls）ではありません。"));
      QCOMPARE(window.TextA, std::string("/data/old.xls"));
      QCOMPARE(window.Label1, std::string(" old.xls"));
      // The old list survives only if the sheets are read before any field is changed, because the
      // lister throws.
      QCOMPARE(window.List1Items, std::vector<std::string>{"Old"});
      QCOMPARE(window.List1ListIndex, 0);
    }
  }
};

const Registered<WorkbookChoiceTest> registered("WorkbookChoiceTest");

}  // namespace
}  // namespace gridwright::ui::test

#include "workbook_choice_test.moc"
