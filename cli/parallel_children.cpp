#include "cli/parallel_children.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <vector>

namespace gridwright::cli {
namespace {

struct Running {
  std::size_t index;
  pid_t pid;
  int fd;  // the read end of the child's pipe
  std::string output;
};

// Writes all of `text`; a parent that went away ends the child through SIGPIPE.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

ChildOutcome Ended(int status, std::string output) {
  ChildOutcome outcome;
  outcome.output = std::move(output);
  if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  } else {
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  return outcome;
}

// Starts task `index` in a child; false when the system gives no child or pipe.
bool Start(std::size_t index, const ChildTask& task, std::vector<Running>& running) {
  int ends[2];
  if (::pipe(ends) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
  }
  if (pid == 0) {
    ::close(ends[0]);
    int code = 0;
    const std::string output = task(index, code);
    WriteAll(ends[1], output);
    ::close(ends[1]);
    // No exit handlers and no destructors of the parent's objects: they belong to the parent.
    ::_exit(code);
  }
  ::close(ends[1]);
  running.push_back({index, pid, ends[0], {}});
  return true;
}

// Waits until one running child has said everything and ended; returns its entry.
Running WaitForOne(std::vector<Running>& running, ChildOutcome& outcome) {
  for (;;) {
    std::vector<pollfd> fds;
    for (const Running& child : running) fds.push_back({child.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) continue;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      Running& child = running[i];
      char buffer[65536];
      const ssize_t got = ::read(child.fd, buffer, sizeof buffer);
      if (got > 0) {
        child.output.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      ::close(child.fd);
      int status = 0;
      while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
      }
      Running ended = std::move(child);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      outcome = Ended(status, std::move(ended.output));
      return ended;
    }
  }
}

}  // namespace

void RunInChildren(std::size_t count, int jobs, const ChildTask& task, const ChildFinished& finished) {
  std::vector<Running> running;
  std::map<std::size_t, ChildOutcome> waiting;  // ended before a task ahead of them
  std::size_t next = 0, reported = 0;
  const auto report = [&] {
    for (auto it = waiting.find(reported); it != waiting.end(); it = waiting.find(reported)) {
      ChildOutcome outcome = std::move(it->second);
      waiting.erase(it);
      finished(reported++, std::move(outcome));
    }
  };
  while (reported < count) {
    while (next < count && static_cast<int>(running.size()) < jobs) {
      if (Start(next, task, running)) {
        ++next;
      } else if (running.empty()) {
        ChildOutcome outcome;
        outcome.output = task(next, outcome.exitCode);
        waiting.emplace(next++, std::move(outcome));
      } else {
        break;  // another child must end first
      }
    }
    if (!running.empty()) {
      ChildOutcome outcome;
      const Running ended = WaitForOne(running, outcome);
      waiting.emplace(ended.index, std::move(outcome));
    }
    report();
  }
}

int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace gridwright::cli
