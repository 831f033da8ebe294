// The main window's menu bar, above its client area: ファイル, 表示, 設定 and ヘルプ. The window
// connects the actions; a menu takes a further item by adding an action to it.
#pragma once

#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace gridwright::ui {

struct MainMenu {
  QMenuBar* bar = nullptr;
  QMenu* file = nullptr;
  QMenu* recent = nullptr;  // 最近使ったファイル
  QMenu* view = nullptr;
  QMenu* settings = nullptr;
  QMenu* help = nullptr;
  QAction* open = nullptr;
  QAction* outputs = nullptr;
  QAction* quit = nullptr;
  QAction* preview = nullptr;
  QAction* fineAdjustments = nullptr;
  QAction* autocadSettings = nullptr;
  QAction* sheetLook = nullptr;  // checked: the sheet look

  QAction* about = nullptr;
};

MainMenu BuildMainMenu(QWidget* window);

// The recent workbooks as numbered items ("&1 /path/Book.xls"); a click chooses that workbook.
// Without any, one disabled item says so.
void FillRecentMenu(QMenu* menu, const QStringList& workbooks, const std::function<void(const QString&)>& choose);

}  // namespace gridwright::ui
