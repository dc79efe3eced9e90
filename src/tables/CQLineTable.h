#pragma once
// The three-node curved elements ("/cqline").
#include "tables/RowIndex.h"
#include "tables/RowTable.h"
#include "records/MxCQLine.h"

class CCQLineTable : public CRowTable<CMxCQLine> {
 public:
  CCQLineTable();

  // Six print columns (number, section, i, j, k, End) one line per row, four
  // (number, section, i, j) otherwise.
  int ColumnLayout(int full) override { return SetPrintColumns(full, 6, 4, m_aWidths); }

  // Over the data rows (comment rows and empty slots passed over).
  int IsNodeUsed(int node) const { return m_byNode.Holds(node) ? 1 : 0; }
  int CountNumber(int number) const { return m_covering.CountRows(number); }

 private:
  CRowIndex m_byNode{*this, IndexedRows::data, UpwardFieldNumbers(CMxCQLine::kNodeFields)};
  CRowIndex m_covering{*this, IndexedRows::data, UpwardFieldNumbers<CMxCQLine>({&CMxCQLine::m_nNo})};
};
