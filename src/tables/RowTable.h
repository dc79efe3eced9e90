#pragma once
// The family of functions every concrete table repeats, once for any row
// class: clearing, the table block, the section readers, the cell operation,
// row deletion and the print columns.
#include <memory>
#include <type_traits>

#include "records/CardFormat.h"
#include "tables/UndoTable.h"

// Whether the row holds what a new row holds (its archive is the same).
template <class Row>
bool IsAsConstructed(Row& row) {
  Row fresh;
  vorn::CArchive held, constructed;
  row.Serialize(held);
  fresh.Serialize(constructed);
  return held.Bytes() == constructed.Bytes();
}

template <class Row>
class CRowTable : public CUndoTable<Row> {
 public:
  using RowType = Row;
  using CDataTable::GetRow;
  using CDataTable::GetRowCount;

  ~CRowTable() override { ClearRows(); }

  Row* At(int index) const { return static_cast<Row*>(GetRow(index)); }

  void Clear() override {
    ClearRows();
    this->TrimUndo(0);
  }

  void Serialize(vorn::CArchive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteInt32(GetRowCount());
      for (int i = 0; i < GetRowCount(); ++i) {
        Row* row = At(i);
        ar.WriteInt32(row ? 1 : 0);
        if (row) row->Serialize(ar);
      }
      return;
    }
    const int count = ar.ReadInt32();
    if (count > CDataTable::kMaxRows) throw TableFullError(this->m_strName);
    ar.CheckCount(count, 4, "row");
    for (int i = 0; i < count; ++i) {
      if (ar.ReadInt32() == 0) {
        this->SetRow(i, nullptr);
        continue;
      }
      auto row = std::make_unique<Row>();
      row->Serialize(ar);
      // Storing may make a page; the row is the table's once it is stored.
      this->SetRow(i, row.get());
      row.release();
    }
  }

  int ReadText(vorn::CTextArchive& ar, std::string& line) override {
    if (ar.IsStoring()) return 0;
    ReadRows(ar, line, [](Row& row, vorn::CTextArchive& a, std::string& l) { return row.ReadCard(a, l); });
    return IsKeywordLine(line) ? 1 : 0;
  }

  int ReadTagged(vorn::CTextArchive& ar, std::string& line) override {
    if (ar.IsStoring()) return 0;
    ReadRows(ar, line, [](Row& row, vorn::CTextArchive& a, std::string& l) { return row.ReadExchange(a, l); });
    return !line.empty() && line[0] == '"' ? 1 : 0;
  }

  int SetCell(int index, int column, std::string text) override {
    if (index < 0 || index >= CDataTable::kMaxRows) return 0;
    Row* row = At(index);
    if (!row) {
      auto fresh = std::make_unique<Row>();
      this->SetRow(index, fresh.get());
      row = fresh.release();
    }
    int result = row->SetField(column, std::move(text));
    if (row->IsEmpty()) {
      delete row;
      this->SetRow(index, nullptr);
    }
    this->Touch();
    return result;
  }

  std::unique_ptr<CMxRecord> ScratchRow(int index) const override {
    Row* row = At(index);
    if (!row) return std::make_unique<Row>();
    if constexpr (std::is_copy_constructible_v<Row>) return std::make_unique<Row>(*row);
    return nullptr;
  }

  // A row that an emptied row leaves is removed; any other is compared by its archive.
  bool DiffersFrom(int index, CMxRecord& scratch) const override {
    auto& written = static_cast<Row&>(scratch);
    Row* row = At(index);
    if (!row || written.IsEmpty()) return row || !written.IsEmpty();
    vorn::CArchive held, changed;
    row->Serialize(held);
    written.Serialize(changed);
    return held.Bytes() != changed.Bytes();
  }

  // Rows that are not destroyed (a deletion's step keeps them) stay in their
  // slots until the slots go, so that the anchors on them know their rows
  // should they come back.
  int DeleteRows(int start, int count, int deleteRecords) override {
    for (int i = start; deleteRecords && i < start + count; ++i) {
      delete At(i);
      this->SetRow(i, nullptr);
    }
    this->Touch();
    return this->m_rows.RemoveAt(start, count);
  }

  int ColumnLayout(int full) override {
    return this->SetPrintColumns(full, this->GetColumnCount(), this->GetColumnCount(), this->m_aWidths);
  }

  // Overwrites a row of the table in place with the row's copy operation, as
  // an editor stores its work copy into the row it edits, so that every link
  // to the row stays; the table's lookups see the row's new number.
  void CopyInto(Row& row, const Row& from) {
    row.Copy(from);
    this->Touch();
  }

  // Replaces the rows by those of the other table, slots as they stand; the
  // other table is left empty.
  void TakeRowsOf(CRowTable& other) {
    Clear();
    for (int i = 0; i < other.GetRowCount(); ++i) {
      this->SetRow(i, other.At(i));
      other.SetRow(i, nullptr);
    }
    other.m_rows.RemoveAll();
    other.Touch();
    this->Touch();
  }

 protected:
  // Appends a row for each card up to the end of the section. A blank line,
  // like any card that leaves its row empty, adds none: no writer would write
  // it. A card that the section's end cut short is noted in the archive.
  template <class ReadOne>
  void ReadRows(vorn::CTextArchive& ar, std::string& line, ReadOne readOne) {
    for (;;) {
      auto row = std::make_unique<Row>();
      const int firstLine = ar.LineNumber() + 1;
      // A data line read in place leaves `line` as it is; a blank line empties it.
      line.assign(1, ' ');
      if (!readOne(*row, ar, line)) {
        if (HoldsDataApartFromName(*row) && !NotedBy(ar, firstLine)) ar.NoteCutShortCard(firstLine);
        break;
      }
      const bool maybeBlankLine = line.empty() && ar.LineNumber() == firstLine;
      if (row->IsEmpty() || (maybeBlankLine && IsAsConstructed(*row))) continue;
      if (!this->AddRow(row.get())) throw TableFullError(this->m_strName);
      row.release();
    }
  }

 private:
  // Whether the card noted itself, with what became of it.
  static bool NotedBy(const vorn::CTextArchive& ar, int firstLine) {
    return !ar.CutShortCards().empty() && ar.CutShortCards().back().line == firstLine;
  }
  // Whether a row whose card was cut short holds more than the name that
  // its "$" lines gave it (the row is dropped either way).
  static bool HoldsDataApartFromName(Row& row) {
    row.SetComment({});
    return !IsAsConstructed(row);
  }

  void ClearRows() {
    for (int i = 0; i < GetRowCount(); ++i) delete At(i);
    this->m_rows.RemoveAll();
    // The steps go with the rows they keep: a deletion in force owns its rows.
    this->ClearHistory();
    this->Touch();
  }
};
