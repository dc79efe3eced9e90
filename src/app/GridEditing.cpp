// The grid's cell editing: the in-place editor, the commit, and the writes
// of a value, a text or a numeric series into the selected block.
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/FlexView.h"
#include "app/GridGlobals.h"
#include "app/ZVornDoc.h"
#include "history/UndoStep.h"
#include "tables/CellRefusal.h"
#include "tables/DataTable.h"
#include "tables/RecordedChange.h"
#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/qt/Keyboard.h"

namespace {

const char* const kUnencodableTyped = "シフトJISで表せない文字が含まれているため、入力できません。";
const char* const kEditedRowGone = "入力中の行が削除されたため、入力した値は書き込まれませんでした。";
const char* const kSeriesRowsAdded = "%d行が追加されます";
const char* const kSeriesNotANumber = "連続入力の値が正しくないため、入力できません。";
const char* const kSeriesPastLimit = "連続入力の%.0f行は行数の上限(%d行)を超えるため、入力できません。";

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The number after the n-th comma (n = 0: at the start); 0 when missing.
double SeriesNumber(std::string_view text, int n) {
  size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = text.find(',', at);
    if (at == std::string_view::npos) return 0.0;
    ++at;
  }
  return vorn::TextToReal(text.substr(at));
}

}  // namespace

int CFlexView::EffectiveRowLimit() const {
  return m_nRowLimit > 0 ? std::min(m_nRowLimit, CDataTable::kMaxRows) : CDataTable::kMaxRows;
}

int CFlexView::LastUsableRow() const {
  return std::max(m_pTable ? m_pTable->GetRowCount() : 0, EffectiveRowLimit());
}

void CFlexView::NotifyModified() { emit modelChanged(); }

// A change records its step in the table's history before it changes a row.
// One that an exception stops leaves the rows, the history and the modified
// mark as they were; the exception goes on to be reported.
void CFlexView::RunRowChange(const std::function<void()>& change) {
  const int modified = g_bModified;
  try {
    RunRecordedChange(*m_pTable, change);
  } catch (...) {
    g_bModified = modified;
    throw;
  }
}

bool CFlexView::RefuseUnencodable(const std::string& text, const char* message) const {
  if (vorn::IsCp932Encodable(text)) return false;
  Message(message);
  return true;
}

std::string CFlexView::GetCellText(int row, int column) const {
  CMxRecord* record = m_pTable ? m_pTable->GetRow(row - 1) : nullptr;
  if (!record) return std::string();
  if (record->IsComment()) return Trimmed(record->GetComment());
  return Trimmed(record->GetFieldValue(column - 1));
}

void CFlexView::BeginEdit(int row, int column, const std::string& text, CCellEdit::Opening opening) {
  if (!m_pTable || row > LastUsableRow()) return;
  EnsureVisible(row, column);
  QRect cell;
  if (!GetCellRect(row, column, cell)) return;
  m_pTable->HoldRow(m_editedRow, row - 1);
  m_editTarget = {row, column, m_nRowExtent, m_nColumnExtent};
  m_edit.Open(QString::fromStdString(text), opening);
  PlaceEditor(row, column);
  m_edit.show();
  m_edit.raise();
  if (opening != CCellEdit::Opening::composition) vorn::HandKeyboardTo(m_edit);
  m_edit.setCursorPosition(m_edit.text().size());
  Redraw();
}

// The editor covers the cell and runs to the end of the row. While the cell
// is scrolled out of the page the editor waits out of sight, the edit still
// under way and holding the focus, so that it never stands over another cell.
void CFlexView::PlaceEditor(int row, int column) {
  QRect cell;
  if (!GetCellRect(row, column, cell)) {
    m_edit.move(-m_edit.width() - m_nRowHeight, -m_edit.height() - m_nRowHeight);
    return;
  }
  const int pageToWindow = PageToWindow();
  const int left = cell.left() + pageToWindow;
  const int right = m_nStripWidth - 1 + pageToWindow;
  m_edit.setGeometry(left, cell.top(), std::max(1, right - left), m_nRowHeight - 1);
}

void CFlexView::EditCurrentCell() {
  BeginEdit(m_nCursorRow, m_nCursorColumn, GetCellText(m_nCursorRow, m_nCursorColumn), CCellEdit::Opening::cellText);
}

void CFlexView::StartEditWithChar(const QString& text) {
  BeginEdit(m_nCursorRow, m_nCursorColumn, text.toStdString(), CCellEdit::Opening::typedKey);
}

int CFlexView::OnCellEditCommit() {
  if (m_edit.isHidden() || !m_pTable) return 0;
  const bool untouched = m_edit.Untouched();
  const std::string text = m_edit.text().toStdString();
  if (!untouched && RefuseUnencodable(text, kUnencodableTyped)) {
    KeepRefusedEdit();
    return -1;
  }
  if (!FollowEditedRow()) return untouched ? DropUntouchedEdit() : DropEditOfGoneRow();
  const CCellEdit::Move move = m_edit.CommitMove();
  m_nCursorRow = m_editTarget.row;
  m_nCursorColumn = m_editTarget.column;
  m_nRowExtent = m_editTarget.rowExtent;
  m_nColumnExtent = m_editTarget.columnExtent;
  // The cell's text as it was shown, entered again, would round the value
  // it shows: it writes nothing.
  int result = 0;
  if (!untouched) {
    const std::string number = vorn::TypedNumberText(text);
    switch (ClassifyInput(number)) {
      case inputText: result = WriteText(text); break;
      case inputValue: result = WriteValue(text, number); break;
      default: result = WriteSeries(text, number); break;
    }
  }
  if (result < 0) {
    KeepRefusedEdit();
    return -1;
  }
  m_editedRow.Release();
  if (m_nRowExtent < 1 && m_nColumnExtent < 1) MoveAfterCommit(move);
  if (result == 1) UpdateScrollRanges();
  // A commit that a click or a command asks for leaves the grid where the
  // user scrolled it: the click lands on the cell under the pointer.
  if (move != CCellEdit::Move::stay) EnsureCursorVisible();
  SyncScrollBars();
  Redraw();
  return result;
}

// A text not taken stays in its editor, brought into sight for correction.
void CFlexView::KeepRefusedEdit() {
  if (FollowEditedRow()) EnsureVisible(m_editTarget.row, m_editTarget.column);
}

// The row typed into was deleted meanwhile: the text goes nowhere, and the
// commit says it was not taken, so that the command that asked for it stops.
int CFlexView::DropEditOfGoneRow() {
  m_edit.Finish();
  m_editedRow.Release();
  Redraw();
  vorn::CurrentPrompts().Message(kEditedRowGone, vorn::Buttons::ok, vorn::Icon::warning);
  return -1;
}

// The row of an edit that typed nothing was deleted meanwhile: nothing to
// write, nothing to say.
int CFlexView::DropUntouchedEdit() {
  m_editedRow.Release();
  Redraw();
  return 0;
}

// Rows inserted or removed while the edit was under way (by another pane or
// window) move its row; the text goes to that row, never to the row now
// standing where it was. A row replaced by a copy (an undo, a redo) is still
// its row; a slot past the table's rows moves as a row would. False when the
// row was deleted.
bool CFlexView::FollowEditedRow() {
  if (m_editedRow.IsGone()) return false;
  m_editTarget.row = m_editedRow.Index() + 1;
  return true;
}

int CFlexView::ClassifyInput(std::string_view text) {
  const std::string trimmed = Trimmed(std::string(text));
  if (trimmed.empty()) return inputValue;
  bool digit = false, point = false, exponent = false;
  int commas = 0;
  for (char ch : trimmed) {
    if (ch == 'E' || ch == 'e') {
      if (exponent) return inputText;
      exponent = true;
      digit = false;
      continue;
    }
    if (ch == '+' || ch == '-') {
      if (digit) return inputText;
    } else if (ch == ',') {
      ++commas;
      digit = point = exponent = false;
    } else if (ch == '.') {
      if (point || exponent) return inputText;
      point = true;
    } else if (ch >= '0' && ch <= '9') {
      digit = true;
    } else {
      return inputText;
    }
    if (commas > 2) return inputText;
  }
  return commas > 0 ? inputSeries : inputValue;
}

// Every cell of the block's rows down to lastRow is asked first, with the
// text it is to get, so that a refused text writes nothing and texts that
// change nothing leave the model as it was (not marked modified either).
CFlexView::CellsAsked CFlexView::AskTypedCells(int lastRow,
                                               const std::function<TypedCell(int row, int column)>& cellOf) {
  const Block block = GetBlock();
  CellsAsked found = CellsAsked::unchanged;
  for (int r = block.r1; r <= lastRow; ++r) {
    CCellEntryCheck check(*m_pTable, r - 1);
    for (int c = block.c1; c <= block.c2; ++c) {
      const TypedCell cell = cellOf(r, c);
      if (const CellRefusal why = check.Ask(cell.column, cell.text); why != CellRefusal::none) {
        Message(CellRefusalMessage(*m_pTable, r - 1, cell.column, cell.text, why, CellEntry::typed));
        return CellsAsked::refused;
      }
    }
    if (found == CellsAsked::unchanged && check.Changes()) found = CellsAsked::changing;
  }
  return found;
}

// Writes the cells of the block's rows down to lastRow as one step; returns
// 1 when a cell changed, 0 when none would, -1 when a cell refused its text
// (nothing is written then).
int CFlexView::WriteCells(int lastRow, const std::function<TypedCell(int row, int column)>& cellOf) {
  switch (AskTypedCells(lastRow, cellOf)) {
    case CellsAsked::refused: return -1;
    case CellsAsked::unchanged: return 0;
    case CellsAsked::changing: break;
  }
  const Block block = GetBlock();
  RunRowChange([&] {
    m_pTable->SaveUndo(block.r1 - 1, lastRow - block.r1 + 1, CUndoStep::modified);
    for (int r = block.r1; r <= lastRow; ++r)
      for (int c = block.c1; c <= block.c2; ++c) {
        const TypedCell cell = cellOf(r, c);
        m_pTable->SetCell(r - 1, cell.column, cell.text);
      }
    NotifyModified();
  });
  return 1;
}

// A word: text columns take it, the other columns make the row a comment row.
int CFlexView::WriteText(const std::string& text) {
  if (!m_pTable) return 0;
  return WriteCells(GetBlock().r2, [&](int, int c) { return TypedCell{IsTextColumn(c) ? c - 1 : -1, text}; });
}

// A number column takes the number the text spells (`number`, the text in
// ASCII); a text column takes the text as typed.
int CFlexView::WriteValue(const std::string& text, const std::string& number) {
  if (!m_pTable) return 0;
  return WriteCells(GetBlock().r2, [&](int, int c) { return TypedCell{c - 1, IsTextColumn(c) ? text : number}; });
}

// The series `number` spells (the text in ASCII); a text column takes the
// text as typed.
int CFlexView::WriteSeries(const std::string& text, const std::string& number) {
  if (!m_pTable) return 0;
  const double start = SeriesNumber(number, 0);
  const double end = SeriesNumber(number, 1);
  double step = SeriesNumber(number, 2);
  if (start >= end)
    step = step == 0 ? -1.0 : -std::fabs(step);
  else
    step = step == 0 ? 1.0 : std::fabs(step);
  const double count = std::trunc((end - start) / step) + 1;
  if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || !std::isfinite(count)) {
    Message(kSeriesNotANumber);
    return -1;
  }

  const Block block = GetBlock();
  int last;
  if (block.r1 == block.r2) {
    if (block.r1 + count - 1 > LastUsableRow()) {
      Message(vorn::StrFormat(kSeriesPastLimit, count, EffectiveRowLimit()));
      return -1;
    }
    last = block.r1 + static_cast<int>(count) - 1;
    if (count > 10 &&
        vorn::CurrentPrompts().Message(vorn::StrFormat(kSeriesRowsAdded, static_cast<int>(count)),
                                       vorn::Buttons::okCancel) != vorn::Answer::ok)
      return -1;
  } else {
    last = static_cast<int>(std::min<double>(block.r2, block.r1 + count - 1));
  }

  std::vector<std::string> values;
  values.reserve(last - block.r1 + 1);
  double value = start;
  for (int r = block.r1; r <= last; ++r, value += step) values.push_back(vorn::StrFormat("%30.14f", value));
  return WriteCells(last, [&](int r, int c) { return TypedCell{c - 1, IsTextColumn(c) ? text : values[r - block.r1]}; });
}
