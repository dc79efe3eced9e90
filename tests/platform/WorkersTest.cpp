// Work shared out over the kept threads: every index once, every failure
// brought to the caller after all the shares ended, a job started from
// within a job run in turn, and as many threads as the process may use.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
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

// A share that throws, on a worker or on the calling thread, reaches the
// caller once every share has ended; the threads then take the next job.
TEST(Workers, AShareThatThrowsReachesTheCallerAfterEveryShare) {
  if (WorkerCount() < 2) GTEST_SKIP() << "one processor: no workers";
  const std::thread::id caller = std::this_thread::get_id();
  for (const bool callerThrows : {false, true}) {
    std::atomic<int> ended{0};
    try {
      RunOnWorkers([&] {
        const bool onCaller = std::this_thread::get_id() == caller;
        if (onCaller == callerThrows) {
          if (!onCaller) std::this_thread::sleep_for(std::chrono::milliseconds(20));
          throw std::runtime_error(onCaller ? "caller" : "worker");
        }
        // The other shares end well after the throw.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++ended;
      });
      FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), callerThrows ? "caller" : "worker");
    }
    EXPECT_EQ(ended, callerThrows ? WorkerCount() - 1 : 1) << callerThrows;
    std::atomic<int> next{0};
    EXPECT_TRUE(RunOnWorkers([&] { ++next; }));
    EXPECT_EQ(next, WorkerCount());
  }
}

TEST(Workers, AJobFromWithinTheCallersShareFindsTheThreadsTaken) {
  if (WorkerCount() < 2) GTEST_SKIP() << "one processor: no workers";
  std::atomic<int> nestedRan{0};
  ASSERT_TRUE(RunOnWorkers([&] {
    if (RunOnWorkers([] {})) ++nestedRan;
  }));
  EXPECT_EQ(nestedRan, 0);
}

// The threads are counted from the processors the process may run on.
TEST(Workers, ProcessorsAreThoseOfTheAffinity) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(UsableProcessors(), CPU_COUNT(&allowed));
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
  // A thread of its own narrowed to one and then two of them.
  std::vector<int> seen;
  std::thread([&] {
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (size_t k = 0; k < std::min<size_t>(cpus.size(), 2); ++k) {
      CPU_SET(cpus[k], &narrowed);
      if (sched_setaffinity(0, sizeof narrowed, &narrowed) != 0) return;
      seen.push_back(UsableProcessors());
    }
  }).join();
  ASSERT_FALSE(seen.empty());
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], static_cast<int>(k) + 1);
  EXPECT_GE(WorkerCount(), 1);
  EXPECT_LE(WorkerCount(), std::max(1, std::min(8, CPU_COUNT(&allowed))));
}

