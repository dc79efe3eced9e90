#pragma once
// The "/cp" table of the data manager.
#include "tables/RowTable.h"
#include "records/MxCp.h"

class CCpTable : public CRowTable<CMxCp> {
 public:
  CCpTable();

  double m_dParam = 0;  // set by the data manager; nothing reads it
};
