#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <fstream>
#include <iterator>

namespace gridwright::ui::test {

std::map<std::string, SuiteFactory>& Suites() {
  // Built on the first call, so suites can register from static initializers in any file, whatever
  // order those run in.
  static std::map<std::string, SuiteFactory> suites;
  return suites;
}

Sandbox::Sandbox() : root_(folder_.path().toStdString()), oldConfig_(qgetenv("XDG_CONFIG_HOME")), oldPrefix_(qgetenv("WINEPREFIX")) {
  std::filesystem::create_directories(programDirectory());
  std::filesystem::create_directories(root_ / "wine" / "drive_c");
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root_ / "config").string()));
  qputenv("WINEPREFIX", QByteArray::fromStdString((root_ / "wine").string()));
}

Sandbox::~Sandbox() {
  qputenv("XDG_CONFIG_HOME", oldConfig_);
  qputenv("WINEPREFIX", oldPrefix_);
}

void Sandbox::InstallAutocad(const std::string& windowsPath) const {
  // "C:\Program Files\AutoCAD 2006\acad.exe" becomes "Program Files/AutoCAD 2006/acad.exe" under
  // drive_c.
  std::string relative = windowsPath.substr(3);  // after "C:\"
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  const std::filesystem::path file = root_ / "wine" / "drive_c" / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "MZ";
}

std::filesystem::path Sandbox::FakeAutocad(std::filesystem::path* argumentsFile) const {
  *argumentsFile = root_ / "autocad-arguments.txt";
  const std::filesystem::path program = root_ / "fake-acad";
  // The arguments go to a .part file that is then renamed, so a test waiting for the final name
  // never reads half a list.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << argumentsFile->string() << ".part'\nmv '"
                         << argumentsFile->string() << ".part' '" << argumentsFile->string() << "'\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program;
}

MessageCatcher::MessageCatcher(bool answerYes) : answerYes_(answerYes) {
  connect(&timer_, &QTimer::timeout, this, &MessageCatcher::Answer);
  timer_.start(5);
}

void MessageCatcher::Answer() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box == nullptr || !box->isVisible()) continue;
    messages_.push_back({box->windowTitle(), box->text(), box->icon()});
    // OK is tried first; answerYes_ matters only for a box without it.
    QAbstractButton* answer = box->button(QMessageBox::Ok);
    if (answer == nullptr) answer = box->button(answerYes_ ? QMessageBox::Yes : QMessageBox::No);
    if (answer != nullptr) answer->click();
  }
}

void Type(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    const ushort code = character.toUpper().unicode();
    // Printable ASCII maps to its Qt key code, as 'a' to 0x41 (Key_A). Other characters get
    // Key_unknown and reach the widget through the event's text.
    const int key = code >= 0x20 && code < 0x7F ? int(code) : int(Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &release);
  }
}

std::filesystem::path Fixture(const char* name) { return std::filesystem::path(GRIDWRIGHT_FIXTURES_DIR) / "xls" / name; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, not an error.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace gridwright::ui::test
