#include "export/picture/gui_application.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace gridwright::picture {
namespace {

// Qt's notes about its own environment (no XDG_RUNTIME_DIR and the like) are no concern of a
// command-line user; only its errors are shown.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "gridwright";
  static char* argv[] = {name, nullptr};
  // No window is ever shown: the offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietMessages);
  static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace gridwright::picture
