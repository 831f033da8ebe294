/*
 * Drives the main window through its named buttons and saves a picture of each window this brings
 * up. Each form is looked up among the window's children after the click, pictured, then hidden
 * before the next. A missing form or failed save makes the result false, but the later pictures
 * are still tried.
 */
#include "app/screenshots.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include "ui/main_window.h"
#include "ui/outputs_dialog.h"
#include "ui/preview_window.h"

namespace gridwright::app {
namespace {

// Handles events 20 times with 10 ms sleeps between, about 0.2 s in all, so that queued layouts
// and paints are done before a grab.
void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
}

// findChildren also descends into child dialogs, so a widget of the same name there is passed over
// by its top-level window.
template <typename T>
T* Find(QWidget* window, const char* name) {
  for (T* widget : window->findChildren<T*>(QString::fromLatin1(name))) {
    if (widget->window() == window) return widget;
  }
  return nullptr;
}

bool Save(QWidget* window, const QDir& folder, const char* file) {
  Settle();
  return window != nullptr && window->grab().save(folder.filePath(QString::fromLatin1(file)));
}

void Click(QWidget* window, const char* name) {
  if (auto* button = Find<QAbstractButton>(window, name)) button->click();
}

}  // namespace

bool SaveScreenshots(ui::Form1& window, const QString& folder) {
  QDir dir(folder);
  if (!dir.mkpath(QStringLiteral("."))) return false;
  bool saved = Save(&window, dir, "form1.png");

  Click(&window, "Command2");
  QWidget* form2 = window.findChild<QWidget*>(QStringLiteral("Form2"));
  // Save stands left of && so that it runs even after an earlier failure.
  saved = Save(form2, dir, "form2.png") && saved;
  if (form2 != nullptr) form2->hide();

  Click(&window, "ECO");
  QWidget* form3 = window.findChild<QWidget*>(QStringLiteral("Form3"));
  saved = Save(form3, dir, "form3.png") && saved;
  if (form3 != nullptr) {
    Click(form3, "Check1");
    saved = Save(form3, dir, "form3-path.png") && saved;
    form3->hide();
  }

  Click(&window, "VERS");
  QWidget* about = window.findChild<QWidget*>(QStringLiteral("frmAbout"));
  saved = Save(about, dir, "frmAbout.png") && saved;
  if (about != nullptr) about->hide();

  // The menu bar with its 設定 menu open, as the window and the menu together.
  QMenu* settings = window.menu().settings;
  window.menu().bar->setActiveAction(settings->menuAction());
  Settle();
  // The open menu is a window of its own, absent from this grab, so it is painted in at its screen
  // position.
  QPixmap withMenu = window.grab();
  {
    QPainter painter(&withMenu);
    painter.drawPixmap(window.mapFromGlobal(settings->pos()), settings->grab());
  }
  settings->hide();
  saved = withMenu.save(dir.filePath(QStringLiteral("form1-menu.png"))) && saved;

  ui::OutputsDialog outputs(window.preferences().outputs, QStringLiteral("~/.config/gridwright"), &window);
  outputs.show();
  saved = Save(&outputs, dir, "outputs.png") && saved;
  outputs.hide();

  window.ShowPreview();
  QWidget* preview = window.findChild<ui::PreviewWindow*>(QStringLiteral("Preview"));
  if (preview != nullptr) preview->resize(720, 420);
  saved = Save(preview, dir, "preview.png") && saved;
  return saved;
}

}  // namespace gridwright::app
