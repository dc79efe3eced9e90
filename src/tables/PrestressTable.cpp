/*
 * Sets up the prestress table, finds and deletes rows by load case and element, and renumbers
 * imported rows from the shared g_ElementImportMap, which must be filled first.
 */
#include "tables/PrestressTable.h"

#include <algorithm>

#include "tables/ElementImportMap.h"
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

CMxPrestress* CPrestressTable::FindByElement(int loadCase, int element) const {
  const int row = m_byElement.FirstRow(element, loadCase);
  return row >= 0 ? At(row) : nullptr;
}

// Removes just the first matching row; further matches need further calls.
int CPrestressTable::DeleteByElement(int loadCase, int element) {
  const int row = m_byElement.FirstRow(element, loadCase);
  if (row < 0) return 0;
  return DeleteRows(row, 1, 1) > 0 ? 1 : 0;
}

int CPrestressTable::DeleteLoadCase(int loadCase) {
  // One pass: the rows that stay move up over the deleted ones.
  const int count = GetRowCount();
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    CMxPrestress* row = At(i);
    // Empty rows match no load case and are kept.
    if (row && row->m_nLset == loadCase) {
      delete row;
      continue;
    }
    // Deleting case 1 from cases 1, 2, 1, 2 moves rows 1 and 3 to 0 and 1.
    if (kept != i) SetRow(kept, row);
    ++kept;
  }
  const int deleted = count - kept;
  // The tail slots now hold pointers already deleted or moved up, so nothing may be freed through
  // them.
  DeleteRows(kept, deleted, 0);
  // When no row stays the result is one less: five deleted rows return 4, an empty table 0.
  return deleted == count ? std::max(deleted - 1, 0) : deleted;
}

int CPrestressTable::ImportRenumber(int firstImported) {
  // An imported comment row comes back with load case, element and kind 0 and no entries.
  RenumberImportedRows(*this, firstImported, g_ElementImportMap.Duplicates(),
                       ImportedRowFields<CMxPrestress>{&CMxPrestress::m_nElem, &CMxPrestress::m_nEnd,
                                                       &CMxPrestress::m_nInc});
  return 0;
}
