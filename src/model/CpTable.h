#pragma once
// The "/cp" table of the data manager.
#include "model/RowTable.h"
#include "records/MxCp.h"

class CCpTable : public CRowTable<CMxCp> {
 public:
  CCpTable();
};
