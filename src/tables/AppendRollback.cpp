#include "tables/AppendRollback.h"

CAppendRollback::CAppendRollback(const std::vector<CDataTable*>& tables) {
  m_ends.reserve(tables.size());
  for (CDataTable* table : tables) m_ends.push_back({table, table->GetLastRow(), table->GetRowCount()});
}

// Cutting a table back moves no row and needs no memory; putting a block
// back may, so each restore runs whatever the ones before it did.
void CAppendRollback::GiveBack() {
  for (const TableEnd& end : m_ends) {
    CDataTable& table = *end.table;
    // Rows added into the empty slots after the last row go with the rest.
    const int added = end.lastRow + 1;
    if (table.GetRowCount() > added) table.DeleteRows(added, table.GetRowCount() - added, 1);
    if (end.rowCount > added) table.SetRow(end.rowCount - 1, nullptr);
  }
  std::exception_ptr failure;
  for (auto& restore : m_restores) {
    try {
      restore();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}
