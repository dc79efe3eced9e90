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
#include <type_traits>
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

  NumberSeries SeriesOf(const Row& row) const { return NumberSeries::Generated(row.*number, row.*end, row.*inc); }
  // Gives the row the items first .. first + count - 1 of the source row's series.
  void SetRun(Row& row, const Row& source, int64_t first, int64_t count) const {
    const NumberSeries::RowNumbers run = SeriesOf(source).Part(first, count).AsRow();
    row.*number = run.no;
    row.*end = run.end;
    row.*inc = run.inc;
  }
};

// Appends a row to the rows a rebuild brings back behind the table's first
// `first` rows; TableFullError when the table could not hold them.
template <class Run>
void AddRebuiltRow(std::vector<Run>& runs, const Run& run, int first, const CDataTable& table) {
  if (first + static_cast<int64_t>(runs.size()) >= CDataTable::kMaxRows) throw TableFullError(table.m_strName);
  runs.push_back(run);
}

// Replaces the rows from `first` to the end by rows made from runs of the
// imported rows (ImportedRun or a kind of it): a comment row comes back as a
// new row with its comment (started by commentRow when given), a run of
// items through fill(row, source row, run).
template <class Row, class Run, class Fill>
void ReplaceImportedRows(CRowTable<Row>& table, int first, const std::vector<Run>& runs,
                         std::type_identity_t<void (*)(Row&)> commentRow, Fill fill) {
  std::vector<std::unique_ptr<Row>> rebuilt;
  rebuilt.reserve(runs.size());
  for (const Run& run : runs) {
    const Row* source = table.At(run.sourceRow);
    if (!source) continue;
    auto row = std::make_unique<Row>();
    if (source->IsComment()) {
      if (commentRow) commentRow(*row);
      row->SetComment(source->GetComment());
    } else {
      fill(*row, *source, run);
    }
    rebuilt.push_back(std::move(row));
  }
  table.DeleteRows(first, table.GetRowCount() - first, 1);
  for (std::unique_ptr<Row>& row : rebuilt) table.AddRow(row.release());
}

// Rebuilds the rows from `firstImported` to the end without the items whose
// numbers are `dropped`; comment rows stay, empty rows go. Throws
// TableFullError, with the table unchanged, when the rebuilt rows would not
// fit.
template <class Row>
void RenumberImportedRows(CRowTable<Row>& table, int firstImported, const ImportedNumbers& dropped,
                          const ImportedRowFields<Row>& fields) {
  const int first = std::max(firstImported, 0);
  if (first >= table.GetRowCount()) return;
  std::vector<ImportedRun> runs;
  for (int i = first; i < table.GetRowCount(); ++i) {
    Row* source = table.At(i);
    if (!source) continue;
    if (source->IsComment()) {
      AddRebuiltRow(runs, ImportedRun{i}, first, table);
      continue;
    }
    if (source->IsEmpty()) continue;
    const NumberSeries series = fields.SeriesOf(*source);
    CutRuns(series.Count(), dropped.ItemsOf(series), {},
            [&](int64_t k, int64_t count) { AddRebuiltRow(runs, ImportedRun{i, k, count}, first, table); });
  }
  ReplaceImportedRows(table, first, runs, fields.commentRow, [&](Row& row, const Row& source, const ImportedRun& run) {
    if (fields.carry)
      fields.carry(row, source);
    else if constexpr (requires { row.Copy(source); })
      row.Copy(source);
    fields.SetRun(row, source, run.first, run.count);
  });
}
