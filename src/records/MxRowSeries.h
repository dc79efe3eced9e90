#pragma once
// Series arithmetic of the generated rows that tie nodes together (supports,
// elements, shell and curved elements): the items of a row that runs upward,
// whether a number is among them, and the lines of the exchange form.
#include <cstdint>

#include "records/MxRecord.h"

// Items of a series that runs upward, No, No + Inc, ... while not above End:
// a single item when End and Inc are both 0; none for No below 1, for an End
// with Inc below 1 or below No, or for Inc without End.
int64_t UpwardCount(int no, int end, int inc);

// True when value is base + k * inc for some k in 0 .. count - 1.
bool SeriesHolds(int64_t base, int inc, int64_t count, int64_t value);

// Exchange lines of a generated row: 1 when Inc is 0; -1 when the row runs
// against its increment (nothing is written); otherwise the items No + k * Inc
// that are not above End.
int64_t ExchangeLineCount(int no, int end, int inc);

// True when one of the node fields of an upward series of elements equals the node.
template <class Row, size_t N>
bool SeriesUsesNode(const Row& row, int Row::* const (&nodes)[N], int node) {
  if (row.IsComment()) return false;
  const int64_t count = UpwardCount(row.m_nNo, row.m_nEnd, row.m_nInc);
  for (int Row::*field : nodes)
    if (SeriesHolds(row.*field, row.m_nInc, count, node)) return true;
  return false;
}
