#pragma once
// The three-node curved elements ("/cqline").
#include <vector>

#include "tables/RowTable.h"
#include "tables/TableIndex.h"
#include "records/MxCQLine.h"

class CCQLineTable : public CRowTable<CMxCQLine> {
 public:
  CCQLineTable();

  // Six print columns (number, section, i, j, k, End) one line per row, four
  // (number, section, i, j) otherwise.
  int ColumnLayout(int full) override { return SetPrintColumns(full, 6, 4, m_aWidths); }

  // Over the rows up to the first empty slot.
  int IsNodeUsed(int node) const { return AnyIndexHolds(m_nodeIndexes, *this, node) ? 1 : 0; }
  int CountNumber(int number) const { return m_numberIndex.For(*this).CountRows(number); }

 private:
  std::vector<CTableIndex> m_nodeIndexes;
  CTableIndex m_numberIndex;
};
