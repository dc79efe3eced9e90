#include "tables/AppendRollback.h"

CAppendRollback::CAppendRollback(const std::vector<CDataTable*>& tables) {
  m_ends.reserve(tables.size());
  for (CDataTable* table : tables) m_ends.push_back({table, table->GetLastRow(), table->GetRowCount()});
}

CAppendRollback::~CAppendRollback() {
  if (m_bDone) return;
  for (const TableEnd& end : m_ends) {
    CDataTable& table = *end.table;
    // Rows added into the empty slots after the last row go with the rest.
    const int added = end.lastRow + 1;
    if (table.GetRowCount() > added) table.DeleteRows(added, table.GetRowCount() - added, 1);
    if (end.rowCount > added) table.SetRow(end.rowCount - 1, nullptr);
  }
  for (auto& restore : m_restores) restore();
}
