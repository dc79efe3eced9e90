/*
 * Notes each table's row count at construction; unless Done was called, destruction cuts longer
 * tables back and runs the stored restores.
 */
#include "io/ReadingRollback.h"

CReadingRollback::CReadingRollback(const std::vector<CDataTable*>& tables) {
  for (CDataTable* table : tables) m_rowCounts.emplace_back(table, table->GetRowCount());
}

CReadingRollback::~CReadingRollback() {
  if (m_bDone) return;
  for (auto [table, count] : m_rowCounts)
    if (table->GetRowCount() > count) table->DeleteRows(count, table->GetRowCount() - count, 1);
  for (auto& restore : m_restores) restore();
}
