// What the window tests share: a private program directory, finding controls by name, and a
// catcher that answers the message boxes the windows show.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gridwright::ui::test {

// Every test suite registers itself; main runs the one named on the command line, or all.
using SuiteFactory = std::function<std::unique_ptr<QObject>()>;
std::map<std::string, SuiteFactory>& Suites();
struct RegisterSuite {
  RegisterSuite(const char* name, SuiteFactory factory) { Suites().emplace(name, std::move(factory)); }
};

template <typename Suite>
struct Registered {
  explicit Registered(const char* name) : registration(name, [] { return std::make_unique<Suite>(); }) {}
  RegisterSuite registration;
};

// A fresh program directory (XDG_CONFIG_HOME) and Wine prefix for one test, with no AutoCAD
// installed unless the test installs one.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  std::filesystem::path root() const { return root_; }
  std::filesystem::path programDirectory() const { return root_ / "config" / "gridwright"; }
  std::filesystem::path settingsFile() const { return programDirectory() / "settings.dat"; }
  std::filesystem::path scriptFile() const { return programDirectory() / "scriptC.scr"; }
  // Creates the executable of a standard Windows-style path under the prefix.
  void InstallAutocad(const std::string& windowsPath) const;
  // An executable that writes its arguments, one a line, into the returned file.
  std::filesystem::path FakeAutocad(std::filesystem::path* argumentsFile) const;

 private:
  QTemporaryDir folder_;
  std::filesystem::path root_;
  QByteArray oldConfig_;
  QByteArray oldPrefix_;
};

// The control of that name in the window itself (not in one of its dialogs).
template <typename T>
T* Control(QWidget* window, const char* name) {
  for (T* widget : window->findChildren<T*>(QString::fromLatin1(name))) {
    if (widget->window() == window) return widget;
  }
  return nullptr;
}

struct CaughtMessage {
  QString title;
  QString text;
  QMessageBox::Icon icon;
};

// While it lives, every message box that opens is recorded and closed with its OK button (a
// question with Yes, or No when `answerYes` is false).
class MessageCatcher : public QObject {
 public:
  explicit MessageCatcher(bool answerYes = true);
  const std::vector<CaughtMessage>& messages() const { return messages_; }
  void clear() { messages_.clear(); }

 private:
  void Answer();
  QTimer timer_;
  bool answerYes_;
  std::vector<CaughtMessage> messages_;
};

// Types the text into the widget key by key, as the keyboard would (any characters).
void Type(QWidget* widget, const QString& text);

std::filesystem::path Fixture(const char* name);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace gridwright::ui::test
