#pragma once
// The ground-acceleration table ("/quake").
#include <cmath>

#include "tables/RowTable.h"
#include "tables/FirstNumberTable.h"
#include "records/MxQuake.h"

// TableHasNumber takes the excited node as the number of a row.
class CQuakeTable : public CFirstNumberTable<CMxQuake, &CMxQuake::m_nNode> {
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
