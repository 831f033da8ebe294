/*
 * Builds the menu bar with its titles translated and hands back pointers to the menus and actions,
 * which belong to the bar and its menus. The actions do nothing until the caller connects them.
 * The list of recent workbooks is filled separately and can be refilled at any time, since each
 * filling first removes the old items.
 */
#include "ui/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "ui/japanese_fonts.h"
#include "ui/translation.h"

namespace gridwright::ui {
namespace {

QAction* AddItem(QMenu* menu, const char* name, const char* text, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(Tr(text));
  action->setObjectName(QString::fromLatin1(name));
  // An item given no shortcut arrives here with an empty key sequence and is left without one.
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* title) {
  QMenu* menu = bar->addMenu(Tr(title));
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

}  // namespace

MainMenu BuildMainMenu(QWidget* window) {
  MainMenu m;
  m.bar = new QMenuBar(window);
  m.bar->setObjectName(QStringLiteral("MenuBar"));
  m.bar->setNativeMenuBar(false);  // inside the window, on every desktop
  m.bar->setFont(JapaneseFont(kGothicProportional));

  m.file = AddMenu(m.bar, "FileMenu", QT_TRANSLATE_NOOP("Gridwright", "ファイル(&F)"));
  m.open = AddItem(m.file, "OpenAction", QT_TRANSLATE_NOOP("Gridwright", "開く(&O)…"), QKeySequence::Open);
  m.recent = m.file->addMenu(Tr(QT_TRANSLATE_NOOP("Gridwright", "最近使ったファイル(&R)")));
  m.recent->setObjectName(QStringLiteral("RecentMenu"));
  m.file->addSeparator();
  m.outputs = AddItem(m.file, "OutputsAction", QT_TRANSLATE_NOOP("Gridwright", "出力(&E)…"));
  m.file->addSeparator();
  m.quit = AddItem(m.file, "QuitAction", QT_TRANSLATE_NOOP("Gridwright", "終了(&X)"), QKeySequence(Qt::CTRL | Qt::Key_Q));

  m.view = AddMenu(m.bar, "ViewMenu", QT_TRANSLATE_NOOP("Gridwright", "表示(&V)"));
  m.preview = AddItem(m.view, "PreviewAction", QT_TRANSLATE_NOOP("Gridwright", "プレビュー(&P)"), QKeySequence(Qt::Key_F5));

  m.settings = AddMenu(m.bar, "SettingsMenu", QT_TRANSLATE_NOOP("Gridwright", "設定(&S)"));
  m.fineAdjustments = AddItem(m.settings, "FineAdjustmentsAction", QT_TRANSLATE_NOOP("Gridwright", "微調整(&A)…"));
  m.autocadSettings = AddItem(m.settings, "AutocadSettingsAction", QT_TRANSLATE_NOOP("Gridwright", "環境設定(&C)…"));
  m.settings->addSeparator();
  m.sheetLook = AddItem(m.settings, "SheetLookAction", QT_TRANSLATE_NOOP("Gridwright", "シートの見た目どおりに描く"));
  // A checkable action changes its own check mark when clicked and then emits toggled with the new
  // state.
  m.sheetLook->setCheckable(true);

  m.help = AddMenu(m.bar, "HelpMenu", QT_TRANSLATE_NOOP("Gridwright", "ヘルプ(&H)"));
  m.about = AddItem(m.help, "AboutAction", QT_TRANSLATE_NOOP("Gridwright", "バージョン情報(&A)…"));
  return m;
}

void FillRecentMenu(QMenu* menu, const QStringList& workbooks, const std::function<void(const QString&)>& choose) {
  // The menu owns the actions added below, so clearing deletes them together with their
  // connections; refilling leaves no doubled items.
  menu->clear();
  if (workbooks.isEmpty()) {
    menu->addAction(Tr(QT_TRANSLATE_NOOP("Gridwright", "(なし)")))->setEnabled(false);
    return;
  }
  int number = 0;
  for (const QString& workbook : workbooks) {
    ++number;
    QString shown = workbook;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));  // a path's "&" is no mnemonic
    // The number is substituted before the path, so a "%1" or "%2" inside a path stays as it is.
    // From the tenth item on, the mnemonic is the number's first digit.
    QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(number).arg(shown));
    action->setObjectName(QStringLiteral("Recent%1").arg(number));
    action->setData(workbook);
    // The path and the function are captured by value, because the caller's arguments may be gone
    // by the time the item is clicked.
    QObject::connect(action, &QAction::triggered, menu, [choose, workbook] { choose(workbook); });
  }
}

}  // namespace gridwright::ui
