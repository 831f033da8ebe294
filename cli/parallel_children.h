// Runs tasks side by side in worker processes (forked, not started anew: the program needs
// nothing loaded twice; each worker runs task after task), and hands back what each task said
// in the order of the tasks, whichever finishes first. A task that ends its worker (a crash,
// the system's want of memory) is reported as such, and a new worker takes the tasks left.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace gridwright::cli {

// What a task said and how it ended.
struct ChildOutcome {
  int exitCode = 0;    // the task's code; meaningless when `signal` is not 0
  int signal = 0;      // the signal that ended the worker during the task (a crash), else 0
  std::string output;  // everything the task returned
};

// In a worker, `task(i)` returns its output and sets its exit code.
using ChildTask = std::function<std::string(std::size_t index, int& exitCode)>;
// In the parent, once task `index` and every task before it have ended.
using ChildFinished = std::function<void(std::size_t index, ChildOutcome outcome)>;

// Runs tasks 0 ... count - 1 with at most `jobs` workers at once; calls `finished` for each in
// index order. The caller must be single-threaded and have flushed its streams. When the
// system gives no worker at all, a task runs in this process.
void RunInChildren(std::size_t count, int jobs, const ChildTask& task, const ChildFinished& finished);

// The processors this process may run on (its CPU affinity), at least 1.
int UsableProcessors();

}  // namespace gridwright::cli
