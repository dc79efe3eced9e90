#pragma once
// The one index of a table's rows: by number, or by a key and a number, over
// every row or over the leading rows (the rows before the first empty slot).
// A row holds its numbers as series: a generated row is one series however
// many items it stands for, and a lookup searches the series without
// expanding them, so an index takes memory by rows, not by items.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "records/NumberSeries.h"

class CDataTable;
class CMxRecord;

// Series of numbers under keys, each with a tag, found by a number they hold
// or by a span of numbers they meet: a static interval tree (entries sorted
// by key and lowest number, beside them a tree of the highest numbers).
class CSeriesIndex {
 public:
  struct Entry {
    int64_t key = 0;
    NumberSeries numbers;
    int tag = 0;
  };

  void Assign(std::vector<Entry> entries);
  void Clear() { Assign({}); }
  size_t Size() const { return m_entries.size(); }

  // Calls visit(entry) for every entry under the key whose numbers have one
  // in low .. high (the span of the series meets it; the items themselves
  // may step over it).
  template <class Visit>
  void ForEachMeeting(int64_t key, int64_t low, int64_t high, Visit&& visit) const;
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
  struct Span {
    int64_t key, low, high;
  };
  // The entries under the key whose lowest number is at most `high`.
  std::pair<size_t, size_t> Candidates(int64_t key, int64_t high) const;

  std::vector<Entry> m_entries;  // by key, lowest number and tag
  std::vector<Span> m_spans;     // beside them
  std::vector<int64_t> m_high;   // node n covers nodes 2n, 2n + 1; leaf i at m_nLeaves + i
  size_t m_nLeaves = 0;
  bool m_bDisjoint = true;  // no two spans under one key meet
};

template <class Visit>
void CSeriesIndex::ForEachMeeting(int64_t key, int64_t low, int64_t high, Visit&& visit) const {
  const auto [first, last] = Candidates(key, high);
  if (first >= last) return;
  if (m_bDisjoint) {
    // Only the spans from the last one that starts at or below `high`
    // backwards to the first that ends below `low` can meet.
    for (size_t i = last; i > first && m_spans[i - 1].high >= low; --i) visit(m_entries[i - 1]);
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
      visit(m_entries[n.from]);
      continue;
    }
    const size_t middle = (n.from + n.to) / 2;
    stack[depth++] = {2 * n.node + 1, middle, n.to};
    stack[depth++] = {2 * n.node, n.from, middle};
  }
}

// Which rows an index looks at: every row (empty slots passed over), or the
// leading rows, from the first row up to the first empty slot (the data
// check's reference queries).
enum class IndexedRows { all, leading };

// The numbers one row holds, as an index collects them.
class HeldNumbers {
 public:
  void Add(const NumberSeries& numbers, int64_t key = 0) {
    if (!numbers.IsEmpty()) m_held.push_back({key, numbers, m_nRow});
  }

 private:
  friend class CRowIndex;
  std::vector<CSeriesIndex::Entry> m_held;
  int m_nRow = 0;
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

 private:
  void Update() const;
  void Build() const;
  bool RowHolds(int row, int64_t number, int64_t key) const;

  const CDataTable& m_table;
  IndexedRows m_rows;
  Collect m_collect;
  mutable CSeriesIndex m_index;
  mutable HeldNumbers m_probe;  // the numbers of a row found, checked again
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
// stepping with the row; nothing for a comment row.
template <class Row, size_t N>
CRowIndex::Collect UpwardFieldNumbers(int Row::* const (&fields)[N]) {
  return RowNumbers<Row>([list = std::vector<int Row::*>(fields, fields + N)](const Row& row, HeldNumbers& held) {
    if (row.IsComment()) return;
    const int64_t count = NumberSeries::Upward(row.m_nNo, row.m_nEnd, row.m_nInc).Count();
    for (int Row::*field : list) held.Add(NumberSeries::Items(row.*field, row.m_nInc, count));
  });
}
