/*
 * Maps numbers to the rows holding them: Build expands short ranges into a hash map and keeps
 * those above 4096 numbers whole, and the lookups combine both. The result is a snapshot, so
 * callers test IsCurrentFor and build again after a change.
 */
#include "tables/NumberIndex.h"

#include "tables/DataTable.h"

namespace {
// Ranges longer than this are tested arithmetically rather than expanded.
constexpr int64_t kExpandLimit = 4096;
}  // namespace

void CNumberIndex::Build(const CDataTable& table, const RangeOf& rangeOf) {
  m_items.clear();
  m_longRanges.clear();
  m_items.reserve(static_cast<size_t>(table.GetRowCount()));
  for (int i = 0; i < table.GetRowCount(); ++i) {
    CMxRecord* row = table.GetRow(i);
    if (!row) continue;
    std::optional<NumberRange> range = rangeOf(*row);
    if (!range || range->count <= 0) continue;
    if (range->count > kExpandLimit) {
      m_longRanges.push_back({i, *range});
      continue;
    }
    for (int64_t k = 0; k < range->count; ++k) {
      int64_t number = range->first + k * range->step;
      auto [it, added] = m_items.try_emplace(number, Entry{i, 1, i});
      // A row may yield one number repeatedly, as with step 0 and count 3; lastRow makes it count
      // once.
      if (!added && it->second.lastRow != i) {
        ++it->second.rowCount;
        it->second.lastRow = i;
      }
    }
  }
  m_pTable = &table;
  m_nGeneration = table.Generation();
  m_bBuilt = true;
}

bool CNumberIndex::IsCurrentFor(const CDataTable& table) const {
  return m_bBuilt && m_pTable == &table && m_nGeneration == table.Generation();
}

// With first 10, step 5 and count 3, 20 gives k = 2 and is held, while 25 gives k = 3 and is not.
// Step 0 must leave early, before the division.
bool CNumberIndex::Holds(const NumberRange& r, int64_t number) {
  if (r.step == 0) return number == r.first;
  const int64_t delta = number - r.first;
  if (delta % r.step != 0) return false;
  const int64_t k = delta / r.step;
  return k >= 0 && k < r.count;
}

int CNumberIndex::FirstRow(int64_t number) const {
  int best = -1;
  auto it = m_items.find(number);
  if (it != m_items.end()) best = it->second.firstRow;
  for (const LongRange& lr : m_longRanges) {
    // Long ranges are stored in row order, so no later one can beat best.
    if (best >= 0 && lr.row >= best) break;
    if (Holds(lr.range, number)) return lr.row;
  }
  return best;
}

int CNumberIndex::CountRows(int64_t number) const {
  int count = 0;
  auto it = m_items.find(number);
  if (it != m_items.end()) count = it->second.rowCount;
  for (const LongRange& lr : m_longRanges) count += Holds(lr.range, number) ? 1 : 0;
  return count;
}
