#include "tables/TableIndex.h"

#include "tables/DataTable.h"
#include "records/MxRowSeries.h"

const CNumberIndex& CTableIndex::For(const CDataTable& table) const {
  if (m_index.IsCurrentFor(table)) return m_index;
  if (m_rows == IndexedRows::all) {
    m_index.Build(table, m_rangeOf);
    return m_index;
  }
  // The build visits the non-empty rows in order, and every row before the
  // first empty slot is non-empty: the first `leading` visits are those rows.
  const int leading = FirstEmptySlot(table);
  int visited = 0;
  m_index.Build(table, [&](CMxRecord& row) -> std::optional<NumberRange> {
    if (visited++ >= leading) return std::nullopt;
    return m_rangeOf(row);
  });
  return m_index;
}

NumberRange GeneratedRange(int base, int no, int end, int inc) {
  return NumberRange{base, inc, GeneratedCount(no, end, inc)};
}

std::optional<NumberRange> UpwardRange(int base, int no, int end, int inc) {
  const int64_t count = UpwardCount(no, end, inc);
  if (count <= 0) return std::nullopt;
  return NumberRange{base, inc, count};
}

bool AnyIndexHolds(const std::vector<CTableIndex>& indexes, const CDataTable& table, int number) {
  for (const CTableIndex& index : indexes)
    if (index.For(table).FirstRow(number) >= 0) return true;
  return false;
}
