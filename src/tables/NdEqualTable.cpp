#include "tables/NdEqualTable.h"

#include "tables/ImportRuns.h"

CNdEqualTable::CNdEqualTable() {
  m_strKeyword = "/ndequal";
  SetColumns({"主節点番号", "X方向従属", "Y方向従属", "Z方向従属", "RX回転従属", "RY回転従属", "RZ回転従属",
              "従節点番号"},
             {10, 10, 10, 10, 12, 12, 12, 12});
}

// The slave node is kept as imported.
int CNdEqualTable::ImportRenumber(int firstImported) {
  RenumberImportedSeries(*this, firstImported, &CMxNdEqual::m_nMaster, IsMergedNode);
  return 0;
}
