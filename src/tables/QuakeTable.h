#pragma once
// The ground-acceleration table ("/quake").
#include <cmath>

#include "tables/RowTable.h"
#include "records/MxQuake.h"

class CQuakeTable : public CRowTable<CMxQuake> {
 public:
  CQuakeTable();

  // The multiplier of the largest magnitude, with its sign (the first row wins
  // a tie); 0 when the table holds no data row.
  double GetMaxAbsValue() const;
};

// The multiplier of the largest magnitude over the data rows of a table.
// Empty rows and comment rows carry no multiplier of their own.
template <class Table>
double MaxAbsMultiplier(const Table& table) {
  double found = 0;
  for (int i = 0; i < table.GetRowCount(); ++i) {
    auto* row = table.At(i);
    if (row && !row->IsComment() && !row->IsEmpty() && std::fabs(row->m_dMult) > std::fabs(found)) found = row->m_dMult;
  }
  return found;
}
