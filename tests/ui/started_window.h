// A started main window in its sandbox, for the tests that drive the whole window.
#pragma once

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "settings/settings_file.h"
#include "ui/main_window.h"
#include "ui_test_support.h"

namespace gridwright::ui::test {

// The end of the program is observed, not acted on.
struct StartedWindow {
  explicit StartedWindow(const Sandbox& sandbox) : form(sandbox.programDirectory()), ended(&form, &Form1::programEnded) {
    form.StartUp();
    form.show();
  }
  template <typename T>
  T* operator()(const char* name) {
    T* control = Control<T>(&form, name);
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }
  void Click(const char* name) { QTest::mouseClick((*this).operator()<QPushButton>(name), Qt::LeftButton); }
  Form1 form;
  QSignalSpy ended;
};

// The settings record of a typed AutoCAD path, so that a run starts that program.
inline void UseAutocadAt(const Sandbox& sandbox, const std::filesystem::path& program) {
  settings::SettingsRecord record;
  record.autocadVersion = 17;
  record.customPath = 1;
  record.autocadPath = program.string();
  QVERIFY(settings::WriteSettingsFile(sandbox.settingsFile(), record));
}

}  // namespace gridwright::ui::test
