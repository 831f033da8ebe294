#include "export/picture/gui_application.h"

#include <QGuiApplication>

#include <memory>

namespace gridwright::picture {

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "gridwright";
  static char* argv[] = {name, nullptr};
  // No window is ever shown: the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace gridwright::picture
