#pragma once
// The shell-section table ("/pshell").
#include "tables/RowTable.h"
#include "records/MxPShell.h"

class CPShellTable : public CRowTable<CMxPShell> {
 public:
  CPShellTable();

  // Columns 0 to 5 in the full layout, 0 to 3 in the short one; the
  // thicknesses are not printed.
  int ColumnLayout(int full) override;
};
