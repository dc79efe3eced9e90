#pragma once
// A table whose rows begin with a number the data check asks about: the load
// number of the load rows.
#include "tables/RowIndex.h"
#include "tables/RowTable.h"

template <class Row, int Row::*First>
class CFirstNumberTable : public CRowTable<Row> {
 public:
  // 1 when a data row (not a comment row) holds the number in its first field.
  int HasFirstNumber(int number) const { return m_byFirstNumber.Holds(number) ? 1 : 0; }

 private:
  CRowIndex m_byFirstNumber{*this, IndexedRows::data, RowNumbers<Row>([](const Row& row, HeldNumbers& held) {
                              held.Add(NumberSeries::Single(row.*First));
                            })};
};

// 1 when a data row of the table, comment rows and empty slots passed over,
// holds the key in its first integer field.
template <class Table>
int TableHasNumber(const Table& table, int key) {
  return table.HasFirstNumber(key);
}
