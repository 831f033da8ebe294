#include "platform/process_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/windows_path.h"

extern char** environ;

namespace gridwright::platform {
namespace {

// What the child reports through the pipe when it cannot get as far as exec.
struct ChildFailure {
  int stage;  // 0 setsid/fork of the intermediate, 1 exec
  int error;
};

// Why an exec or a look-up failed, in the words of the program's messages.
std::string ReasonText(int error) {
  switch (error) {
    case ENOENT:
      return "ファイルがありません";
    case EACCES:
    case EPERM:
      return "実行する権限がありません (ファイルに実行の許可を付けて下さい)";
    case ENOEXEC:
      return "実行できる形式のファイルではありません";
    case ENOTDIR:
      return "パスの途中がフォルダではありません";
    case EISDIR:
      return "フォルダです";
    case ETXTBSY:
      return "書き込み中のため実行できません";
    default:
      return std::strerror(error);
  }
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Resolves a program name without "/" on PATH, in the parent: the forked child may only make
// async-signal-safe calls.
std::string ResolveProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* pathVariable = std::getenv("PATH");
  std::string_view path = pathVariable != nullptr ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = path.find(':');
    std::string candidate(path.substr(0, colon));
    if (candidate.empty()) candidate.push_back('.');
    candidate.push_back('/');
    candidate.append(program);
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    path.remove_prefix(colon + 1);
  }
  return {};
}

void WriteFailure(int fd, int stage, int error) {
  const ChildFailure failure{stage, error};
  [[maybe_unused]] const ssize_t written = write(fd, &failure, sizeof failure);
}

// In the grandchild: a clean signal state and no terminal, then exec.
[[noreturn]] void ExecChild(const char* file, char* const* argv, int reportFd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGCHLD, SIG_DFL);
  if (const int devNull = open("/dev/null", O_RDWR); devNull >= 0) {
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    if (devNull > STDERR_FILENO) close(devNull);
  }
  execve(file, argv, environ);
  WriteFailure(reportFd, 1, errno);
  _exit(127);
}

}  // namespace

void StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) throw LaunchError("起動するプログラムがありません");
  const std::string& program = argv[0];
  const std::string file = ResolveProgram(program);
  if (file.empty()) throw LaunchError(program + ": PATH のどのフォルダにもありません");

  // Everything the child needs is prepared before the fork.
  std::vector<char*> arguments;
  arguments.reserve(argv.size() + 1);
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw LaunchError(program + ": " + ReasonText(errno));

  const pid_t intermediate = fork();
  if (intermediate < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    throw LaunchError(program + ": " + ReasonText(error));
  }
  if (intermediate == 0) {
    // The intermediate child leaves the session and exits at once, so the program is
    // re-parented and never becomes a zombie of ours.
    close(report[0]);
    if (setsid() < 0) {
      WriteFailure(report[1], 0, errno);
      _exit(127);
    }
    const pid_t grandchild = fork();
    if (grandchild < 0) {
      WriteFailure(report[1], 0, errno);
      _exit(127);
    }
    if (grandchild == 0) ExecChild(file.c_str(), arguments.data(), report[1]);
    _exit(0);
  }

  close(report[1]);
  int status = 0;
  while (waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
  }
  // The write end closes on a successful exec (CLOEXEC) or when the child gives up: a clean
  // end of file means the program runs.
  ChildFailure failure{};
  std::size_t received = 0;
  while (received < sizeof failure) {
    const ssize_t n = read(report[0], reinterpret_cast<char*>(&failure) + received, sizeof failure - received);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    received += static_cast<std::size_t>(n);
  }
  close(report[0]);
  if (received == sizeof failure) throw LaunchError(program + ": " + ReasonText(failure.error));
}

std::vector<std::string> AutocadCommandLine(const std::string& executable, const std::filesystem::path& scriptPath) {
  if (IsWindowsStylePath(executable)) return {"wine", executable, "/b", ToWineDrivePath(scriptPath)};
  return {executable, "/b", scriptPath.string()};
}

bool CanStartAutocad(const std::string& executable) {
  if (executable.empty()) return false;
  if (IsWindowsStylePath(executable)) return PathExists(executable) && !ResolveProgram("wine").empty();
  return IsExecutableFile(executable);
}

void LaunchAutocad(const std::string& executable, const std::filesystem::path& scriptPath) {
  if (executable.empty()) throw LaunchError("AutoCAD の実行ファイルが設定されていません");
  const std::vector<std::string> commandLine = AutocadCommandLine(executable, scriptPath);
  // Under Wine a missing executable would only show up inside Wine, after we returned.
  if (IsWindowsStylePath(executable) && !PathExists(executable))
    throw LaunchError("AutoCAD を起動できません: " + executable + " (" + ResolveWindowsPath(executable).string() +
                      " がありません)");
  try {
    StartDetached(commandLine);
  } catch (const LaunchError& error) {
    if (commandLine.front() == executable) throw LaunchError("AutoCAD を起動できません: " + std::string(error.what()));
    throw LaunchError("AutoCAD を起動できません: " + executable + " (" + error.what() + ")");
  }
}

}  // namespace gridwright::platform
