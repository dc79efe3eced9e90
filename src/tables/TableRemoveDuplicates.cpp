#include "tables/TableRemoveDuplicates.h"

#include <memory>
#include <unordered_set>
#include <vector>

int TableRemoveDuplicates(CDataTable& table, int first, const std::function<int(CMxRecord&)>& numberOf) {
  const int count = table.GetRowCount();
  if (first < 0) first = 0;
  if (first >= count) return 0;
  auto isRow = [](CMxRecord* row) { return row && !row->IsEmpty(); };

  std::unordered_set<int> existing;
  for (int i = 0; i < first; ++i)
    if (CMxRecord* row = table.GetRow(i); isRow(row)) existing.insert(numberOf(*row));

  std::vector<CMxRecord*> kept;
  std::vector<std::unique_ptr<CMxRecord>> removed;
  for (int i = first; i < count; ++i) {
    CMxRecord* row = table.GetRow(i);
    if (isRow(row) && existing.count(numberOf(*row)))
      removed.emplace_back(row);
    else
      kept.push_back(row);
  }
  if (removed.empty()) return 0;
  // One pass instead of one deletion per row: the kept rows, empty slots
  // included, close up behind the existing rows in their order.
  table.DeleteRows(first, count - first, 0);
  for (CMxRecord* row : kept) table.AddRow(row);
  return static_cast<int>(removed.size());
}
