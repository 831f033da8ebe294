// gridwright: the desktop program.
#include <QApplication>
#include <QCommandLineParser>
#include <iostream>

#include "app/screenshots.h"
#include "platform/program_directory.h"
#include "platform/single_instance.h"
#include "ui/application_setup.h"
#include "ui/japanese_fonts.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

int main(int argc, char** argv) {
  using namespace gridwright;
  // Before anything is shown: a second instance ends at once, silently.
  const std::filesystem::path programDirectory = platform::ProgramDirectory();
  const platform::SingleInstanceLock lock(programDirectory);
  if (lock.status() == platform::SingleInstanceLock::Status::HeldElsewhere) return 0;

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Gridwright"));
  ui::PrepareApplication(application, ui::LanguageFor(QLocale::system()));
  // Without the lock a second window could not be told from the first: refuse to start.
  if (lock.status() == platform::SingleInstanceLock::Status::Unavailable) {
    const std::string text = "ほかに起動中の Gridwright がないか確かめられないため、起動できません。\r\n" + lock.reason();
    std::cerr << "gridwright: " << lock.reason() << '\n';
    ui::ShowMessageBox(nullptr, text, "Gridwright", engine::MessageIcon::Critical);
    return 1;
  }

  QCommandLineParser parser;
  QCommandLineOption screenshots(QStringLiteral("screenshot"), QStringLiteral("Save pictures of the windows."),
                                 QStringLiteral("folder"));
  screenshots.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(screenshots);
  parser.addPositionalArgument(QStringLiteral("workbook"), QStringLiteral("With --screenshot: a workbook to show as dropped."));
  parser.process(application);

  // Without a font for Japanese every caption would be boxes: said once, before the window.
  if (!ui::JapaneseFontInstalled()) {
    ui::ShowMessageBox(nullptr, ui::kNoJapaneseFontMessage, "Gridwright", engine::MessageIcon::Exclamation);
  }

  ui::Form1 window(programDirectory);
  QObject::connect(&window, &ui::Form1::programEnded, &application, [] { QCoreApplication::exit(0); });
  window.StartUp();
  window.show();
  if (parser.isSet(screenshots)) {
    std::vector<std::string> dropped;
    for (const QString& file : parser.positionalArguments()) dropped.push_back(file.toStdString());
    if (!dropped.empty()) window.DropFiles(dropped);
    return app::SaveScreenshots(window, parser.value(screenshots)) ? 0 : 1;
  }
  return QApplication::exec();
}
