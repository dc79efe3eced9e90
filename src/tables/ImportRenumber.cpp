/*
 * Tells which numbers, or which items of a series, belong to a set of series.
 */
#include "tables/ImportRenumber.h"

ImportedNumbers::ImportedNumbers(const std::vector<NumberSeries>& numbers) {
  std::vector<CSeriesIndex::Entry> entries;
  entries.reserve(numbers.size());
  for (const NumberSeries& s : numbers)
    if (!s.IsEmpty()) entries.push_back({0, s, static_cast<int>(entries.size())});
  m_index.Assign(std::move(entries));
}

std::vector<NumberSeries> ImportedNumbers::ItemsOf(const NumberSeries& series) const {
  std::vector<NumberSeries> items;
  if (series.IsEmpty()) return items;
  // The index compares ranges only, so Common must still rule out series such as 1, 3, 5 and 2, 4.
  m_index.ForEachMeeting(0, series.Low(), series.High(), [&](const CSeriesIndex::Entry& e) {
    const NumberSeries common = series.Common(e.numbers);
    if (!common.IsEmpty()) items.push_back(series.IndexesOf(common));
  });
  return items;
}
