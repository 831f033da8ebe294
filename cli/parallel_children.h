// Runs tasks side by side, each in a child process of its own (forked, not started anew: the
// program needs nothing loaded twice), and hands back what each one said in the order of the
// tasks, whichever finishes first.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace gridwright::cli {

// What a child said and how it ended.
struct ChildOutcome {
  int exitCode = 0;    // the task's code; meaningless when `signal` is not 0
  int signal = 0;      // the signal that ended the child (a crash), 0 when it exited
  std::string output;  // everything the task returned
};

// In a child, `task(i)` returns its output and sets its exit code (0 ... 255).
using ChildTask = std::function<std::string(std::size_t index, int& exitCode)>;
// In the parent, once task `index` and every task before it have ended.
using ChildFinished = std::function<void(std::size_t index, ChildOutcome outcome)>;

// Runs tasks 0 ... count - 1 with at most `jobs` children at once; calls `finished` for each in
// index order. The caller must be single-threaded and have flushed its streams. A task that
// cannot be given a child (the system refuses one while none is running) runs in this process.
void RunInChildren(std::size_t count, int jobs, const ChildTask& task, const ChildFinished& finished);

// The processors this process may run on (its CPU affinity), at least 1.
int UsableProcessors();

}  // namespace gridwright::cli
