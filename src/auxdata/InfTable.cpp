/*
 * Owns its rows through bare pointers, so every path that drops a row must also delete it. A cell
 * write creates the row on demand through NewRow, which the typed table supplies, and removes it
 * again if it ends up empty. Range deletion and clearing destroy rows at once, since undo and redo
 * keep nothing.
 */
#include "auxdata/InfTable.h"

#include <algorithm>

#include "records/CardFormat.h"

CInfTable::~CInfTable() { DeleteAllRows(); }

void CInfTable::SetColumns(const InfKindInfo& info) {
  m_strKeyword = info.keyword;
  const int idWidth = IdColumnWidth();
  std::vector<int> widths;
  // kInfIdWidth is a marker, replaced by the number width read once above.
  for (int width : info.widths) widths.push_back(width == kInfIdWidth ? idWidth : width);
  CDataTable::SetColumns(std::vector<std::string>(info.titles.begin(), info.titles.end()), std::move(widths));
}

int CInfTable::SetCell(int index, int column, std::string text) {
  if (index < 0 || index >= kMaxRows) return 0;
  CMxInfRecord* row = static_cast<CMxInfRecord*>(GetRow(index));
  if (!row) {
    row = NewRow();
    SetRow(index, row);
  }
  const int result = row->SetField(column, std::move(text));
  // The result is taken first because the row may be destroyed here.
  if (row->IsEmpty()) {
    delete row;
    SetRow(index, nullptr);
  }
  return result;
}

int CInfTable::DeleteRows(int start, int count, int) {
  // No history takes the removed rows over, so they are always destroyed.
  const long long end = std::min<long long>(static_cast<long long>(start) + count, kMaxRows);
  // The end is summed in 64 bits so a large count cannot overflow; start -2 with count 5 destroys
  // rows 0 to 2.
  for (long long i = std::max(start, 0); i < end; ++i) {
    delete GetRow(static_cast<int>(i));
    SetRow(static_cast<int>(i), nullptr);
  }
  return m_rows.RemoveAt(start, count);
}

void CInfTable::Clear() { DeleteAllRows(); }

void CInfTable::DeleteAllRows() {
  // Rows go before RemoveAll, which drops the only pointers to them.
  for (int i = 0; i < GetRowCount(); ++i) delete GetRow(i);
  m_rows.RemoveAll();
  Touch();
}

int CInfTable::ColumnLayout(int mode) {
  // Print columns beyond the table's own get no width.
  SetPrintColumns(mode == 1, 9, 4, m_aWidths);
  m_nPrintMode = mode ? 1 : 0;
  return GetPrintWidth();
}

int CInfTable::Undo(CellPos&, int) { return 0; }
int CInfTable::Redo(CellPos&, int) { return 0; }
int CInfTable::SaveUndo(int, int, int) { return 0; }
int CInfTable::SaveRedo(int, int, int) { return 0; }
int CInfTable::ApplyUndo(CellPos&, int) { return 0; }
int CInfTable::ApplyRedo(CellPos&, int) { return 0; }
int CInfTable::TrimUndo(int) { return 0; }
int CInfTable::TrimRedo(int) { return 0; }
void CInfTable::ClearHistory() {}

void CInfTable::Serialize(vorn::CArchive&) {}
int CInfTable::ReadText(vorn::CTextArchive&, std::string&) { return 0; }
int CInfTable::ReadTagged(vorn::CTextArchive&, std::string&) { return 0; }
