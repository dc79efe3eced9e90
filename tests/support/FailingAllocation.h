#pragma once
// A lack of memory where a test wants it: the program's allocations go
// through a replaced operator new that fails the one a test names with
// std::bad_alloc, as when the system has no memory left. Only the test
// programs that take FailingAllocation.cpp have it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace test_support {

// The allocation after the next `count` fails, once. The sizes asked for
// until then are noted.
void FailAllocationAfter(long count);
// Stops a failure that has not come yet; true when it came.
bool StopFailingAllocation();
// The sizes of the allocations since FailAllocationAfter, the failed one last.
std::vector<std::size_t> AllocationsNoted();

// Runs the action once for each allocation it makes, with that allocation
// failing, and calls `stopped()` after each run that the failure ended;
// then once more with no failure. Returns how many runs were stopped.
// What a run makes to keep (an index, a block of rows) the next does not
// make again, so its later allocations come earlier: when a run's
// allocations differ from those the runs before it made, the failures
// begin again at the first allocation, some dozens of times at most: runs
// whose allocations keep changing leave something behind.
template <class Action, class Stopped>
int RunWithEachAllocationFailing(Action&& action, Stopped&& stopped) {
  int stoppedRuns = 0, restarts = 0;
  std::vector<std::size_t> seen;
  for (long count = 0;; ++count) {
    FailAllocationAfter(count);
    try {
      action();
    } catch (const std::bad_alloc&) {
      StopFailingAllocation();
      ++stoppedRuns;
      stopped();
      std::vector<std::size_t> made = AllocationsNoted();
      const std::size_t both = std::min(made.size(), seen.size());
      const bool same = std::equal(made.begin(), made.begin() + both, seen.begin());
      if (!same && ++restarts > 64) {
        ADD_FAILURE() << "each run stopped by a lack of memory makes other allocations than the run before";
        return stoppedRuns;
      }
      if (!same) count = -1;
      if (!same || made.size() > seen.size()) seen = std::move(made);
      continue;
    }
    // A failure met and handled inside the action lets it finish: try the next.
    if (!StopFailingAllocation()) return stoppedRuns;
  }
}

}  // namespace test_support
