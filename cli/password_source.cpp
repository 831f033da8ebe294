/*
 * Builds a callable that yields a workbook password on request, taken from a file's first line or
 * typed at a terminal prompt. The callable shares one State with its object, so a typed password
 * and the number of prompts carry over from one open to the next. Its argument tells whether the
 * last answer was wrong, which ends the file route and makes the terminal route ask again.
 */
#include "cli/password_source.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <optional>

namespace gridwright::cli {
namespace {

constexpr int kTerminalAttempts = 3;

// The first line of the file (without its line end), or nothing when it cannot be read.
std::optional<host::Password> FirstLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "gridwright-cli: パスワードファイルを読めません: " << path << '\n';
    return std::nullopt;
  }
  std::string line;
  // An empty file leaves the line empty and so gives an empty password, not "nothing", which is
  // kept for a file that cannot be opened.
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  host::Password password(line);
  host::WipeSecret(line.data(), line.size());
  return password;
}

// Reads one line from the terminal with its echo off.
std::optional<host::Password> AskTerminal(const std::string& workbook, bool wrongBefore) {
  // The controlling terminal is opened by name, so the prompt works even when standard input or
  // output is redirected.
  const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return std::nullopt;
  const std::string prompt = std::string(wrongBefore ? "パスワードが違います。\n" : "") + "パスワード (" + workbook + "): ";
  [[maybe_unused]] ssize_t written = ::write(tty, prompt.data(), prompt.size());
  termios saved{};
  const bool terminal = ::tcgetattr(tty, &saved) == 0;
  if (terminal) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // ECHONL still echoes the line end while the typing stays hidden, so later output starts on a
    // new line.
    quiet.c_lflag |= ECHONL;
    ::tcsetattr(tty, TCSAFLUSH, &quiet);
  }
  char line[512];
  std::size_t length = 0;
  bool ended = false;
  while (length < sizeof line) {
    char c;
    const ssize_t got = ::read(tty, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (c == '\n') {
      ended = true;
      break;
    }
    line[length++] = c;
  }
  if (terminal) ::tcsetattr(tty, TCSAFLUSH, &saved);
  ::close(tty);
  std::optional<host::Password> password;
  // Only a line closed by a newline counts. End of input, a read error or 512 bytes without a
  // newline give nothing, never a cut password.
  if (ended) password.emplace(std::string_view(line, length));
  host::WipeSecret(line, sizeof line);
  return password;
}

}  // namespace

struct CommandLinePasswords::State {
  std::string passwordFile;
  std::string workbook;
  std::optional<host::Password> typed;  // the last password typed, until it proves wrong
  int asked = 0;
};

CommandLinePasswords::CommandLinePasswords(std::string passwordFile, std::string workbook)
    : state_(std::make_shared<State>()) {
  state_->passwordFile = std::move(passwordFile);
  state_->workbook = std::move(workbook);
  source_ = [state = state_](bool wrongBefore) -> std::optional<host::Password> {
    // The file holds one password: once it proved wrong there is nothing more to try.
    if (!state->passwordFile.empty()) return wrongBefore ? std::nullopt : FirstLine(state->passwordFile);
    // A wrong password must be dropped before the next test, or it would be handed out again
    // without asking.
    if (wrongBefore) state->typed.reset();
    if (state->typed) return host::Password(state->typed->utf8());
    if (state->asked >= kTerminalAttempts) return std::nullopt;
    // Counted before the prompt, so a cancelled prompt uses up an attempt too; the count runs for
    // the object's whole life.
    ++state->asked;
    std::optional<host::Password> typed = AskTerminal(state->workbook, wrongBefore);
    if (!typed) return std::nullopt;
    state->typed = host::Password(typed->utf8());
    return typed;
  };
}

CommandLinePasswords::~CommandLinePasswords() = default;

}  // namespace gridwright::cli
