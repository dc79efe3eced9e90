#pragma once
// The merge-import step of the tables whose rows stand on nodes or elements:
// the rows imported from a given index on lose their items at the numbers the
// node or element import dropped (nodes merged onto existing ones, elements
// duplicating existing ones); the remaining items of each imported row fold
// back into generated rows, appended in place of the imported rows.
#include <algorithm>
#include <memory>
#include <vector>

#include "tables/ElementImportMap.h"
#include "tables/NodesTable.h"
#include "tables/RowTable.h"
#include "records/RowLayout.h"

template <class Row>
struct ImportRenumberRules {
  // The numbers whose imported items are dropped.
  std::vector<int> dropped;
  // Fills a rebuilt row from the imported row it comes from; its number, End
  // and Inc are set afterwards.
  void (*carry)(Row& to, const Row& from) = [](Row& to, const Row& from) { to.Copy(from); };
  // Prepares the row that brings back an imported comment row.
  void (*commentRow)(Row& row) = [](Row&) {};
};

// Imported node numbers that the node import merged onto existing nodes.
std::vector<int> MergedImportedNodes();
// Imported element numbers that the element import found to duplicate existing elements.
std::vector<int> DuplicateImportedElements();

// Indexes k, ascending, of the items first + k * inc (k < count) whose number
// is in `sorted` (ascending, without repeats); found by searching the sorted
// numbers, not by walking the items.
std::vector<int64_t> ItemsAmong(const std::vector<int>& sorted, int first, int inc, int64_t count);

// Returns 0. Throws TableFullError, with the table unchanged, when the rebuilt
// rows would not fit.
template <class Row>
int ImportRenumberRows(CRowTable<Row>& table, int firstImported, ImportRenumberRules<Row> rules) {
  const int first = std::max(firstImported, 0);
  if (first >= table.GetRowCount()) return 0;
  std::sort(rules.dropped.begin(), rules.dropped.end());
  rules.dropped.erase(std::unique(rules.dropped.begin(), rules.dropped.end()), rules.dropped.end());
  const Series<Row>& spec = Row::Layout().series;
  std::vector<std::unique_ptr<Row>> rebuilt;
  for (int i = first; i < table.GetRowCount(); ++i) {
    Row* source = table.At(i);
    if (!source) continue;
    if (source->IsComment()) {
      auto row = std::make_unique<Row>();
      rules.commentRow(*row);
      row->SetComment(source->GetComment());
      rebuilt.push_back(std::move(row));
      continue;
    }
    if (source->IsEmpty()) continue;
    const int number = source->*(spec.number), inc = source->*(spec.inc);
    const int64_t count = GeneratedCount(number, source->*(spec.end), inc);
    // A run of kept items [from, to) becomes one row.
    auto addRun = [&](int64_t from, int64_t to) {
      if (to <= from) return;
      auto row = std::make_unique<Row>();
      Row& r = *row;
      rules.carry(r, *source);
      const int64_t runFirst = GeneratedNumber(number, inc, from);
      r.*(spec.number) = static_cast<int>(runFirst);
      r.*(spec.end) = 0;
      r.*(spec.inc) = 0;
      if (to - from > 1) {
        const int64_t runEnd = GeneratedNumber(number, inc, to - 1);
        r.*(spec.end) = static_cast<int>(runEnd);
        r.*(spec.inc) = static_cast<int>((runEnd - runFirst) / (to - from - 1));
      }
      rebuilt.push_back(std::move(row));
    };
    int64_t start = 0;
    for (int64_t k : ItemsAmong(rules.dropped, number, inc, count)) {
      addRun(start, k);
      start = k + 1;
    }
    addRun(start, count);
  }
  if (first + static_cast<int64_t>(rebuilt.size()) > CDataTable::kMaxRows) throw TableFullError(table.m_strName);
  table.DeleteRows(first, table.GetRowCount() - first, 1);
  for (std::unique_ptr<Row>& row : rebuilt) {
    table.AddRow(row.get());
    row.release();
  }
  return 0;
}
