#pragma once
// The one index of a table's rows: by number, or by a key and a number, over
// every row or over the rows the solver text carries as data (empty slots are
// passed over either way).
// A row holds its numbers as series: a generated row is one series however
// many items it stands for, and a lookup searches the series without
// expanding them, so an index takes memory by rows, not by items.
#include <cstdint>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "records/NumberSeries.h"

class CDataTable;
class CMxRecord;

// Series of numbers under keys, each with a tag, found by a number they hold
// or by a span of numbers they meet: the most series whose spans do not meet
// in a sorted list (with a table of where each stretch of numbers starts in
// it, so that a number is found in about one step), the others in an
// interval tree.
class CSeriesIndex {
 public:
  struct Entry {
    int64_t key = 0;
    NumberSeries numbers;
    int tag = 0;
  };

  void Assign(std::vector<Entry> entries);
  void Clear() { Assign({}); }
  size_t Size() const { return m_layer.Size() + m_rest.Size(); }

  // Calls visit(entry) for every entry under the key whose numbers have one
  // in low .. high (the span of the series meets it; the items themselves
  // may step over it).
  template <class Visit>
  void ForEachMeeting(int64_t key, int64_t low, int64_t high, Visit&& visit) const {
    m_layer.ForEachMeeting(key, low, high, visit);
    m_rest.ForEachMeeting(key, low, high, visit);
  }
  // Calls visit(entry) for every entry under the key that holds the number.
  template <class Visit>
  void ForEachHolding(int64_t key, int64_t number, Visit&& visit) const {
    ForEachMeeting(key, number, number, [&](const Entry& e) {
      if (e.numbers.Holds(number)) visit(e);
    });
  }

  // The smallest tag of the entries that hold the number, or -1.
  int FirstTag(int64_t key, int64_t number) const;

 private:
  // Entries sorted by key and lowest number, found by the spans they meet:
  // by a walk back from a search while no two spans meet, else through a
  // tree of the highest numbers.
  class SpanSet {
   public:
    void Assign(std::vector<Entry> entries);
    size_t Size() const { return m_spans.size(); }
    template <class Visit>
    void ForEachMeeting(int64_t key, int64_t low, int64_t high, Visit&& visit) const;

   private:
    // An entry with the lowest and highest of its numbers beside it.
    struct Span {
      int64_t low, high;
      Entry entry;
      int64_t Key() const { return entry.key; }
    };
    std::pair<size_t, size_t> Candidates(int64_t key, int64_t high) const;

    std::vector<Span> m_spans;    // by key and lowest number
    std::vector<int64_t> m_high;  // node n covers nodes 2n, 2n + 1; leaf i at m_nLeaves + i
    size_t m_nLeaves = 0;
    bool m_bDisjoint = true;  // no two spans under one key meet
    bool m_bOneKey = true;    // every entry under the first entry's key
    int64_t m_nLowest = 0, m_nHighest = -1;  // of all spans (none when empty)
    // With one key and disjoint spans: stretch b of the numbers from the
    // lowest, 2^m_nStretchShift wide, has its spans from m_stretchStart[b]
    // to m_stretchStart[b + 1] (both included).
    std::vector<uint32_t> m_stretchStart;
    int m_nStretchShift = 0;
  };

  SpanSet m_layer;  // series whose spans do not meet
  SpanSet m_rest;   // the other series
};

template <class Visit>
void CSeriesIndex::SpanSet::ForEachMeeting(int64_t key, int64_t low, int64_t high, Visit&& visit) const {
  if (high < m_nLowest || low > m_nHighest) return;
  if (m_bDisjoint && m_bOneKey && low == high && !m_stretchStart.empty()) {
    // A number: at most one span holds it; search the stretch it lies in.
    if (key != m_spans.front().Key() || low < m_spans.front().low || low > m_spans.back().high) return;
    const uint64_t b = (static_cast<uint64_t>(low) - static_cast<uint64_t>(m_spans.front().low)) >> m_nStretchShift;
    auto from = m_spans.begin() + m_stretchStart[b];
    auto to = m_spans.begin() + std::min<size_t>(m_stretchStart[b + 1] + 1, m_spans.size());
    auto after = std::upper_bound(from, to, low, [](int64_t v, const Span& s) { return v < s.low; });
    if (after != m_spans.begin() && (after - 1)->high >= low) visit((after - 1)->entry);
    return;
  }
  const auto [first, last] = Candidates(key, high);
  if (first >= last) return;
  if (m_bDisjoint) {
    // Only the spans from the last one that starts at or below `high`
    // backwards to the first that ends below `low` can meet.
    for (size_t i = last; i > first && m_spans[i - 1].high >= low; --i) visit(m_spans[i - 1].entry);
    return;
  }
  struct Node {
    size_t node, from, to;  // leaves from .. to - 1
  };
  Node stack[64];
  int depth = 0;
  stack[depth++] = {1, 0, m_nLeaves};
  while (depth > 0) {
    const Node n = stack[--depth];
    if (n.to <= first || n.from >= last || m_high[n.node] < low) continue;
    if (n.to - n.from == 1) {
      visit(m_spans[n.from].entry);
      continue;
    }
    const size_t middle = (n.from + n.to) / 2;
    stack[depth++] = {2 * n.node + 1, middle, n.to};
    stack[depth++] = {2 * n.node, n.from, middle};
  }
}

// Which rows an index looks at, empty slots passed over: every row, or the
// data rows, every row but comment rows (a grid row that became a comment row
// is written as its comment alone, so the numbers it keeps are not in the
// solver text; the data check's reference queries ask about the data rows).
enum class IndexedRows { all, data };

// The numbers one row holds, as an index collects them (or, asked about one
// number, whether the row holds it).
class HeldNumbers {
 public:
  void Add(const NumberSeries& numbers, int64_t key = 0) {
    if (m_bProbe)
      m_bFound = m_bFound || (key == m_nProbeKey && numbers.Holds(m_nProbeNumber));
    else if (!numbers.IsEmpty())
      m_held.push_back({key, numbers, m_nRow});
  }

 private:
  friend class CRowIndex;
  std::vector<CSeriesIndex::Entry> m_held;
  int m_nRow = 0;
  bool m_bProbe = false;
  int64_t m_nProbeKey = 0, m_nProbeNumber = 0;
  bool m_bFound = false;
};

// An index of one table, kept current with the table: rebuilt when rows were
// stored, moved or removed through the table (its generation), and checked
// on every row it finds, so that a row whose number changed in place is
// never found under its old number.
class CRowIndex {
 public:
  using Collect = std::function<void(const CMxRecord&, HeldNumbers&)>;

  CRowIndex(const CDataTable& table, IndexedRows rows, Collect collect)
      : m_table(table), m_rows(rows), m_collect(std::move(collect)) {}
  CRowIndex(const CRowIndex&) = delete;
  CRowIndex& operator=(const CRowIndex&) = delete;

  // The first row that holds the number under the key, or -1.
  int FirstRow(int64_t number, int64_t key = 0) const;
  // The number of rows that hold it.
  int CountRows(int64_t number, int64_t key = 0) const;
  bool Holds(int64_t number, int64_t key = 0) const { return FirstRow(number, key) >= 0; }
  // FirstRow as the index stands, which leaves it as it is, so that several
  // threads may ask at once: nullopt where FirstRow would first rebuild it.
  std::optional<int> FirstRowAsBuilt(int64_t number, int64_t key = 0) const;
  // Rebuilds the index where rows were stored, moved or removed since.
  void Refresh() const { Update(); }

 private:
  void Update() const;
  void Build() const;
  bool RowHolds(int row, int64_t number, int64_t key) const;
  // The row at the index when the index looks at it, else null.
  const CMxRecord* IndexedRow(int index) const;

  const CDataTable& m_table;
  IndexedRows m_rows;
  Collect m_collect;
  mutable CSeriesIndex m_index;
  mutable unsigned long m_nGeneration = 0;
  mutable bool m_bBuilt = false;
};

// How a table declares an index over its rows of class Row: `hold` adds the
// numbers a row holds (none for a row the index does not count).
template <class Row, class Hold>
CRowIndex::Collect RowNumbers(Hold hold) {
  return [hold](const CMxRecord& row, HeldNumbers& held) { hold(static_cast<const Row&>(row), held); };
}

// The numbers one field of a generated row takes when the row is read as the
// reference queries read it (NumberSeries::Upward): the field's value
// stepping with the row.
template <class Row, size_t N>
CRowIndex::Collect UpwardFieldNumbers(int Row::* const (&fields)[N]) {
  return RowNumbers<Row>([list = std::vector<int Row::*>(fields, fields + N)](const Row& row, HeldNumbers& held) {
    const int64_t count = NumberSeries::Upward(row.m_nNo, row.m_nEnd, row.m_nInc).Count();
    for (int Row::*field : list) held.Add(NumberSeries::Items(row.*field, row.m_nInc, count));
  });
}
