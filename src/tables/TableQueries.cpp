/*
 * Builds a hash index from key and number to rows, and checks the number series that rows hold.
 * Update must run before the lookups, which read the stored index without testing whether the
 * table has changed. Short ranges are expanded into single items and long ones kept per key, so a
 * lookup has to consult both stores.
 */
#include "tables/TableQueries.h"

namespace {
// Ranges longer than this are tested arithmetically rather than expanded.
constexpr int64_t kExpandLimit = 4096;
}  // namespace

void CKeyedRowIndex::Update(const CDataTable& table, RowScope scope, const HeldOf& heldOf) {
  // heldOf is not compared, so one index object must be given the same function each time, or it
  // keeps answering for the earlier one.
  if (m_bBuilt && m_pTable == &table && m_nGeneration == table.Generation() && m_scope == scope) return;
  m_items.clear();
  m_longRanges.clear();
  const int rows = scope == RowScope::leading ? FirstEmptySlot(table) : table.GetRowCount();
  for (int i = 0; i < rows; ++i) {
    CMxRecord* row = table.GetRow(i);
    if (!row) continue;
    std::optional<Held> held = heldOf(*row);
    if (!held || held->range.count <= 0) continue;
    NumberRange range = held->range;
    // A zero step repeats one number, and Holds could not divide by it.
    if (range.step == 0) range.count = 1;
    if (range.count > kExpandLimit) {
      m_longRanges[held->key].push_back({i, range});
      continue;
    }
    for (int64_t k = 0; k < range.count; ++k) {
      // Rows are visited in ascending order, so the entry that is added first keeps the lowest
      // row.
      auto [it, added] = m_items.try_emplace(Item{held->key, range.first + k * range.step}, Rows{i, 1, i});
      if (!added && it->second.lastRow != i) {
        ++it->second.rowCount;
        it->second.lastRow = i;
      }
    }
  }
  m_pTable = &table;
  m_nGeneration = table.Generation();
  m_scope = scope;
  m_bBuilt = true;
}

bool CKeyedRowIndex::Holds(const NumberRange& r, int64_t number) {
  const int64_t delta = number - r.first;
  // Works downward too: from 10 by -2, number 6 gives delta -4, remainder 0 and k = 2.
  if (delta % r.step != 0) return false;
  const int64_t k = delta / r.step;
  return k >= 0 && k < r.count;
}

int CKeyedRowIndex::FirstRow(int64_t key, int64_t number) const {
  int best = -1;
  auto it = m_items.find(Item{key, number});
  if (it != m_items.end()) best = it->second.firstRow;
  auto longs = m_longRanges.find(key);
  if (longs == m_longRanges.end()) return best;
  for (const LongRange& lr : longs->second) {
    // Long ranges are in row order, so none from here on can come before best.
    if (best >= 0 && lr.row >= best) break;
    if (Holds(lr.range, number)) return lr.row;
  }
  return best;
}

int CKeyedRowIndex::CountRows(int64_t key, int64_t number) const {
  int count = 0;
  auto it = m_items.find(Item{key, number});
  if (it != m_items.end()) count = it->second.rowCount;
  auto longs = m_longRanges.find(key);
  if (longs != m_longRanges.end())
    for (const LongRange& lr : longs->second) count += Holds(lr.range, number) ? 1 : 0;
  return count;
}

std::optional<NumberRange> CheckedSeries(int first, int end, int inc) {
  if (first <= 0) return std::nullopt;
  if (end == 0) {
    if (inc != 0) return std::nullopt;
    return NumberRange{first, 0, 1};
  }
  if (inc < 1 || end < first) return std::nullopt;
  return NumberRange{first, inc, GeneratedCount(first, end, inc)};
}
