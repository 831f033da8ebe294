#include "cli/parallel_children.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <unistd.h>

namespace gridwright::cli {
namespace {

// Later tasks end first, one kills its worker, and each says more than a pipe holds at once:
// the outcomes still come in task order, each with its own output and code, the tasks after
// the killed one run by a new worker.
TEST(RunInChildren, HandsBackEachOutcomeInTaskOrderWhateverEndsFirst) {
  constexpr std::size_t kTasks = 7;
  std::vector<std::size_t> order;
  std::vector<ChildOutcome> outcomes;
  RunInChildren(
      kTasks, 3,
      [](std::size_t index, int& code) {
        ::usleep(static_cast<useconds_t>((kTasks - index) * 15000));
        if (index == 2) ::raise(SIGKILL);
        code = static_cast<int>(index) + 10;
        return std::string(index * 40000, static_cast<char>('a' + index));
      },
      [&](std::size_t index, ChildOutcome outcome) {
        order.push_back(index);
        outcomes.push_back(std::move(outcome));
      });
  ASSERT_EQ(order.size(), kTasks);
  for (std::size_t i = 0; i < kTasks; ++i) {
    EXPECT_EQ(order[i], i);
    if (i == 2) {
      EXPECT_EQ(outcomes[i].signal, SIGKILL);
      continue;
    }
    EXPECT_EQ(outcomes[i].signal, 0) << i;
    EXPECT_EQ(outcomes[i].exitCode, static_cast<int>(i) + 10);
    EXPECT_EQ(outcomes[i].output, std::string(i * 40000, static_cast<char>('a' + i)));
  }
}

}  // namespace
}  // namespace gridwright::cli
