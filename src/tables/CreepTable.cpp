/*
 * Rebuilds imported creep or strain rows without the items that stand on duplicated elements. The
 * import map's duplicate numbers are sorted once, the generated items of each data row are checked
 * against them, and the kept items come back as new rows, one per unbroken run. The source table
 * is only read, and the caller owns the result. The duplicate numbers must be in
 * g_ElementImportMap before the call.
 */
#include "tables/CreepTable.h"

#include <algorithm>

#include "tables/ElementImportMap.h"
#include "records/CardFormat.h"

namespace {

// The imported elements that duplicate existing ones, in ascending order.
std::vector<int64_t> SortedDuplicates() {
  const auto& numbers = g_ElementImportMap.duplicateNumbers;
  std::vector<int64_t> sorted(numbers.begin(), numbers.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// Indexes of the row's items that stand on duplicated elements, ascending.
// Walks whichever is shorter: the row's items or the duplicates in its range.
std::vector<int64_t> DroppedItems(const CMxCreepStrain& row, const std::vector<int64_t>& duplicates) {
  const int64_t count = GeneratedCount(row.m_nElement, row.m_nEnd, row.m_nInc);
  const int64_t first = row.m_nElement;
  const int64_t last = GeneratedNumber(row.m_nElement, row.m_nInc, count - 1);
  // A negative Inc puts the last item below the first, so the range is taken from the smaller to
  // the larger.
  auto from = std::lower_bound(duplicates.begin(), duplicates.end(), std::min(first, last));
  auto to = std::upper_bound(duplicates.begin(), duplicates.end(), std::max(first, last));
  std::vector<int64_t> dropped;
  if (to - from < count) {
    for (auto it = from; it != to; ++it) {
      // Turns a duplicate back into an item index: with element 10 and Inc 5, number 20 has delta
      // 10 and is item 2, while 22 leaves a remainder and is no item.
      const int64_t delta = *it - first;
      if (row.m_nInc == 0) {
        if (delta == 0) dropped.push_back(0);
      } else if (delta % row.m_nInc == 0 && delta / row.m_nInc >= 0 && delta / row.m_nInc < count) {
        dropped.push_back(delta / row.m_nInc);
      }
    }
    // With a negative Inc, ascending duplicates give descending indexes, and the caller cuts its
    // runs in ascending order.
    std::sort(dropped.begin(), dropped.end());
  } else {
    for (int64_t k = 0; k < count; ++k)
      if (std::binary_search(from, to, GeneratedNumber(row.m_nElement, row.m_nInc, k))) dropped.push_back(k);
  }
  return dropped;
}

}  // namespace

std::vector<std::unique_ptr<CMxCreepStrain>> RebuildImportedCreepStrainRows(const CDataTable& table, int firstImported,
                                                                            CMxCreepStrain* (*makeRow)()) {
  const std::vector<int64_t> duplicates = SortedDuplicates();
  std::vector<std::unique_ptr<CMxCreepStrain>> rows;
  for (int i = std::max(firstImported, 0); i < table.GetRowCount(); ++i) {
    auto* source = static_cast<CMxCreepStrain*>(table.GetRow(i));
    if (!source) continue;
    if (source->IsComment()) {
      rows.emplace_back(makeRow())->SetComment(source->GetComment());
      continue;
    }
    if (source->IsEmpty()) continue;
    // Each run of kept items between dropped ones becomes a row.
    std::vector<int64_t> bounds = DroppedItems(*source, duplicates);
    // The item count closes the last run. With 5 items and item 2 dropped, the bounds are 2 and 5,
    // which keeps items 0 to 1 and 3 to 4.
    bounds.push_back(GeneratedCount(source->m_nElement, source->m_nEnd, source->m_nInc));
    int64_t runStart = 0;
    for (int64_t stop : bounds) {
      if (stop > runStart) {
        const int64_t runEnd = stop - 1;
        const int64_t firstNumber = GeneratedNumber(source->m_nElement, source->m_nInc, runStart);
        const int64_t lastNumber = GeneratedNumber(source->m_nElement, source->m_nInc, runEnd);
        CMxCreepStrain& row = *rows.emplace_back(makeRow());
        row.m_nLset = source->m_nLset;
        row.m_nElement = static_cast<int>(firstNumber);
        row.m_nMid = source->m_nMid;
        row.m_dValue = source->m_dValue;
        row.m_dCoef = source->m_dCoef;
        // A run of one item keeps the End and Inc that makeRow gave.
        if (runEnd > runStart) {
          row.m_nEnd = static_cast<int>(lastNumber);
          row.m_nInc = static_cast<int>((lastNumber - firstNumber) / (runEnd - runStart));
        }
      }
      runStart = stop + 1;
    }
  }
  return rows;
}
