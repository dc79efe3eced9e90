/*
 * Sets up the constraint grid and takes merged master nodes out of the imported rows. The master,
 * end and increment fields describe a series of nodes, and g_NodeImportMap must already hold the
 * merge result.
 */
#include "tables/NdEqualTable.h"

#include "tables/ImportRenumber.h"
#include "tables/NodeImportMap.h"

CNdEqualTable::CNdEqualTable() {
  m_strKeyword = "/ndequal";
  SetColumns({"主節点番号", "X方向従属", "Y方向従属", "Z方向従属", "RX回転従属", "RY回転従属", "RZ回転従属",
              "従節点番号"},
             {10, 10, 10, 10, 12, 12, 12, 12});
}

// The slave node is kept as imported.
int CNdEqualTable::ImportRenumber(int firstImported) {
  ImportedRowFields<CMxNdEqual> fields{&CMxNdEqual::m_nMaster, &CMxNdEqual::m_nEnd, &CMxNdEqual::m_nInc};
  fields.carry = [](CMxNdEqual& to, const CMxNdEqual& from) { HistoryCopy(to, from); };
  RenumberImportedRows(*this, firstImported, g_NodeImportMap.Merged(), fields);
  return 0;
}
