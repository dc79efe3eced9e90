/*
 * Splits the items 0 to count - 1 of a row into kept runs and dropped stretches, without visiting
 * each item of a long consecutive run. CutRuns walks upward, asking DroppedItems in turn for the
 * next dropped item and for the end of the stretch that starts there. Items listed as alone are
 * kept even when dropped, each as a run of its own.
 */
#include "tables/ImportRuns.h"

#include <algorithm>
#include <queue>

namespace {

// The dropped items of one row, asked for in ascending order: series of
// consecutive items merged into intervals, stepped series walked through a
// queue of their next items, the lone items passed over.
class DroppedItems {
 public:
  // `alone` must be in ascending order for the binary searches, and must outlive this object,
  // which holds only a reference to it.
  DroppedItems(int64_t count, std::vector<NumberSeries> dropped, const std::vector<int64_t>& alone)
      : m_nCount(count), m_alone(alone) {
    for (const NumberSeries& s : dropped) {
      if (s.IsEmpty()) continue;
      // A single item fits an interval whatever its step.
      if (s.Count() == 1 || s.Step() == 1)
        m_intervals.push_back({s.First(), s.Last() + 1});
      else
        m_stepped.push_back(s);
    }
    std::sort(m_intervals.begin(), m_intervals.end());
    std::vector<Interval> merged;
    for (const Interval& i : m_intervals) {
      // Intervals that only touch are joined too: 2 to 5 and 5 to 8, ends excluded, become 2 to 8.
      // Covering relies on the result being sorted and disjoint.
      if (!merged.empty() && i.from <= merged.back().to)
        merged.back().to = std::max(merged.back().to, i.to);
      else
        merged.push_back(i);
    }
    m_intervals = std::move(merged);
    for (size_t i = 0; i < m_stepped.size(); ++i) m_next.push({m_stepped[i].First(), i});
  }

  // The first dropped item at or after `at`, or the count.
  int64_t NextFrom(int64_t at) {
    for (;;) {
      const int64_t next = std::min(NextInterval(at), NextStepped(at));
      if (next >= m_nCount) return m_nCount;
      if (!IsAlone(next)) return next;
      at = next + 1;
    }
  }

  // The end of the dropped stretch that starts at `at`.
  int64_t StretchEnd(int64_t at) {
    int64_t end = at + 1;
    while (end < m_nCount && !IsAlone(end)) {
      if (const Interval* i = Covering(end)) {
        // An interval may run across a lone item, so the stretch stops there at the latest.
        end = std::min(i->to, NextAlone(end));
      } else if (NextStepped(end) == end) {
        ++end;
      } else {
        break;
      }
    }
    return std::min(end, m_nCount);
  }

  int64_t NextAlone(int64_t at) const {
    auto it = std::lower_bound(m_alone.begin(), m_alone.end(), at);
    return it == m_alone.end() ? m_nCount : *it;
  }

 private:
  struct Interval {
    int64_t from, to;  // from .. to - 1
    bool operator<(const Interval& other) const { return from < other.from; }
  };
  struct Next {
    int64_t item;
    size_t series;
    bool operator>(const Next& other) const { return item > other.item; }
  };

  bool IsAlone(int64_t item) const { return std::binary_search(m_alone.begin(), m_alone.end(), item); }

  const Interval* Covering(int64_t item) const {
    // This finds the first interval starting after the item; as the intervals are disjoint, only
    // the one before it can hold the item.
    auto it = std::upper_bound(m_intervals.begin(), m_intervals.end(), Interval{item, item});
    if (it == m_intervals.begin()) return nullptr;
    --it;
    return item < it->to ? &*it : nullptr;
  }

  int64_t NextInterval(int64_t at) const {
    if (Covering(at)) return at;
    auto it = std::upper_bound(m_intervals.begin(), m_intervals.end(), Interval{at, at});
    return it == m_intervals.end() ? m_nCount : it->from;
  }

  // Moves every stepped series on to its first item at or after `at`.
  int64_t NextStepped(int64_t at) {
    while (!m_next.empty() && m_next.top().item < at) {
      const Next n = m_next.top();
      m_next.pop();
      const NumberSeries& s = m_stepped[n.series];
      // The division rounds up: for a series from 2 by 3 and `at` 6 it gives k = 2, the item 8. A
      // series with no item left does not go back into the queue.
      const int64_t k = (at - s.First() + s.Step() - 1) / s.Step();
      if (k < s.Count()) m_next.push({s.Item(k), n.series});
    }
    return m_next.empty() ? m_nCount : m_next.top().item;
  }

  int64_t m_nCount;
  const std::vector<int64_t>& m_alone;
  std::vector<Interval> m_intervals;
  std::vector<NumberSeries> m_stepped;
  std::priority_queue<Next, std::vector<Next>, std::greater<Next>> m_next;
};

}  // namespace

// With count 10, items 3 to 5 dropped and 7 alone, the kept runs are 0 to 2, 6, 7 and 8 to 9, one
// stretch of three is dropped, and the result is 3.
int64_t CutRuns(int64_t count, std::vector<NumberSeries> dropped, const std::vector<int64_t>& alone,
                const std::function<void(int64_t first, int64_t count)>& kept,
                const std::function<void(int64_t first, int64_t count)>& droppedStretch) {
  for (NumberSeries& s : dropped) {
    // Cuts each series down to the items inside the row, so that no interval reaches past the
    // count.
    const NumberSeries inside = s.IndexesWithin(0, count - 1);
    s = inside.IsEmpty() ? NumberSeries() : s.Part(inside.First(), inside.Count());
  }
  DroppedItems items(count, std::move(dropped), alone);
  int64_t droppedCount = 0;
  int64_t at = 0;
  while (at < count) {
    const int64_t stop = items.NextFrom(at);
    while (at < stop) {
      const int64_t lone = items.NextAlone(at);
      if (lone >= stop) {
        kept(at, stop - at);
        at = stop;
      } else {
        if (lone > at) kept(at, lone - at);
        // The lone item gets its own call even when its neighbours are kept, so the caller can
        // treat it separately.
        kept(lone, 1);
        at = lone + 1;
      }
    }
    if (stop >= count) break;
    at = items.StretchEnd(stop);
    droppedCount += at - stop;
    if (droppedStretch) droppedStretch(stop, at - stop);
  }
  return droppedCount;
}
