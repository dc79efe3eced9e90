#pragma once
// The four-node shell elements ("/cquad").
#include "tables/RowIndex.h"
#include "tables/RowTable.h"
#include "records/MxCQuad.h"

class CCQuadTable : public CRowTable<CMxCQuad> {
 public:
  CCQuadTable();

  // Six print columns (number, section, four corners) one line per row, four
  // (number, section, i1, i2) otherwise.
  int ColumnLayout(int full) override { return SetPrintColumns(full, 6, 4, m_aWidths); }

  // Over the data rows (comment rows and empty slots passed over).
  int IsNodeUsed(int node) const { return m_byNode.Holds(node) ? 1 : 0; }

 private:
  CRowIndex m_byNode{*this, IndexedRows::data, UpwardFieldNumbers(CMxCQuad::kNodeFields)};
};
