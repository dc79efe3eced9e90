#pragma once
// The items of an imported generated row that a merge import keeps, as runs:
// the items 0 .. count - 1 less the dropped ones, each run of consecutive
// kept items becoming one rebuilt row. The dropped items are given as index
// series, so that a row of any length is cut by arithmetic on the series,
// not by a walk over its items.
#include <cstdint>
#include <functional>
#include <vector>

#include "records/NumberSeries.h"

// An imported row as a merge import brings it back: the row at `sourceRow`
// (a comment row, or a generated row whose items first .. first + count - 1
// make one rebuilt row).
struct ImportedRun {
  int sourceRow = 0;
  int64_t first = 0;
  int64_t count = 0;
};

// Calls kept(first, count) for each run of kept items of 0 .. count - 1 and
// dropped(first, count) for each stretch of dropped items, in order: the
// dropped items are those a series of `dropped` holds, except the items of
// `alone` (ascending), which are kept and each make a run of their own.
// Returns the number of dropped items.
int64_t CutRuns(int64_t count, std::vector<NumberSeries> dropped, const std::vector<int64_t>& alone,
                const std::function<void(int64_t first, int64_t count)>& kept,
                const std::function<void(int64_t first, int64_t count)>& droppedStretch = nullptr);
