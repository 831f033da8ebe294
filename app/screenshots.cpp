#include "app/screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include "ui/main_window.h"

namespace gridwright::app {
namespace {

void Settle() {
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
}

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
  return saved;
}

}  // namespace gridwright::app
