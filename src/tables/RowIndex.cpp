/*
 * Finds table rows by the numbers they hold, through series stored with the row index as tag.
 * CRowIndex collects the series into a CSeriesIndex, which splits them between two SpanSets;
 * lookups search both. Before a lookup, Update compares generations and rebuilds if needed, and
 * RowHolds then checks the rows found against their present contents.
 */
#include "tables/RowIndex.h"

#include <algorithm>
#include <limits>

#include "tables/DataTable.h"

namespace {

bool ByKeyAndLow(const CSeriesIndex::Entry& a, const CSeriesIndex::Entry& b) {
  if (a.key != b.key) return a.key < b.key;
  if (a.numbers.Low() != b.numbers.Low()) return a.numbers.Low() < b.numbers.Low();
  // The tag settles ties, so equal series keep row order although std::sort is not stable.
  return a.tag < b.tag;
}

}  // namespace

void CSeriesIndex::Assign(std::vector<Entry> entries) {
  // Entries that come in order, each beyond the one before, go to the list
  // as they come (rows are mostly in the order of their numbers); the rest
  // go to the tree. When that leaves the tree too large, the most entries
  // whose spans do not meet (of two that meet, the one ending first) go to
  // the list after sorting.
  std::vector<Entry> layer, rest;
  layer.reserve(entries.size());
  auto beyond = [](const Entry& e, const Entry& last) {
    return e.key > last.key || (e.key == last.key && e.numbers.Low() > last.numbers.High());
  };
  for (const Entry& e : entries) (layer.empty() || beyond(e, layer.back()) ? layer : rest).push_back(e);
  // For 1..10, 5, 11..20 the first pass leaves 5 over. One is more than 2 / 4 = 0, so the entries
  // are sorted, and the layer becomes 5, 11..20 with 1..10 in the rest.
  if (rest.size() > layer.size() / 4) {
    std::sort(entries.begin(), entries.end(), ByKeyAndLow);
    layer.clear();
    rest.clear();
    for (const Entry& e : entries) {
      if (layer.empty() || beyond(e, layer.back())) {
        layer.push_back(e);
      } else if (e.key == layer.back().key && e.numbers.High() < layer.back().numbers.High()) {
        // The shorter entry starts no lower than the one it replaces, so it cannot meet the entry
        // before it.
        rest.push_back(layer.back());
        layer.back() = e;
      } else {
        rest.push_back(e);
      }
    }
  }
  m_layer.Assign(std::move(layer));
  m_rest.Assign(std::move(rest));
}

void CSeriesIndex::SpanSet::Assign(std::vector<Entry> entries) {
  if (!std::is_sorted(entries.begin(), entries.end(), ByKeyAndLow))
    std::sort(entries.begin(), entries.end(), ByKeyAndLow);
  m_spans.clear();
  m_spans.reserve(entries.size());
  for (const Entry& e : entries) m_spans.push_back({e.numbers.Low(), e.numbers.High(), e});
  m_bOneKey = m_spans.empty() || m_spans.front().Key() == m_spans.back().Key();
  // The reversed limits make a search for a single number in an empty set stop at its first test,
  // before front() is read.
  m_nLowest = std::numeric_limits<int64_t>::max();
  m_nHighest = std::numeric_limits<int64_t>::min();
  for (const Span& span : m_spans) {
    m_nLowest = std::min(m_nLowest, span.low);
    m_nHighest = std::max(m_nHighest, span.high);
  }
  // In sorted order it is enough to compare neighbours.
  m_bDisjoint = true;
  for (size_t i = 1; i < m_spans.size() && m_bDisjoint; ++i)
    m_bDisjoint = m_spans[i].Key() != m_spans[i - 1].Key() || m_spans[i].low > m_spans[i - 1].high;
  m_stretchStart.clear();
  // A power of two lets each halving of the leaf range match nodes 2n and 2n + 1. Three spans get
  // four leaves, and the spare one keeps the minimum so that it raises no parent.
  m_nLeaves = 1;
  while (m_nLeaves < m_spans.size()) m_nLeaves *= 2;
  m_high.assign(m_bDisjoint ? 0 : 2 * m_nLeaves, std::numeric_limits<int64_t>::min());
  if (m_bDisjoint) {
    if (m_bOneKey && !m_spans.empty()) {
      // About as many stretches as spans, over the numbers' reach.
      const uint64_t reach = static_cast<uint64_t>(m_spans.back().high) - static_cast<uint64_t>(m_spans.front().low);
      m_nStretchShift = 0;
      while (m_nStretchShift < 63 && (reach >> m_nStretchShift) >= m_spans.size()) ++m_nStretchShift;
      // One entry more than there are stretches, because a lookup also reads m_stretchStart[b +
      // 1]. Spans 1..10, 11..20, 21..30 reach 29, giving shift 4 and starts 0, 1, 2. Number 25
      // lies 24 above the lowest, in stretch 1, so spans 1 and 2 are searched.
      m_stretchStart.resize(static_cast<size_t>(reach >> m_nStretchShift) + 2);
      size_t span = 0;
      for (size_t b = 0; b < m_stretchStart.size(); ++b) {
        const uint64_t start = static_cast<uint64_t>(b) << m_nStretchShift;  // from the lowest number
        // Skips spans that end before the stretch starts. The unsigned subtraction keeps distances
        // correct even where a signed difference would overflow.
        while (span + 1 < m_spans.size() &&
               static_cast<uint64_t>(m_spans[span].high) - static_cast<uint64_t>(m_spans.front().low) < start)
          ++span;
        m_stretchStart[b] = static_cast<uint32_t>(span);
      }
    }
    return;
  }
  for (size_t i = 0; i < m_spans.size(); ++i) m_high[m_nLeaves + i] = m_spans[i].high;
  // Runs downwards so that both children are filled before their parent.
  for (size_t n = m_nLeaves - 1; n >= 1; --n) m_high[n] = std::max(m_high[2 * n], m_high[2 * n + 1]);
}

// Gives the half-open range of spans under the key that start at or below `high`. Some may end too
// early, which the caller still has to test.
std::pair<size_t, size_t> CSeriesIndex::SpanSet::Candidates(int64_t key, int64_t high) const {
  if (m_bOneKey) {
    if (key != m_spans.front().Key()) return {0, 0};
    auto to = std::upper_bound(m_spans.begin(), m_spans.end(), high, [](int64_t v, const Span& s) { return v < s.low; });
    return {0, static_cast<size_t>(to - m_spans.begin())};
  }
  auto from = std::lower_bound(m_spans.begin(), m_spans.end(), key, [](const Span& s, int64_t k) { return s.Key() < k; });
  auto to = std::upper_bound(from, m_spans.end(), std::pair(key, high), [](std::pair<int64_t, int64_t> v, const Span& s) {
    return v.first < s.Key() || (v.first == s.Key() && v.second < s.low);
  });
  return {static_cast<size_t>(from - m_spans.begin()), static_cast<size_t>(to - m_spans.begin())};
}

int CSeriesIndex::FirstTag(int64_t key, int64_t number) const {
  int first = -1;
  ForEachHolding(key, number, [&](const Entry& e) {
    // Entries are not visited in row order, so the smallest tag has to be sought.
    if (first < 0 || e.tag < first) first = e.tag;
  });
  return first;
}

void CRowIndex::Build() const {
  std::vector<CSeriesIndex::Entry> entries;
  HeldNumbers held;
  held.m_held.reserve(static_cast<size_t>(m_table.GetRowCount()));
  for (int i = 0; i < m_table.GetRowCount(); ++i) {
    const CMxRecord* row = IndexedRow(i);
    if (!row) continue;
    // Must be set before m_collect, since Add stamps it on each series as the tag.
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

const CMxRecord* CRowIndex::IndexedRow(int index) const {
  const CMxRecord* row = m_table.GetRow(index);
  return row && m_rows == IndexedRows::data && row->IsComment() ? nullptr : row;
}

// Runs the same collector in probe mode, so the check and the build read a row by the same rule
// and no series is stored.
bool CRowIndex::RowHolds(int row, int64_t number, int64_t key) const {
  const CMxRecord* record = IndexedRow(row);
  if (!record) return false;
  HeldNumbers probe;
  probe.m_bProbe = true;
  probe.m_nProbeKey = key;
  probe.m_nProbeNumber = number;
  m_collect(*record, probe);
  return probe.m_bFound;
}

int CRowIndex::FirstRow(int64_t number, int64_t key) const {
  Update();
  int row = m_index.FirstTag(key, number);
  // The generation still matches here, so only this check reveals the outdated entry.
  if (row >= 0 && !RowHolds(row, number, key)) {
    // A row's numbers changed in place since the build.
    Build();
    row = m_index.FirstTag(key, number);
  }
  return row;
}

std::optional<int> CRowIndex::FirstRowAsBuilt(int64_t number, int64_t key) const {
  if (!m_bBuilt || m_nGeneration != m_table.Generation()) return std::nullopt;
  const int row = m_index.FirstTag(key, number);
  // Refresh would not rebuild in this case, as the generation is current; FirstRow would.
  if (row >= 0 && !RowHolds(row, number, key)) return std::nullopt;
  return row;
}

int CRowIndex::CountRows(int64_t number, int64_t key) const {
  Update();
  for (int attempt = 0;; ++attempt) {
    std::vector<int> rows;
    m_index.ForEachHolding(key, number, [&](const CSeriesIndex::Entry& e) { rows.push_back(e.tag); });
    std::sort(rows.begin(), rows.end());
    // A row may hold the number in several series: tags 4, 2, 4 count as two rows.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const bool current = std::all_of(rows.begin(), rows.end(), [&](int row) { return RowHolds(row, number, key); });
    // The second attempt is accepted as it stands, which limits the work to one extra rebuild.
    if (current || attempt > 0) return static_cast<int>(rows.size());
    Build();
  }
}
