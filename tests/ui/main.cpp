// Runs the window test suites on the offscreen platform: the one named as the first argument,
// or all of them.
#include <QApplication>
#include <QTest>
#include <cstring>
#include <vector>

#include "ui/application_setup.h"
#include "ui_test_support.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Japanese, as the program shows itself on any locale but an English one.
  gridwright::ui::PrepareApplication(application, gridwright::ui::Language::Japanese);

  auto& suites = gridwright::ui::test::Suites();
  std::vector<char*> arguments(argv, argv + argc);
  const char* only = nullptr;
  if (argc > 1 && suites.count(argv[1]) != 0) {
    only = argv[1];
    arguments.erase(arguments.begin() + 1);
  }
  int failures = 0;
  for (const auto& [name, make] : suites) {
    if (only != nullptr && name != only) continue;
    const auto suite = make();
    failures += QTest::qExec(suite.get(), static_cast<int>(arguments.size()), arguments.data());
  }
  return failures == 0 ? 0 : 1;
}
