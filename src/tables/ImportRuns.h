#pragma once
// The shared steps of a merge import's renumbering: imported rows expanded
// into single items, items dropped, and runs of consecutive kept items of one
// source row folded back into generated rows that replace the imported rows.
#include <cstdint>
#include <memory>
#include <vector>

#include "tables/RowTable.h"

// Sets No, End and Inc of a rebuilt row from a run of `length` items
// numbered first .. last: a single item has End and Inc 0.
inline void SetRun(int& no, int& end, int& inc, int64_t first, int64_t last, int64_t length) {
  no = static_cast<int>(first);
  end = length > 1 ? static_cast<int>(last) : 0;
  inc = length > 1 ? static_cast<int>((last - first) / (length - 1)) : 0;
}

// True when the imported node was merged onto an existing node by the
// node table's import match (g_NodeImportMap).
bool IsMergedNode(int64_t node);

// Replaces the rows from `first` to the end by the rebuilt rows. Refused with
// TableFullError, the table unchanged, when the rebuilt rows do not fit.
template <class Row>
void ReplaceImportedRows(CRowTable<Row>& table, int first, std::vector<std::unique_ptr<Row>>& rebuilt) {
  const int imported = table.GetRowCount() - first;
  if (table.GetRowCount() - imported + static_cast<int64_t>(rebuilt.size()) > CDataTable::kMaxRows)
    throw TableFullError(table.m_strName);
  table.DeleteRows(first, imported, 1);
  for (auto& row : rebuilt) table.AddRow(row.release());
  rebuilt.clear();
}

// The renumbering of a table whose rows stand for a generated series of
// nodes (supports, two-point constraints): every imported row is expanded
// into its nodes, the nodes for which drop(number) holds are left out, and
// each run of consecutive kept nodes of one row becomes a copy of that row
// with the run's No, End and Inc. Comment rows stay as comment rows; empty
// rows are not rebuilt.
template <class Row, class Drop>
void RenumberImportedSeries(CRowTable<Row>& table, int first, int Row::*number, Drop drop) {
  if (first < 0) first = 0;
  std::vector<std::unique_ptr<Row>> rebuilt;
  for (int i = first; i < table.GetRowCount(); ++i) {
    Row* source = table.At(i);
    if (!source) continue;
    if (source->IsComment()) {
      rebuilt.push_back(std::make_unique<Row>());
      rebuilt.back()->SetComment(source->GetComment());
      continue;
    }
    if (source->IsEmpty()) continue;
    const int no = source->*number, inc = source->m_nInc;
    const int64_t count = GeneratedCount(no, source->m_nEnd, inc);
    int64_t runStart = -1;
    auto closeRun = [&](int64_t end) {
      if (runStart < 0) return;
      auto row = std::make_unique<Row>();
      HistoryCopy(*row, *source);
      SetRun(row.get()->*number, row->m_nEnd, row->m_nInc, GeneratedNumber(no, inc, runStart),
             GeneratedNumber(no, inc, end - 1), end - runStart);
      rebuilt.push_back(std::move(row));
      runStart = -1;
    };
    for (int64_t k = 0; k < count; ++k) {
      if (drop(GeneratedNumber(no, inc, k)))
        closeRun(k);
      else if (runStart < 0)
        runStart = k;
    }
    closeRun(count);
  }
  ReplaceImportedRows(table, first, rebuilt);
}
