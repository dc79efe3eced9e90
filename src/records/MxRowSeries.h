#pragma once
// Node fields that move with a generated row's number (supports, elements,
// shell and curved elements): whether one of them reaches a node.
#include <cstddef>

#include "records/NumberSeries.h"

// True when one of the node fields of an upward series of elements equals the node.
template <class Row, size_t N>
bool SeriesUsesNode(const Row& row, int Row::* const (&nodes)[N], int node) {
  if (row.IsComment()) return false;
  const int64_t count = NumberSeries::Upward(row.m_nNo, row.m_nEnd, row.m_nInc).Count();
  for (int Row::*field : nodes)
    if (NumberSeries::Items(row.*field, row.m_nInc, count).Holds(node)) return true;
  return false;
}
