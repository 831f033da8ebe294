#include "cli/parallel_children.h"

#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

namespace gridwright::cli {
namespace {

// A worker is forked once and runs task after task: the parent writes a task's index to it,
// it answers with one frame — the index, the exit code, the output's length, the output.
// Forking once per worker instead of once per task spares the parent a fork per workbook
// and every task the faults of a fresh copy. Each worker is given its next task while it runs
// one, so that it never waits for the parent between two short ones.
constexpr std::size_t kTasksAhead = 2;
struct FrameHeader {
  std::uint64_t index;
  std::int64_t exitCode;
  std::uint64_t length;
};

struct Worker {
  pid_t pid = -1;
  int tasks = -1;    // the write end of the pipe of task indexes
  int results = -1;  // the read end of the pipe of frames
  std::deque<std::size_t> tasks_given;  // the task it runs, then the ones it runs next
  std::string received;                 // of the frame under way
};

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = ::read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

[[noreturn]] void WorkerLoop(int tasks, int results, const ChildTask& task) {
  std::uint64_t index = 0;
  while (ReadAll(tasks, &index, sizeof index)) {
    int code = 0;
    const std::string output = task(static_cast<std::size_t>(index), code);
    const FrameHeader header{index, code, output.size()};
    if (!WriteAll(results, &header, sizeof header) || !WriteAll(results, output.data(), output.size())) break;
  }
  // No exit handlers and no destructors of the parent's objects: they belong to the parent.
  ::_exit(0);
}

// Forks a worker; false when the system gives no process or pipe.
bool StartWorker(const ChildTask& task, std::vector<Worker>& workers) {
  int tasks[2], results[2];
  if (::pipe(tasks) != 0) return false;
  if (::pipe(results) != 0) {
    ::close(tasks[0]);
    ::close(tasks[1]);
    return false;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    for (const int fd : {tasks[0], tasks[1], results[0], results[1]}) ::close(fd);
    return false;
  }
  if (pid == 0) {
    // The other workers' pipe ends are theirs and the parent's: a copy held here would keep
    // a worker that ends from being seen to end.
    for (const Worker& other : workers) {
      ::close(other.tasks);
      ::close(other.results);
    }
    ::close(tasks[1]);
    ::close(results[0]);
    WorkerLoop(tasks[0], results[1], task);
  }
  ::close(tasks[0]);
  ::close(results[1]);
  Worker worker;
  worker.pid = pid;
  worker.tasks = tasks[1];
  worker.results = results[0];
  workers.push_back(std::move(worker));
  return true;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Takes the frames a worker has sent completely out of its buffer.
void TakeFrames(Worker& worker, std::map<std::size_t, ChildOutcome>& ended) {
  while (worker.received.size() >= sizeof(FrameHeader)) {
    FrameHeader header;
    std::memcpy(&header, worker.received.data(), sizeof header);
    if (worker.received.size() < sizeof header + header.length) return;
    ChildOutcome outcome;
    outcome.exitCode = static_cast<int>(header.exitCode);
    outcome.output = worker.received.substr(sizeof header, header.length);
    worker.received.erase(0, sizeof header + header.length);
    ended[static_cast<std::size_t>(header.index)] = std::move(outcome);
    if (!worker.tasks_given.empty()) worker.tasks_given.pop_front();
  }
}

}  // namespace

void RunInChildren(std::size_t count, int jobs, const ChildTask& task, const ChildFinished& finished) {
  // A worker that ends while given a task must not end the parent through SIGPIPE.
  struct IgnoredBrokenPipes {
    struct sigaction before {};
    IgnoredBrokenPipes() {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      ::sigaction(SIGPIPE, &ignore, &before);
    }
    ~IgnoredBrokenPipes() { ::sigaction(SIGPIPE, &before, nullptr); }
  } ignoredBrokenPipes;
  std::vector<Worker> workers;
  std::map<std::size_t, ChildOutcome> ended;  // not yet handed on: a task ahead of them runs
  std::size_t next = 0, reported = 0;
  std::deque<std::size_t> again;  // given to a worker that ended before it began them
  const auto waitingTasks = [&] { return again.size() + (count - next); };
  const auto takeTask = [&] {
    if (again.empty()) return next++;
    const std::size_t index = again.front();
    again.pop_front();
    return index;
  };
  const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)), count);
  while (reported < count) {
    // Workers for the tasks left, and tasks for every worker with room for them.
    const auto busy = static_cast<std::size_t>(std::count_if(
        workers.begin(), workers.end(), [](const Worker& worker) { return !worker.tasks_given.empty(); }));
    while (workers.size() < wanted && workers.size() < busy + waitingTasks()) {
      if (!StartWorker(task, workers)) break;
    }
    if (workers.empty() && waitingTasks() > 0) {
      // The system gives no process: the task runs here.
      const std::size_t index = takeTask();
      ChildOutcome outcome;
      outcome.output = task(index, outcome.exitCode);
      ended[index] = std::move(outcome);
    }
    for (Worker& worker : workers) {
      if (worker.tasks < 0) continue;
      while (worker.tasks_given.size() < kTasksAhead && waitingTasks() > 0) {
        const std::size_t index = takeTask();
        const std::uint64_t sent = index;
        if (!WriteAll(worker.tasks, &sent, sizeof sent)) {
          again.push_front(index);
          break;
        }
        worker.tasks_given.push_back(index);
      }
      if (worker.tasks_given.empty() && waitingTasks() == 0) {
        ::close(worker.tasks);  // nothing more: the worker ends
        worker.tasks = -1;
      }
    }

    std::vector<pollfd> fds;
    for (const Worker& worker : workers) fds.push_back({worker.results, POLLIN, 0});
    if (!fds.empty() && ::poll(fds.data(), fds.size(), -1) >= 0) {
      for (std::size_t i = fds.size(); i-- > 0;) {
        if (fds[i].revents == 0) continue;
        Worker& worker = workers[i];
        char buffer[65536];
        const ssize_t got = ::read(worker.results, buffer, sizeof buffer);
        if (got > 0) {
          worker.received.append(buffer, static_cast<std::size_t>(got));
          TakeFrames(worker, ended);
          continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // The worker has ended: after its last task, or during one (a crash).
        ::close(worker.results);
        if (worker.tasks >= 0) ::close(worker.tasks);
        const int status = WaitFor(worker.pid);
        if (!worker.tasks_given.empty()) {
          // The task it ran ended it; the ones it had not begun go to another worker.
          ChildOutcome outcome;
          if (WIFSIGNALED(status)) {
            outcome.signal = WTERMSIG(status);
          } else {
            outcome.exitCode = WIFEXITED(status) && WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : 1;
          }
          ended[worker.tasks_given.front()] = std::move(outcome);
          again.insert(again.begin(), worker.tasks_given.begin() + 1, worker.tasks_given.end());
        }
        workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }

    for (auto it = ended.find(reported); it != ended.end(); it = ended.find(reported)) {
      ChildOutcome outcome = std::move(it->second);
      ended.erase(it);
      finished(reported++, std::move(outcome));
    }
  }
  for (Worker& worker : workers) {
    if (worker.tasks >= 0) ::close(worker.tasks);
    ::close(worker.results);
    WaitFor(worker.pid);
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
