#pragma once
// The duplicate removal of a merge import for numbered tables (materials,
// element properties, rigid bodies).
#include <concepts>
#include <functional>

#include "tables/RowTable.h"

// Removes every imported row (from `firstImported` on) that is neither an
// empty slot nor empty and whose number equals the number of such a row
// before `firstImported`; returns how many it removed. Comment rows take part
// with their number. Existing rows and empty slots stay as they are.
int TableRemoveDuplicates(CDataTable& table, int firstImported, const std::function<int(CMxRecord&)>& numberOf);

// The rows whose number is their field m_nNo.
template <class Row>
concept NumberedRow = requires(Row& row) {
  { row.m_nNo } -> std::convertible_to<int>;
};

template <NumberedRow Row>
int TableRemoveDuplicates(CRowTable<Row>& table, int firstImported) {
  return TableRemoveDuplicates(table, firstImported, [](CMxRecord& row) { return static_cast<Row&>(row).m_nNo; });
}
