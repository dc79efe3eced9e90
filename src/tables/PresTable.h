#pragma once
// The initial forces ("/pres"): rows of CMxPres. In the solver text they
// travel inside the initial-stress section, and come back through it.
#include "tables/RowTable.h"
#include "records/MxPres.h"

class CPresTable : public CRowTable<CMxPres> {
 public:
  CPresTable();

  int ColumnLayout(int full) override;
  // No section reader of its own: "/pres" lines and the initial-force rows
  // come back through the initial-stress section. Reads nothing; returns 0.
  int ReadText(vorn::CTextArchive&, std::string&) override { return 0; }
  // Mode -1 switches the keyword off (the rows then continue the section
  // before them); any other mode switches it back on.
  void SetKeywordEnabled(int mode);
  int ImportRenumber(int firstImported);
};
