/*
 * Gives the tables their shared row bookkeeping, section writing, keyword matching and print
 * layout. A slot in the row store may be null, so the loops here test each row before using it.
 * AddRow and InsertRows raise the generation that row indexes watch. Printing works from the mode
 * and widths left by SetPrintColumns, so that has to run before print lines are asked for.
 */
#include "tables/DataTable.h"

#include <algorithm>

#include "records/CardFormat.h"

TableFullError::TableFullError(const std::string& table)
    : std::runtime_error("表「" + table + "」の行数が上限の 65536 行を超えるため、読み込めません。") {}

int64_t CDataTable::GetItemCount() const {
  int64_t count = 0;
  for (int i = 0; i < GetRowCount(); ++i) {
    CMxRecord* row = GetRow(i);
    count += row ? row->GetCount() : 1;
  }
  return count;
}

// Clamps the 64-bit sum, so a huge total reads as 2,147,483,647 instead of being cut to a wrong
// int.
int CDataTable::GetCount() { return static_cast<int>(std::min<int64_t>(GetItemCount(), 0x7FFFFFFF)); }

bool CDataTable::AddRow(CMxRecord* row) {
  ++m_nGeneration;
  return m_rows.Add(row);
}

int CDataTable::InsertRows(int start, int count) {
  ++m_nGeneration;
  return m_rows.InsertAt(start, count);
}

bool CDataTable::IsBlankRow(int index) const {
  CMxRecord* row = GetRow(index);
  return !row || row->IsComment() || row->IsEmpty();
}

// From a data row this finds the nearest empty or comment row, from a blank one the nearest data
// row. With no such row it gives 0 upward and the row count downward; upward from row 0 it gives
// -1.
int CDataTable::FindBlockEdge(int row, int upward) const {
  const int count = GetRowCount();
  const bool wantData = IsBlankRow(row);
  if (upward) {
    if (row == 0) return -1;
    for (int i = row - 1; i >= 1; --i)
      if (IsBlankRow(i) != wantData) return i;
    return 0;
  }
  for (int i = row + 1; i < count; ++i)
    if (IsBlankRow(i) != wantData) return i;
  return count;
}

int CDataTable::GetTotalWidth() const {
  int total = 0;
  for (int w : m_aWidths) total += w;
  return total;
}

int CDataTable::GetColumnWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? m_aWidths[column] : 0;
}

std::string CDataTable::GetColumnTitle(int column) const {
  return column >= 0 && column < static_cast<int>(m_aTitles.size()) ? m_aTitles[column] : std::string();
}

// Returns the number of rows written, not counting the keyword line, or -1 on a loading archive.
int CDataTable::WriteText(vorn::CTextArchive& ar) {
  if (ar.IsLoading()) return -1;
  if (!m_strKeyword.empty()) ar.WriteLine(m_strKeyword);
  int written = 0;
  std::string out;
  for (int i = 0; i < GetRowCount(); ++i) {
    // A row the grid shows blank is written as nothing, as an empty slot is.
    CMxRecord* row = GetRow(i);
    if (!row || row->IsEmpty()) continue;
    out.clear();
    CardFieldCheck::SetPlace(m_strName, i);
    if (row->WriteCard(out)) {
      ar.Write(out);
      ++written;
    }
  }
  return written;
}

void CDataTable::WriteTagged(vorn::CTextArchive& ar) {
  if (ar.IsLoading()) return;
  ar.WriteLine(m_strTag);
  for (int i = 0; i < GetRowCount(); ++i)
    if (CMxRecord* row = GetRow(i); row && !row->IsEmpty()) row->WriteExchangeLines(ar);
}

int CDataTable::MatchKeyword(std::string_view line) const {
  std::string_view trimmed = Trim(line);
  std::string_view keyword = m_strKeyword;
  if (keyword.empty()) return 0;
  // "/cqline" is matched as "/cqli", so a line with that start matches whatever follows it.
  if (keyword.size() > 5 && !m_bWholeKeyword) keyword = keyword.substr(0, 5);
  return trimmed.substr(0, keyword.size()) == keyword ? 1 : 0;
}

// Unlike the keyword, the tag must stand at the very start of the line, since nothing is trimmed.
int CDataTable::MatchTag(std::string_view line) const {
  if (m_strTag.empty()) return 0;
  return line.substr(0, m_strTag.size()) == m_strTag ? 1 : 0;
}

int CDataTable::GetPrintWidth() const {
  int total = 0;
  for (int w : m_aPrintWidths) total += w;
  return total;
}

int CDataTable::GetPrintColumnWidth(int column) const {
  return column >= 0 && column < GetPrintColumnCount() ? m_aPrintWidths[column] : 0;
}

int64_t CDataTable::GetPrintLineCount() const { return m_nPrintMode ? GetRowCount() : GetItemCount(); }

CMxRecord* CDataTable::GetPrintLine(int64_t line, int& item) const {
  if (m_nPrintMode) {
    item = 0;
    return GetRow(line);
  }
  int64_t sum = 0;
  for (int i = 0; i < GetRowCount(); ++i) {
    CMxRecord* row = GetRow(i);
    sum += row ? row->GetCount() : 1;
    if (sum > line) {
      item = static_cast<int>(sum - line - 1);
      return row;
    }
  }
  return nullptr;
}

void CDataTable::SetColumns(std::vector<std::string> titles, std::vector<int> widths) {
  m_aTitles = std::move(titles);
  m_aWidths = std::move(widths);
}

int CDataTable::SetPrintColumns(int full, int fullCount, int shortCount, const std::vector<int>& widths) {
  int count = full ? fullCount : shortCount;
  m_aPrintWidths.assign(count, 0);
  // Printed columns past the end of the given widths keep width 0.
  for (int i = 0; i < count && i < static_cast<int>(widths.size()); ++i) m_aPrintWidths[i] = widths[i];
  m_nPrintMode = full ? 1 : 0;
  return GetPrintWidth();
}

int PassTaggedSection(vorn::CTextArchive& ar, std::string& line) {
  if (ar.IsStoring()) return 0;
  while (ar.ReadLine(line))
    if (!line.empty() && line[0] == '"') return 1;
  return 0;
}
