#include "tables/PrestressTable.h"

#include <algorithm>

#include "tables/ImportRenumber.h"
#include "records/CardFormat.h"

namespace {
constexpr int kStressWidth = 10;
}  // namespace

CPrestressTable::CPrestressTable() {
  m_strKeyword = "/prestress";
  const int id = IdColumnWidth();
  SetColumns({"LSET", "ELEM", "PSTRE", "END", "INC"}, {id, id, kStressWidth, id, id});
}

int CPrestressTable::ColumnLayout(int full) { return SetPrintColumns(full, 5, 3, m_aWidths); }

int CPrestressTable::FindRowByElement(int loadCase, int element) const {
  m_byElement.Update(*this, RowScope::all, [](CMxRecord& r) -> std::optional<CKeyedRowIndex::Held> {
    auto& row = static_cast<CMxPrestress&>(r);
    // The elements CoversElement holds: ELEM alone, or the range toward END by INC.
    const int first = row.m_nElem, end = row.m_nEnd, inc = row.m_nInc;
    const bool ranged = (inc > 0 && first < end) || (inc < 0 && first > end);
    NumberRange range{first, 0, 1};
    if (ranged) range = NumberRange{first, inc, GeneratedCount(first, end, inc)};
    return CKeyedRowIndex::Held{row.m_nLset, range};
  });
  return m_byElement.FirstRow(loadCase, element);
}

CMxPrestress* CPrestressTable::FindByElement(int loadCase, int element) const {
  const int row = FindRowByElement(loadCase, element);
  return row >= 0 ? At(row) : nullptr;
}

int CPrestressTable::DeleteByElement(int loadCase, int element) {
  const int row = FindRowByElement(loadCase, element);
  if (row < 0) return 0;
  return DeleteRows(row, 1, 1) > 0 ? 1 : 0;
}

int CPrestressTable::DeleteLoadCase(int loadCase) {
  // One pass: the rows that stay move up over the deleted ones.
  const int count = GetRowCount();
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    CMxPrestress* row = At(i);
    if (row && row->m_nLset == loadCase) {
      delete row;
      continue;
    }
    if (kept != i) SetRow(kept, row);
    ++kept;
  }
  const int deleted = count - kept;
  DeleteRows(kept, deleted, 0);
  return deleted == count ? std::max(deleted - 1, 0) : deleted;
}

int CPrestressTable::ImportRenumber(int firstImported) {
  ImportRenumberRules<CMxPrestress> rules;
  rules.dropped = DuplicateImportedElements();
  // An imported comment row comes back with load case, element and kind 0 and no entries.
  return ImportRenumberRows(*this, firstImported, rules);
}
