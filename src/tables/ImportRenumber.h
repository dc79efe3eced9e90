#pragma once
// The merge-import renumbering of the tables whose rows stand on nodes or
// elements (supports, two-point constraints, loads, masses, initial forces
// and stresses, creep and strain): the rows imported from a given index on
// lose their items at the numbers the node or element import dropped (nodes
// merged onto existing ones, elements duplicating existing ones), and the
// kept items of each imported row fold back into generated rows, appended
// in place of the imported rows. Rows and dropped numbers are series: a row
// is cut by arithmetic, however many items it stands for.
#include <algorithm>
#include <memory>
#include <vector>

#include "records/NumberSeries.h"
#include "tables/ImportRuns.h"
#include "tables/RowIndex.h"
#include "tables/RowTable.h"

// A set of numbers given as series, asked which items of a series it holds.
class ImportedNumbers {
 public:
  ImportedNumbers() = default;
  explicit ImportedNumbers(const std::vector<NumberSeries>& numbers);

  bool Holds(int64_t number) const { return m_index.FirstTag(0, number) >= 0; }
  // The indexes k, as ascending series, of the items of `series` that are in the set.
  std::vector<NumberSeries> ItemsOf(const NumberSeries& series) const;
  bool IsEmpty() const { return m_index.Size() == 0; }

 private:
  CSeriesIndex m_index;
};

// How a table's rows take part: the fields of the generated series, what a
// rebuilt row takes over from the imported row it comes from (the row's Copy
// when not given; its series is set afterwards), and how the row that brings
// back a comment row starts.
template <class Row>
struct ImportedRowFields {
  int Row::*number;
  int Row::*end;
  int Row::*inc;
  void (*carry)(Row& to, const Row& from) = nullptr;
  void (*commentRow)(Row& row) = nullptr;
};

// Rebuilds the rows from `firstImported` to the end without the items whose
// numbers are `dropped`; comment rows stay, empty rows go. Throws
// TableFullError, with the table unchanged, when the rebuilt rows would not
// fit.
template <class Row>
void RenumberImportedRows(CRowTable<Row>& table, int firstImported, const ImportedNumbers& dropped,
                          const ImportedRowFields<Row>& fields) {
  const int first = std::max(firstImported, 0);
  if (first >= table.GetRowCount()) return;
  std::vector<std::unique_ptr<Row>> rebuilt;
  auto add = [&](std::unique_ptr<Row> row) {
    if (first + static_cast<int64_t>(rebuilt.size()) >= CDataTable::kMaxRows) throw TableFullError(table.m_strName);
    rebuilt.push_back(std::move(row));
  };
  for (int i = first; i < table.GetRowCount(); ++i) {
    Row* source = table.At(i);
    if (!source) continue;
    if (source->IsComment()) {
      auto row = std::make_unique<Row>();
      if (fields.commentRow) fields.commentRow(*row);
      row->SetComment(source->GetComment());
      add(std::move(row));
      continue;
    }
    if (source->IsEmpty()) continue;
    const NumberSeries series =
        NumberSeries::Generated(source->*(fields.number), source->*(fields.end), source->*(fields.inc));
    CutRuns(series.Count(), dropped.ItemsOf(series), {}, [&](int64_t k, int64_t count) {
      auto row = std::make_unique<Row>();
      if (fields.carry)
        fields.carry(*row, *source);
      else if constexpr (requires { row->Copy(*source); })
        row->Copy(*source);
      const NumberSeries::RowNumbers run = series.Part(k, count).AsRow();
      row.get()->*(fields.number) = run.no;
      row.get()->*(fields.end) = run.end;
      row.get()->*(fields.inc) = run.inc;
      add(std::move(row));
    });
  }
  table.DeleteRows(first, table.GetRowCount() - first, 1);
  for (std::unique_ptr<Row>& row : rebuilt) table.AddRow(row.release());
}
