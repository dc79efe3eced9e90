#pragma once
// The output intervals, one row per load case ("/soutput"). Edited cell by
// cell; no file section or document block of its own.
#include "tables/RowTable.h"
#include "records/MxSOutput.h"

class CSOutputTable : public CRowTable<CMxSOutput> {
 public:
  CSOutputTable();
};
