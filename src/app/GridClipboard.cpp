// The grid's clipboard, row, history and find commands, and the keys and
// menus that reach them.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "app/FlexView.h"
#include "app/CommandTable.h"
#include "app/GridCommands.h"
#include "app/GridFindDlg.h"
#include "app/GridGlobals.h"
#include "app/EditMenuPopup.h"
#include "app/ZVornDoc.h"
#include "history/UndoStep.h"
#include "platform/qt/Guarded.h"
#include "tables/CellRefusal.h"
#include "tables/DataTable.h"
#include "platform/LineBreaks.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"

namespace {

const char* const kUnencodablePasted = "シフトJISで表せない文字が含まれているため、貼り付けできません。";
const char* const kNotAValuePasted = "%d行目「%s」の「%s」は数値ではないため、貼り付けできません。";
const char* const kLinesNotPasted = "行数の上限(%d行)を超えるため、%d行は貼り付けられませんでした。";
const char* const kRowsNotInserted = "行数の上限(%d行)を超えるため、行を挿入できません。";
const char* const kNotFound = "が見つかりません。";
// The copied cells as the values they hold, beside the text shown.
const QString kExactCellsMime = QStringLiteral("application/x-vorn-grid-cells");

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool Matches(const std::string& cell, const std::string& text, bool exact) {
  const std::string value = Trimmed(cell);
  return exact ? value == text : value.find(text) != std::string::npos;
}

// The lines of pasted text end as those of the files the program reads.
using vorn::SplitLines;

std::string_view TrimmedBlanks(std::string_view cell) {
  const auto first = cell.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// The cells of a pasted line, or of its part after a comment. A line that
// holds a TAB is split at TABs only, each cell trimmed of the blanks around
// it, so that texts with blanks copied from the grid come back whole. Other lines are split at ',', ':'
// and ';' and at runs of blanks; a blank ends only a cell that has text, and
// the line end always ends one.
std::vector<std::string> SplitCells(std::string_view line, bool atTabsOnly) {
  std::vector<std::string> cells;
  if (atTabsOnly) {
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
      cells.emplace_back(TrimmedBlanks(line.substr(start, tab - start)));
    cells.emplace_back(TrimmedBlanks(line.substr(start)));
    return cells;
  }
  std::string token;
  for (const char ch : line) {
    switch (ch) {
      case ',':
      case ':':
      case ';': cells.push_back(std::exchange(token, {})); break;
      case ' ':
        if (!token.empty()) cells.push_back(std::exchange(token, {}));
        break;
      default: token += ch; break;
    }
  }
  cells.push_back(std::move(token));
  return cells;
}

}  // namespace

std::string CFlexView::GetCellCopyText(int row, int column, bool exact) const {
  CMxRecord* record = m_pTable ? m_pTable->GetRow(row - 1) : nullptr;
  if (!record) return std::string();
  if (record->IsComment()) return column == 1 ? Trimmed(record->GetCommentLine()) : std::string();
  return Trimmed(exact ? record->GetFieldExact(column - 1) : record->GetFieldValue(column - 1));
}

std::string CFlexView::GetBlockCopyText(bool exact) const {
  const Block block = GetBlock();
  std::string text;
  for (int r = block.r1; r <= block.r2; ++r) {
    for (int c = block.c1; c <= block.c2; ++c) {
      if (c > block.c1) text += '\t';
      text += GetCellCopyText(r, c, exact);
    }
    text += "\r\n";
  }
  return text;
}

// Other programs get the cells as the grid shows them; a paste within the
// program gets the values the cells hold, every digit of a real.
void CFlexView::OnEditCopy() {
  if (!m_pTable) return;
  const std::string text = GetBlockCopyText(false);
  if (text.empty()) return;
  auto* copied = new QMimeData;
  copied->setText(QString::fromStdString(text));
  copied->setData(kExactCellsMime, QByteArray::fromStdString(GetBlockCopyText(true)));
  QGuiApplication::clipboard()->setMimeData(copied);
}

void CFlexView::OnEditCut() {
  if (!m_pTable) return;
  RunRowChange([this] {
    OnEditCopy();
    WriteValue(std::string(), std::string());
    UpdateScrollRanges();
    Redraw();
  });
}

bool CFlexView::GetClipboardText(std::string& text) const {
  const QMimeData* held = QGuiApplication::clipboard()->mimeData();
  if (held && held->hasFormat(kExactCellsMime))
    text = held->data(kExactCellsMime).toStdString();
  else
    text = QGuiApplication::clipboard()->text().toStdString();
  return !text.empty();
}

bool CFlexView::CanPaste() const {
  std::string text;
  return GetClipboardText(text);
}

void CFlexView::OnEditPaste() {
  std::string text;
  if (GetClipboardText(text)) PasteText(text);
}

// The rows a pasted text makes, before anything is written: each line one
// row, with the comment it sets (a line beginning with '$' pasted onto a
// column that is not a text column, the comment running up to the line's
// first TAB) and its cells, which go on from the paste's first column (the
// column after it when the line has a comment).
std::vector<CFlexView::PastedRow> CFlexView::ReadPastedRows(const std::string& text, int column) const {
  const bool commentsAllowed = !IsTextColumn(column);
  std::vector<PastedRow> rows;
  for (std::string_view rest : SplitLines(text)) {
    PastedRow& row = rows.emplace_back();
    const bool atTabsOnly = rest.find('\t') != std::string_view::npos;
    if (commentsAllowed && rest.starts_with('$')) {
      const size_t tab = rest.find('\t');
      const std::string_view comment = rest.substr(1, tab == std::string_view::npos ? rest.npos : tab - 1);
      row.comment = comment.empty() ? std::string(" ") : std::string(comment);
      if (tab == std::string_view::npos) continue;
      rest = rest.substr(tab + 1);
    }
    row.cells = SplitCells(rest, atTabsOnly);
  }
  return rows;
}

// One copied cell fills every cell of the block.
void CFlexView::FillBlock(std::vector<PastedRow>& rows) const {
  const Block block = GetBlock();
  if (rows.size() != 1 || !rows[0].comment.empty() || rows[0].cells.size() != 1) return;
  const PastedRow cell{std::string(), std::vector<std::string>(block.c2 - block.c1 + 1, rows[0].cells[0])};
  rows.assign(block.r2 - block.r1 + 1, cell);
}

// A pasted cell is read as the same text typed: outside the text columns,
// full-width digits and marks ("１２．５") are the number they spell. A cell
// that spells no number keeps its text, for the message that refuses it.
void CFlexView::SpellPastedNumbers(std::vector<PastedRow>& rows, int column) const {
  for (PastedRow& row : rows) {
    int c = column + (row.comment.empty() ? 0 : 1);
    for (std::string& cell : row.cells) {
      if (c <= ColumnCount() && !IsTextColumn(c)) {
        std::string number = vorn::TypedNumberText(cell);
        if (ClassifyInput(number) == inputValue) cell = std::move(number);
      }
      ++c;
    }
  }
}

// A cell takes what typing the same text into it would take: a text column
// any text, any other column a value its row can hold. Refused, with a
// message naming it, when a cell would not take its text.
CFlexView::CellsAsked CFlexView::AskPastedCells(const std::vector<PastedRow>& rows, int row, int column) const {
  CellsAsked found = CellsAsked::unchanged;
  for (const PastedRow& pasted : rows) {
    CCellEntryCheck check(*m_pTable, row - 1);
    if (!pasted.comment.empty()) check.Ask(-1, pasted.comment);
    int c = column + (pasted.comment.empty() ? 0 : 1);
    for (const std::string& cell : pasted.cells) {
      if (c <= ColumnCount() && !IsTextColumn(c) && ClassifyInput(cell) != inputValue) {
        Message(vorn::StrFormat(kNotAValuePasted, row, m_pTable->GetColumnTitle(c - 1).c_str(), cell.c_str()));
        return CellsAsked::refused;
      }
      if (const CellRefusal why = check.Ask(c - 1, cell); why != CellRefusal::none) {
        Message(CellRefusalMessage(*m_pTable, row - 1, c - 1, cell, why, CellEntry::pasted));
        return CellsAsked::refused;
      }
      ++c;
    }
    if (found == CellsAsked::unchanged && check.Changes()) found = CellsAsked::changing;
    ++row;
  }
  return found;
}

// The text goes in at the block's first cell, each line filling one row;
// one copied cell fills the whole block. Pasting stops at the last row the
// grid reaches. A text with a cell that typing would not take writes nothing,
// and so does a paste that an exception stops or that changes no cell.
void CFlexView::PasteText(const std::string& text) {
  if (!m_pTable || text.empty()) return;
  if (RefuseUnencodable(text, kUnencodablePasted)) return;
  const Block block = GetBlock();
  std::vector<PastedRow> rows = ReadPastedRows(text, block.c1);
  FillBlock(rows);
  SpellPastedNumbers(rows, block.c1);
  const int total = static_cast<int>(rows.size());
  const int pasted = std::min(total, LastUsableRow() - block.r1 + 1);
  if (pasted <= 0) return;
  rows.resize(pasted);
  const CellsAsked found = AskPastedCells(rows, block.r1, block.c1);
  if (found == CellsAsked::refused) return;
  const auto sayLinesLeft = [&] {
    if (total > pasted) Message(vorn::StrFormat(kLinesNotPasted, EffectiveRowLimit(), total - pasted));
  };
  if (found == CellsAsked::unchanged) return sayLinesLeft();
  RunRowChange([&] {
    m_pTable->SaveUndo(block.r1 - 1, pasted, CUndoStep::modified);
    NotifyModified();
    for (int line = 0; line < pasted; ++line) {
      PastedRow& pastedRow = rows[line];
      const int row = block.r1 - 1 + line;
      int column = block.c1 - 1;
      if (!pastedRow.comment.empty()) {
        m_pTable->SetCell(row, -1, std::move(pastedRow.comment));
        ++column;
      }
      for (std::string& cell : pastedRow.cells) m_pTable->SetCell(row, column++, std::move(cell));
    }
    UpdateScrollRanges();
    Redraw();
    sayLinesLeft();
  });
}

void CFlexView::AfterRowCommand() {
  NotifyModified();
  UpdateScrollRanges();
  Redraw();
}

void CFlexView::OnInsertRows() {
  if (!m_pTable) return;
  const Block block = GetBlock();
  const int start = block.r1 - 1;
  const int count = block.r2 - block.r1 + 1;
  // Below the last slot the rows are empty already.
  if (start >= m_pTable->GetRowCount()) return;
  const int limit = EffectiveRowLimit();
  if (!m_pTable->CanHold(count) || m_pTable->GetLastRow() + count >= limit) {
    Message(vorn::StrFormat(kRowsNotInserted, limit));
    return;
  }
  RunRowChange([&] {
    m_pTable->SaveUndo(start, count, CUndoStep::inserted);
    m_pTable->InsertRows(start, count);
    AfterRowCommand();
  });
}

void CFlexView::OnDeleteRows() {
  if (!m_pTable) return;
  const Block block = GetBlock();
  const int start = block.r1 - 1;
  const int count = std::min(block.r2 - block.r1 + 1, m_pTable->GetRowCount() - start);
  if (count <= 0) return;
  RunRowChange([&] {
    m_pTable->SaveUndo(start, count, CUndoStep::deleted);
    m_pTable->DeleteRows(start, count, 0);
    AfterRowCommand();
  });
}

bool CFlexView::CanUndo() const { return m_pTable && m_pTable->CanUndo(); }

bool CFlexView::CanRedo() const { return m_pTable && m_pTable->CanRedo(); }

void CFlexView::OnEditUndo() { ApplyHistoryStep(true); }

void CFlexView::OnEditRedo() { ApplyHistoryStep(false); }

// An undo or a redo and the redraw after it are one change: when the redraw
// fails, the step is applied back the other way, and the cursor, the scroll
// position and the modified mark are as they were, before the exception goes on.
void CFlexView::ApplyHistoryStep(bool undo) {
  if (!m_pTable) return;
  const int modified = g_bModified;
  const int cursorRow = m_nCursorRow, cursorColumn = m_nCursorColumn;
  const int rowExtent = m_nRowExtent, columnExtent = m_nColumnExtent;
  const int firstRow = m_nFirstRow, firstColumn = m_nFirstColumn;
  CellPos cell;
  if (!(undo ? m_pTable->Undo(cell) : m_pTable->Redo(cell))) return;
  try {
    MoveCursorTo(cell.row + 1, cell.column + 1);
    EnsureCursorVisible();
    AfterRowCommand();
  } catch (...) {
    CellPos back;
    undo ? m_pTable->Redo(back) : m_pTable->Undo(back);
    g_bModified = modified;
    m_nCursorRow = cursorRow;
    m_nCursorColumn = cursorColumn;
    m_nRowExtent = rowExtent;
    m_nColumnExtent = columnExtent;
    m_nFirstRow = firstRow;
    m_nFirstColumn = firstColumn;
    SyncScrollBars();
    throw;
  }
}

int CFlexView::FindText(const std::string& text, int& row, int& column, bool upward, bool exact) const {
  if (!m_pTable) return -1;
  // A number typed through an input method ("２５", "−２．５") is looked for
  // as the number it spells, beside the text as typed.
  const std::string number = vorn::TypedNumberText(text);
  const auto found = [&](const std::string& cell) {
    return Matches(cell, text, exact) || (number != text && Matches(cell, number, exact));
  };
  const int columns = ColumnCount();
  const int rows = m_pTable->GetRowCount();
  int r = m_nCursorRow;
  int c = m_nCursorColumn;
  if (upward) {
    if (c > 1) {
      --c;
    } else {
      c = columns;
      --r;
    }
  } else if (c < columns) {
    ++c;
  } else {
    c = 1;
    ++r;
  }
  for (;; c = 0, r += upward ? -1 : 1) {
    if (upward ? r < 1 : r > rows) return -1;
    CMxRecord* record = m_pTable->GetRow(r - 1);
    if (!record) continue;
    if (record->IsComment()) {
      if ((upward || c <= 1) && found(record->GetComment())) {
        row = r;
        column = 1;
        return 1;
      }
      continue;
    }
    const int from = c == 0 ? (upward ? columns : 1) : c;
    for (int cc = from; upward ? cc >= 1 : cc <= columns; cc += upward ? -1 : 1) {
      if (found(record->GetFieldValue(cc - 1))) {
        row = r;
        column = cc;
        return 1;
      }
    }
  }
}

void CFlexView::MoveToFound(const std::string& text, bool upward, bool exact) {
  int row = 0, column = 0;
  if (FindText(text, row, column, upward, exact) != 1) {
    vorn::CurrentPrompts().Message("\"" + text + "\"" + kNotFound, vorn::Buttons::ok, vorn::Icon::information);
    return;
  }
  if (!MoveCursorTo(row, column)) return;
  m_nRowExtent = m_nColumnExtent = 0;
  EnsureCursorVisible();
  Redraw();
}

void CFlexView::OnEditFind() {
  CFindRequest request{g_strFindText, g_nFindDirection, g_bFindExact};
  const bool accepted = findPrompt ? findPrompt(request) : RunFindDialog(this, request);
  if (!accepted) return;
  g_strFindText = request.text;
  g_nFindDirection = request.direction;
  g_bFindExact = request.exact;
  if (!request.text.empty()) MoveToFound(request.text, request.direction == 0, request.exact != 0);
}

bool CFlexView::FindNext(bool upward) {
  if (g_strFindText.empty()) return false;
  MoveToFound(g_strFindText, upward, g_bFindExact != 0);
  return true;
}

void CFlexView::OnFindNext() { FindNext(IsKeyDown(Qt::Key_Shift) != 0); }

bool CFlexView::OnCommand(int id) {
  switch (id) {
    case ID_EDIT_UNDO: OnEditUndo(); break;
    case ID_EDIT_REDO: OnEditRedo(); break;
    case ID_EDIT_CUT: OnEditCut(); break;
    case ID_EDIT_COPY: OnEditCopy(); break;
    case ID_EDIT_PASTE: OnEditPaste(); break;
    case ID_INSERT_ROWS: OnInsertRows(); break;
    case ID_DELETE_ROWS: OnDeleteRows(); break;
    case ID_EDIT_FIND: OnEditFind(); break;
    case ID_FIND_NEXT: OnFindNext(); break;
    case ID_ENTER_MOVE_DOWN:
    case ID_ENTER_MOVE_RIGHT: OnToggleEnterMove(); break;
    case ID_WHEEL_SPEED1: OnWheelSpeed(1); break;
    case ID_WHEEL_SPEED2: OnWheelSpeed(2); break;
    case ID_WHEEL_SPEED4: OnWheelSpeed(4); break;
    default: return false;
  }
  return true;
}

bool CFlexView::OnUpdateCommand(CCmdUI& ui) {
  bool enabled = false, checked = false;
  if (!GetCommandState(ui.m_nID, enabled, checked)) return false;
  ui.Enable(enabled);
  ui.SetCheck(checked);
  return true;
}

bool CFlexView::GetCommandState(int id, bool& enabled, bool& checked) const {
  enabled = true;
  checked = false;
  switch (id) {
    case ID_EDIT_UNDO: enabled = CanUndo(); break;
    case ID_EDIT_REDO: enabled = CanRedo(); break;
    case ID_EDIT_PASTE: enabled = CanPaste(); break;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_INSERT_ROWS:
    case ID_DELETE_ROWS:
    case ID_EDIT_FIND:
    case ID_FIND_NEXT: break;
    case ID_ENTER_MOVE_DOWN: checked = g_nEnterMove == 0; break;
    case ID_ENTER_MOVE_RIGHT: checked = g_nEnterMove == 1; break;
    case ID_WHEEL_SPEED1: checked = g_nWheelSpeed == 1; break;
    case ID_WHEEL_SPEED2: checked = g_nWheelSpeed == 2; break;
    case ID_WHEEL_SPEED4: checked = g_nWheelSpeed == 4; break;
    default: return false;
  }
  return true;
}

namespace {

// The command a key chord of the Edit menu gives; 0 for any other key.
int CommandOfKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = event.key();
  if (mods == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_Z: return ID_EDIT_UNDO;
      case Qt::Key_Y: return ID_EDIT_REDO;
      case Qt::Key_X: return ID_EDIT_CUT;
      case Qt::Key_C: return ID_EDIT_COPY;
      case Qt::Key_V: return ID_EDIT_PASTE;
      case Qt::Key_F: return ID_EDIT_FIND;
      default: return 0;
    }
  }
  if (mods == Qt::AltModifier && key == Qt::Key_Backspace) return ID_EDIT_UNDO;
  if (mods == Qt::ShiftModifier && key == Qt::Key_Insert) return ID_INSERT_ROWS;
  if (mods == Qt::ShiftModifier && key == Qt::Key_Delete) return ID_DELETE_ROWS;
  return 0;
}

bool IsGridKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_F2:
    case Qt::Key_F3: return true;
    default: return false;
  }
}

}  // namespace

bool CFlexView::HandleCommandKey(const QKeyEvent& event) {
  const int id = CommandOfKey(event);
  return id != 0 && OnCommand(id);
}

bool CFlexView::event(QEvent* e) {
  return vorn::GuardedEvent(e, [&] {
    // Tab moves the grid's cursor (or commits the cell being typed); it never
    // takes the focus out of the grid.
    if (e->type() == QEvent::KeyPress && IsTabKey(*static_cast<QKeyEvent*>(e))) {
      keyPressEvent(static_cast<QKeyEvent*>(e));
      return true;
    }
    // The grid's own keys win over menu shortcuts of the same chord. While a
    // cell is being typed the editor's keys are its own, and the menu's chords
    // reach the menu, which enters the value first.
    if (e->type() == QEvent::ShortcutOverride && m_edit.isHidden()) {
      auto* key = static_cast<QKeyEvent*>(e);
      if (CommandOfKey(*key) || IsGridKey(key->key())) {
        e->accept();
        return true;
      }
    }
    return QAbstractScrollArea::event(e);
  });
}

bool CFlexView::viewportEvent(QEvent* e) {
  return vorn::GuardedEvent(e, [&] { return QAbstractScrollArea::viewportEvent(e); });
}

// The main menu's Edit menu as a popup, the view receiving its commands.
void CFlexView::contextMenuEvent(QContextMenuEvent* event) {
  if (!viewport()->geometry().contains(event->pos())) return;
  const int chosen = ExecEditMenuPopup(this, event->globalPos(), [this](int command) {
    bool enabled = true, checked = false;
    GetCommandState(command, enabled, checked);
    return enabled;
  });
  if (chosen) OnCommand(chosen);
}
