#pragma once
// The two-point constraints ("/ndequal").
#include "tables/RowTable.h"
#include "records/MxNdEqual.h"

class CNdEqualTable : public CRowTable<CMxNdEqual> {
 public:
  CNdEqualTable();

  // Five print columns in both modes: master node and the X, Y, Z and RX flags.
  int ColumnLayout(int full) override { return SetPrintColumns(full, 5, 5, m_aWidths); }

  // Drops the imported constraints of master nodes that the merge import
  // merged onto existing nodes (reads g_NodeImportMap).
  int ImportRenumber(int firstImported);
};
