#pragma once
// The distributed element loads ("/pload"): rows of CMxPLoad.
#include "tables/FirstNumberTable.h"
#include "records/MxPLoad.h"

class CPLoadTable : public CFirstNumberTable<CMxPLoad, &CMxPLoad::m_nLoad> {
 public:
  CPLoadTable();

  int ColumnLayout(int full) override;
  int ImportRenumber(int firstImported);
};
