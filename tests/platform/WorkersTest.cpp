// Work shared out over the kept threads: every index once, the lowest
// failure thrown again, and a job started from within a job run in turn.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Workers.h"

using namespace vorn;

TEST(Workers, EveryIndexRunsOnce) {
  for (int count : {0, 1, 2, 7, 1000}) {
    std::vector<std::atomic<int>> calls(static_cast<size_t>(count));
    ParallelFor(count, [&](int i) { ++calls[static_cast<size_t>(i)]; });
    for (int i = 0; i < count; ++i) EXPECT_EQ(calls[static_cast<size_t>(i)], 1) << count << " at " << i;
  }
}

TEST(Workers, LowestFailureIsThrownAfterEveryCall) {
  std::atomic<int> calls{0};
  try {
    ParallelFor(200, [&](int i) {
      ++calls;
      if (i % 50 == 7) throw std::runtime_error(std::to_string(i));
    });
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "7");
  }
  EXPECT_EQ(calls, 200);
}

TEST(Workers, JobWithinAJobRunsInTurn) {
  std::atomic<int> inner{0};
  ParallelFor(16, [&](int) { ParallelFor(10, [&](int) { ++inner; }); });
  EXPECT_EQ(inner, 160);
}
