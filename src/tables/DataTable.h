#pragma once
// Base of every table of the model: identity, grid columns, rows, edit
// history lists and print layout, with the pieces every table shares.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tables/RowAnchor.h"
#include "tables/RowStore.h"
#include "records/MxRecord.h"

// Where an undo or redo took place, for the grid's cursor.
struct CellPos {
  int column = 0;
  int row = 0;
};

// A read or a load that would put more rows into a table than it can hold.
class TableFullError : public std::runtime_error {
 public:
  explicit TableFullError(const std::string& table);
};

class CDataTable : public CMxRecord {
 public:
  static constexpr int kMaxRows = CRowStore::kMaxSlots;

  CDataTable() = default;
  ~CDataTable() override = default;
  CDataTable(const CDataTable&) = delete;
  CDataTable& operator=(const CDataTable&) = delete;

  // The sum of the rows' item counts, 1 for each empty slot; GetCount gives
  // it as the record interface's int (at most 2,147,483,647).
  int64_t GetItemCount() const;
  int GetCount() override;

  // The operations every table gives: cells, rows, columns and the edit history.
  virtual int SetCell(int row, int column, std::string text) = 0;
  virtual int DeleteRows(int start, int count, int deleteRecords) = 0;
  virtual void Clear() = 0;
  virtual int ColumnLayout(int full) = 0;
  virtual int Undo(CellPos& cell, int unused = 0) = 0;
  virtual int Redo(CellPos& cell, int unused = 0) = 0;
  virtual int SaveUndo(int start, int count, int kind) = 0;
  virtual int SaveRedo(int start, int count, int kind) = 0;
  virtual int ApplyUndo(CellPos& cell, int unused = 0) = 0;
  virtual int ApplyRedo(CellPos& cell, int unused = 0) = 0;
  virtual int TrimUndo(int position) = 0;
  virtual int TrimRedo(int position) = 0;
  virtual void ClearHistory() = 0;
  // Whether an undo or a redo step is waiting (the grid's Edit menu asks).
  virtual bool CanUndo() const { return false; }
  virtual bool CanRedo() const { return false; }
  // The count of steps in force: each recorded change adds one.
  virtual int GetUndoPosition() const { return 0; }
  // Takes back the newest step with the change it recorded, for a change
  // that an exception stopped (see CEditHistory::Withdraw).
  virtual void WithdrawUndo(bool /*rowsMoved*/) {}

  // A copy of the row at the index, or a new row for an empty slot, that the
  // cells about to be written can be written into first, to learn what they
  // do; null when the table's rows are not copied (the row then answers alone).
  virtual std::unique_ptr<CMxRecord> ScratchRow(int /*index*/) const { return nullptr; }
  // Whether the scratch row, written into, holds other values than the row
  // at the index (or than an empty slot); true when the table cannot tell.
  virtual bool DiffersFrom(int /*index*/, CMxRecord& /*scratch*/) const { return true; }

  // The table block of the document: row count, then a flag and the record of each row.
  virtual void Serialize(vorn::CArchive& ar) = 0;
  // Section readers; `line` ends holding the line that ended the section.
  virtual int ReadText(vorn::CTextArchive& ar, std::string& line) = 0;
  virtual int ReadTagged(vorn::CTextArchive& ar, std::string& line) = 0;

  // Row access.
  CMxRecord* GetRow(int index) const { return m_rows.GetAt(index); }
  int GetRowCount() const { return m_rows.GetSize(); }
  // False when the table is full (the row is then not stored).
  bool AddRow(CMxRecord* row);
  // Stores the row in the slot; a held row put into another slot is followed
  // there (see CRowStore::Put).
  bool SetRow(int index, CMxRecord* row) {
    ++m_nGeneration;
    return m_rows.Put(index, row);
  }
  // Exchanges the rows with those of the same table of another model; both
  // histories are dropped. Nothing here allocates.
  void SwapRows(CDataTable& other) noexcept {
    m_rows.SwapRows(other.m_rows);
    ClearHistory();
    other.ClearHistory();
    Touch();
    other.Touch();
  }
  // Removes the empty slots from `count` on (see CRowStore::CutEmptyTail).
  bool CutEmptySlots(int count) {
    Touch();
    return m_rows.CutEmptyTail(count);
  }
  // SetRow for a row that a stopped change gives back (see CRowStore::PutBack).
  bool PutBackRow(int index, CMxRecord* row) {
    ++m_nGeneration;
    return m_rows.PutBack(index, row);
  }
  // Opens count empty rows at start (only below the row count); refused when
  // the table cannot hold them. Returns the row count.
  int InsertRows(int start, int count);
  bool CanHold(int extraRows) const { return GetRowCount() + extraRows <= kMaxRows; }
  int GetLastRow() const { return m_rows.GetLast(); }
  // Holds the row of the index (or the slot, past the last row) through
  // whatever rows are inserted, removed or moved meanwhile.
  void HoldRow(CRowAnchor& anchor, int index) { anchor.Hold(m_rows, index); }
  int FindBlockEdge(int row, int upward) const;

  // Grid columns.
  int GetColumnCount() const { return static_cast<int>(m_aWidths.size()); }
  int GetTotalWidth() const;
  int GetColumnWidth(int column) const;
  std::string GetColumnTitle(int column) const;

  // Sections of the solver text and the exchange format.
  int WriteText(vorn::CTextArchive& ar);
  void WriteTagged(vorn::CTextArchive& ar);
  int MatchKeyword(std::string_view line) const;
  int MatchTag(std::string_view line) const;

  // Printing.
  int GetPrintWidth() const;
  int GetPrintColumnWidth(int column) const;
  int GetPrintColumnCount() const { return static_cast<int>(m_aPrintWidths.size()); }
  int64_t GetPrintLineCount() const;
  CMxRecord* GetPrintLine(int64_t line, int& item) const;

  // Changes whenever rows are stored, moved or removed through the table, so
  // that its indexes know to rebuild. Code that changes a row's number
  // through a pointer calls Touch() (or copies through CopyInto); an index
  // also checks every row it finds, so a row renumbered in place is never
  // found under its old number.
  unsigned long Generation() const { return m_nGeneration; }
  void Touch() { ++m_nGeneration; }

  int m_nTableId = 0;
  std::string m_strName;
  std::string m_strKeyword{"?"};
  std::string m_strTag;  // with its double quotes; empty when the table has none
  // Keywords longer than five characters are matched on their first five,
  // unless the table asks for the whole keyword (families sharing a prefix).
  bool m_bWholeKeyword = false;
  std::vector<std::string> m_aTitles;
  std::vector<int> m_aWidths;
  std::vector<int> m_aPrintWidths;
  int m_nPrintMode = 0;

 protected:
  // Sets the grid columns: titles and widths in characters.
  void SetColumns(std::vector<std::string> titles, std::vector<int> widths);
  // Chooses the printed columns from a list of widths (the grid's widths
  // first, then any columns the grid does not show).
  int SetPrintColumns(int full, int fullCount, int shortCount, const std::vector<int>& widths);
  bool IsBlankRow(int index) const;

  CRowStore m_rows;
  unsigned long m_nGeneration = 0;
};

// The exchange reader of a table whose rows have no exchange form: reads past
// the section's lines and adds no row. Returns 1 when it stopped at the next
// tag line (left in `line`), 0 at the end of the text or on a storing archive.
int PassTaggedSection(vorn::CTextArchive& ar, std::string& line);
