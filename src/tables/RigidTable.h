#pragma once
// The rigid bodies ("/rigid"): an element-property table without a grid,
// edited in the section editor.
#include "tables/PropertyTables.h"
#include "records/MxRigid.h"

class CRigidTable : public CNumberedTable<CMxRigid> {
 public:
  CRigidTable() { m_strKeyword = "/rigid"; }

  // Not printed as a list: keeps the empty print layout.
  int ColumnLayout(int) override { return 0; }
};
