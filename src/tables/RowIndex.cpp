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
  m_nLeaves = 1;
  while (m_nLeaves < m_entries.size()) m_nLeaves *= 2;
  m_high.assign(2 * m_nLeaves, std::numeric_limits<int64_t>::min());
  for (size_t i = 0; i < m_entries.size(); ++i) m_high[m_nLeaves + i] = m_entries[i].numbers.High();
  for (size_t n = m_nLeaves - 1; n >= 1; --n) m_high[n] = std::max(m_high[2 * n], m_high[2 * n + 1]);
}

std::pair<size_t, size_t> CSeriesIndex::Candidates(int64_t key, int64_t high) const {
  auto from = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const Entry& e, int64_t k) { return e.key < k; });
  auto to = std::upper_bound(from, m_entries.end(), std::pair(key, high), [](std::pair<int64_t, int64_t> v, const Entry& e) {
    return v.first < e.key || (v.first == e.key && v.second < e.numbers.Low());
  });
  return {static_cast<size_t>(from - m_entries.begin()), static_cast<size_t>(to - m_entries.begin())};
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
  HeldNumbers held;
  held.m_nRow = row;
  m_collect(*record, held);
  return std::any_of(held.m_held.begin(), held.m_held.end(),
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
