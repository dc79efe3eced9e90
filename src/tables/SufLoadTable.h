#pragma once
// The shell surface loads ("/sufload"): rows of CMxSufLoad.
#include "tables/FirstNumberTable.h"
#include "records/MxSufLoad.h"

class CSufLoadTable : public CFirstNumberTable<CMxSufLoad, &CMxSufLoad::m_nLoad> {
 public:
  CSufLoadTable();

  int ColumnLayout(int full) override;
};
