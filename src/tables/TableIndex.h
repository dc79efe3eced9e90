#pragma once
// Number indexes that a table keeps current with its generation, so that the
// lookups which binding and the data check call once per item never walk
// the table.
#include <optional>
#include <vector>

#include "tables/NumberIndex.h"

class CDataTable;

// Which rows an index holds: every non-empty row (lookups, binding), or the
// rows from the first one up to the first empty slot (the data check's
// reference queries).
enum class IndexedRows { all, leading };


class CTableIndex {
 public:
  CTableIndex(IndexedRows rows, CNumberIndex::RangeOf rangeOf) : m_rows(rows), m_rangeOf(std::move(rangeOf)) {}

  // The index for the table as it is now, rebuilt when the table changed.
  const CNumberIndex& For(const CDataTable& table) const;

 private:
  IndexedRows m_rows;
  CNumberIndex::RangeOf m_rangeOf;
  mutable CNumberIndex m_index;
};

// A range function for rows of one class.
template <class Row, class F>
CNumberIndex::RangeOf RowRanges(F rangeOf) {
  return [rangeOf](CMxRecord& row) -> std::optional<NumberRange> { return rangeOf(static_cast<Row&>(row)); };
}

// The numbers base + k * Inc of a generated row in either direction, as the
// lookups walk them (no test of the row's direction).
NumberRange GeneratedRange(int base, int no, int end, int inc);
// The same numbers for a row that runs upward (UpwardCount); none otherwise.
std::optional<NumberRange> UpwardRange(int base, int no, int end, int inc);

// Leading-row index of the numbers that one field of an upward series of
// elements takes (element, i node, ...); comment rows hold none.
template <class Row>
CTableIndex UpwardFieldIndex(int Row::*field) {
  return CTableIndex(IndexedRows::leading, RowRanges<Row>([field](const Row& row) -> std::optional<NumberRange> {
                       if (row.IsComment()) return std::nullopt;
                       return UpwardRange(row.*field, row.m_nNo, row.m_nEnd, row.m_nInc);
                     }));
}

// One such index per node field of an element row.
template <class Row, size_t N>
std::vector<CTableIndex> NodeUseIndexes(int Row::* const (&nodes)[N]) {
  std::vector<CTableIndex> indexes;
  for (int Row::*field : nodes) indexes.push_back(UpwardFieldIndex(field));
  return indexes;
}

// True when one of the indexes holds the number.
bool AnyIndexHolds(const std::vector<CTableIndex>& indexes, const CDataTable& table, int number);
