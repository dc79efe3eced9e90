#include "tables/RowIndex.h"

#include <algorithm>
#include <limits>

#include "tables/DataTable.h"

void CSeriesIndex::Assign(std::vector<Entry> entries) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.numbers.Low() != b.numbers.Low()) return a.numbers.Low() < b.numbers.Low();
    return a.tag < b.tag;
  });
  m_entries = std::move(entries);
  m_spans.clear();
  m_spans.reserve(m_entries.size());
  for (const Entry& e : m_entries) m_spans.push_back({e.key, e.numbers.Low(), e.numbers.High()});
  m_bDisjoint = true;
  for (size_t i = 1; i < m_spans.size() && m_bDisjoint; ++i)
    m_bDisjoint = m_spans[i].key != m_spans[i - 1].key || m_spans[i].low > m_spans[i - 1].high;
  m_nLeaves = 1;
  while (m_nLeaves < m_entries.size()) m_nLeaves *= 2;
  m_high.assign(m_bDisjoint ? 0 : 2 * m_nLeaves, std::numeric_limits<int64_t>::min());
  if (m_bDisjoint) return;
  for (size_t i = 0; i < m_spans.size(); ++i) m_high[m_nLeaves + i] = m_spans[i].high;
  for (size_t n = m_nLeaves - 1; n >= 1; --n) m_high[n] = std::max(m_high[2 * n], m_high[2 * n + 1]);
}

std::pair<size_t, size_t> CSeriesIndex::Candidates(int64_t key, int64_t high) const {
  auto from = std::lower_bound(m_spans.begin(), m_spans.end(), key, [](const Span& s, int64_t k) { return s.key < k; });
  auto to = std::upper_bound(from, m_spans.end(), std::pair(key, high), [](std::pair<int64_t, int64_t> v, const Span& s) {
    return v.first < s.key || (v.first == s.key && v.second < s.low);
  });
  return {static_cast<size_t>(from - m_spans.begin()), static_cast<size_t>(to - m_spans.begin())};
}

int CSeriesIndex::FirstTag(int64_t key, int64_t number) const {
  int first = -1;
  ForEachHolding(key, number, [&](const Entry& e) {
    if (first < 0 || e.tag < first) first = e.tag;
  });
  return first;
}

void CRowIndex::Build() const {
  std::vector<CSeriesIndex::Entry> entries;
  HeldNumbers held;
  held.m_held.reserve(static_cast<size_t>(m_table.GetRowCount()));
  const int rows = m_rows == IndexedRows::leading ? FirstEmptySlot(m_table) : m_table.GetRowCount();
  for (int i = 0; i < rows; ++i) {
    const CMxRecord* row = m_table.GetRow(i);
    if (!row) continue;
    held.m_nRow = i;
    m_collect(*row, held);
  }
  m_index.Assign(std::move(held.m_held));
  m_nGeneration = m_table.Generation();
  m_bBuilt = true;
}

void CRowIndex::Update() const {
  if (!m_bBuilt || m_nGeneration != m_table.Generation()) Build();
}

bool CRowIndex::RowHolds(int row, int64_t number, int64_t key) const {
  const CMxRecord* record = m_table.GetRow(row);
  if (!record) return false;
  m_probe.m_held.clear();
  m_collect(*record, m_probe);
  return std::any_of(m_probe.m_held.begin(), m_probe.m_held.end(),
                     [&](const CSeriesIndex::Entry& e) { return e.key == key && e.numbers.Holds(number); });
}

int CRowIndex::FirstRow(int64_t number, int64_t key) const {
  Update();
  int row = m_index.FirstTag(key, number);
  if (row >= 0 && !RowHolds(row, number, key)) {
    // A row's numbers changed in place since the build.
    Build();
    row = m_index.FirstTag(key, number);
  }
  return row;
}

int CRowIndex::CountRows(int64_t number, int64_t key) const {
  Update();
  for (int attempt = 0;; ++attempt) {
    std::vector<int> rows;
    m_index.ForEachHolding(key, number, [&](const CSeriesIndex::Entry& e) { rows.push_back(e.tag); });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const bool current = std::all_of(rows.begin(), rows.end(), [&](int row) { return RowHolds(row, number, key); });
    if (current || attempt > 0) return static_cast<int>(rows.size());
    Build();
  }
}
