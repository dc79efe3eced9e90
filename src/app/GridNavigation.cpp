// The grid's cursor, selection, keys, mouse and scrolling.
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "app/FlexView.h"
#include "app/GridGlobals.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/Keyboard.h"
#include "tables/DataTable.h"

// The extents are signed, so the cursor can be at any corner of the block: cursor row 5 with row
// extent -2 gives r1 = 3 and r2 = 5.
CFlexView::Block CFlexView::GetBlock() const {
  const int farRow = m_nCursorRow + m_nRowExtent;
  const int farColumn = m_nCursorColumn + m_nColumnExtent;
  return {std::min(m_nCursorRow, farRow), std::max(m_nCursorRow, farRow), std::min(m_nCursorColumn, farColumn),
          std::max(m_nCursorColumn, farColumn)};
}

// Returns 1 only when the cursor really moved; the key handlers take 0 as a refused move. The
// block travels with the cursor, so a caller that wants a single cell must clear the extents
// itself.
int CFlexView::MoveCursorTo(int row, int column) {
  row = std::max(row, 1);
  column = std::clamp(column, 1, std::max(1, ColumnCount()));
  // A row past the end is refused, not clamped as a column is, so a jump that would overshoot
  // leaves the cursor where it was.
  if (row > LastUsableRow()) return 0;
  if (row == m_nCursorRow && column == m_nCursorColumn) return 0;
  m_nCursorRow = row;
  m_nCursorColumn = column;
  // The far corner of the block stays inside the grid.
  m_nRowExtent = std::clamp(m_nCursorRow + m_nRowExtent, 1, LastUsableRow()) - m_nCursorRow;
  m_nColumnExtent = std::clamp(m_nCursorColumn + m_nColumnExtent, 1, std::max(1, ColumnCount())) - m_nCursorColumn;
  return 1;
}

int CFlexView::MoveCursorBy(int rowDelta, int columnDelta) {
  return MoveCursorTo(m_nCursorRow + rowDelta, m_nCursorColumn + columnDelta);
}

// Limits the far corner, not the extent itself: with the cursor in row 3, an extent of -5 would
// reach row -2, is held at row 1 and is stored as -2.
int CFlexView::SetExtent(int rowExtent, int columnExtent) {
  rowExtent = std::clamp(m_nCursorRow + rowExtent, 1, LastUsableRow()) - m_nCursorRow;
  columnExtent = std::clamp(m_nCursorColumn + columnExtent, 1, std::max(1, ColumnCount())) - m_nCursorColumn;
  if (rowExtent == m_nRowExtent && columnExtent == m_nColumnExtent) return 0;
  m_nRowExtent = rowExtent;
  m_nColumnExtent = columnExtent;
  return 1;
}

int CFlexView::ExtendBy(int rowDelta, int columnDelta) {
  return SetExtent(m_nRowExtent + rowDelta, m_nColumnExtent + columnDelta);
}

// Does not redraw; the result tells the caller whether the page moved and needs it.
int CFlexView::SetScrollPosition(int firstRow, int firstColumn) {
  firstRow = std::clamp(firstRow, 1, LastUsableRow());
  firstColumn = std::clamp(firstColumn, 1, std::max(1, ColumnCount()));
  if (firstRow == m_nFirstRow && firstColumn == m_nFirstColumn) return 0;
  m_nFirstRow = firstRow;
  m_nFirstColumn = firstColumn;
  SyncScrollBars();
  return 1;
}

// Scrolls no further than needed to show the cell, and leaves the redraw to the caller. A row
// below the page becomes its last line: with 10 rows to a page, row 30 makes row 21 the first. A
// row above the page becomes its first line.
int CFlexView::EnsureVisible(int row, int column) {
  const int rows = std::max(1, RowsPerPage());
  int first = m_nFirstRow;
  if (row > m_nFirstRow) {
    if (row > m_nFirstRow + rows - 1) first = std::max(1, row - rows + 1);
  } else {
    first = std::max(1, row);
  }
  int firstColumn = m_nFirstColumn;
  if (column > m_nFirstColumn) {
    int available = viewport()->width() - (HasNumberColumn() ? m_nNumberWidth : 0);
    // Walks left from the wanted column, using up the width, until a column no longer fits. With
    // 350 pixels and columns of 100, column 6 leaves room for 5 and 4 but not 3, so 4 comes first.
    // Reaching m_nFirstColumn with width to spare means the column is already in view.
    for (int c = column; c >= m_nFirstColumn; --c) {
      available -= GetColumnPixelWidth(c - 1);
      if (available < 0) {
        // A column wider than the window still shows its left part.
        firstColumn = std::min(c + 1, column);
        break;
      }
    }
    firstColumn = std::min(firstColumn, std::max(1, ColumnCount()));
  } else {
    firstColumn = std::max(1, column);
  }
  if (first == m_nFirstRow && firstColumn == m_nFirstColumn) return 0;
  m_nFirstRow = first;
  m_nFirstColumn = firstColumn;
  SyncScrollBars();
  return 1;
}

// OnCellEditCommit calls this only when the block is a single cell; after filling a larger block
// the cursor stays.
void CFlexView::MoveAfterCommit(CCellEdit::Move move) {
  switch (move) {
    case CCellEdit::Move::nextColumn: MoveCursorBy(0, 1); break;
    case CCellEdit::Move::previousColumn: MoveCursorBy(0, -1); break;
    case CCellEdit::Move::asEnter:
      // At the last column the clamped move goes nowhere and MoveCursorBy returns 0, which is the
      // sign to wrap to column 1 of the next row. HandlePlainKey treats Enter the same way.
      if (g_nEnterMove == 0) {
        MoveCursorBy(1, 0);
      } else if (!MoveCursorBy(0, 1)) {
        MoveCursorTo(m_nCursorRow + 1, 1);
      }
      break;
    case CCellEdit::Move::stay: break;
  }
}

// Ends a plain key by shrinking the block to the cursor cell, so anything that works on the block
// must run before this.
void CFlexView::FinishPlainKey() {
  m_nRowExtent = m_nColumnExtent = 0;
  EnsureCursorVisible();
  Redraw();
}

// Shows the far corner instead of the cursor, since that is the end the Shift+arrow keys move. The
// block keeps its extent.
void CFlexView::FinishShiftKey() {
  EnsureVisible(m_nCursorRow + m_nRowExtent, m_nCursorColumn + m_nColumnExtent);
  Redraw();
}

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Pressing one of these alone must do nothing: passed on to HandlePlainKey, a bare Ctrl would
// count as handled and collapse the block before the command key arrives.
bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

}  // namespace

// Keys with Shift held (F3 aside). False when the key is swallowed.
bool CFlexView::HandleShiftKey(const QKeyEvent& event) {
  const int key = event.key();
  // Stays 1 for a key not tested below, so a shifted letter is reported as handled and
  // keyPressEvent goes on to start an edit with it.
  int moved = 1;
  if (IsEnter(key)) {
    // Goes to the start of the next row whatever g_nEnterMove says.
    moved = MoveCursorTo(m_nCursorRow + 1, 1);
  } else if (key == Qt::Key_Home) {
    // The result is ignored: with the cursor already there the key still scrolls it back into
    // view.
    MoveCursorTo(m_pTable ? m_pTable->GetLastRow() + 1 : 1, 1);
  } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
    moved = ExtendBy(0, key == Qt::Key_Left ? -1 : 1);
  } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
    moved = ExtendBy(key == Qt::Key_Up ? -1 : 1, 0);
  }
  if (!moved) return false;
  FinishShiftKey();
  return true;
}

// Keys without Shift. False when the move was refused and the key swallowed.
bool CFlexView::HandlePlainKey(const QKeyEvent& event) {
  const int key = event.key();
  const bool control = event.modifiers() & Qt::ControlModifier;
  const int rows = std::max(1, RowsPerPage());
  int moved = 1;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (g_nEnterMove == 0)
        moved = MoveCursorBy(1, 0);
      else if (!MoveCursorBy(0, 1))
        moved = MoveCursorTo(m_nCursorRow + 1, 1);
      break;
    // Near the top PageUp stops at row 1, but PageDown past the last usable row is refused: with
    // 100 usable rows and 20 to a page, it does nothing from row 90.
    case Qt::Key_PageUp: moved = MoveCursorBy(-rows, 0); break;
    case Qt::Key_PageDown: moved = MoveCursorBy(rows, 0); break;
    case Qt::Key_Home: MoveCursorTo(1, 1); break;
    case Qt::Key_End: MoveCursorTo(m_pTable ? m_pTable->GetLastRow() + 1 : 1, 1); break;
    case Qt::Key_Left: moved = MoveCursorBy(0, -1); break;
    case Qt::Key_Right: moved = MoveCursorBy(0, 1); break;
    case Qt::Key_Up:
      if (control) {
        // The table counts rows from 0 and the cursor from 1, hence the one taken off and added
        // back.
        if (m_pTable) MoveCursorTo(m_pTable->FindBlockEdge(m_nCursorRow - 1, 1) + 1, m_nCursorColumn);
      } else {
        moved = MoveCursorBy(-1, 0);
      }
      break;
    case Qt::Key_Down:
      if (control) {
        if (m_pTable) MoveCursorTo(m_pTable->FindBlockEdge(m_nCursorRow, 0), m_nCursorColumn);
      } else {
        moved = MoveCursorBy(1, 0);
      }
      break;
    // Writes empty text to the whole block as one undo step; the block is still intact because
    // FinishPlainKey collapses it only afterwards.
    case Qt::Key_Delete: WriteValue(std::string(), std::string()); break;
    // Returns before FinishPlainKey so that the block survives: BeginEdit stores its extent, and
    // the commit writes the entered value to all of it.
    case Qt::Key_F2: EditCurrentCell(); return true;
    case Qt::Key_F3: FindNext(false); break;
    // Other keys fall through to FinishPlainKey, so a character typed without Shift edits the
    // cursor cell alone.
    default: break;
  }
  if (!moved) return false;
  FinishPlainKey();
  return true;
}

// Tab and Shift+Tab move one column right and left, as they do after typing.
bool CFlexView::IsTabKey(const QKeyEvent& event) {
  // Qt reports Shift+Tab as Key_Backtab, so the direction can be read from the key without looking
  // at Shift.
  const bool command = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  return !command && (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab);
}

void CFlexView::keyPressEvent(QKeyEvent* event) {
  // While an edit is pending its keys belong to the editor: the cursor must
  // not move away from the cell the text is for.
  if (!m_edit.isHidden()) {
    vorn::HandKeyboardTo(m_edit);
    // Passes on this very key press too; moving the focus alone would lose it.
    QCoreApplication::sendEvent(&m_edit, event);
    return;
  }
  if (HandleCommandKey(*event)) return;
  if (IsTabKey(*event)) {
    // At the first or last column the move fails and the key is dropped, leaving the block as it
    // is.
    if (MoveCursorBy(0, event->key() == Qt::Key_Tab ? 1 : -1)) FinishPlainKey();
    return;
  }
  const int key = event->key();
  if (IsModifierKey(key)) return;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // Taken before HandleShiftKey because a search must end with the block collapsed, as after a
  // plain key.
  if (shift && key == Qt::Key_F3) {
    FindNext(true);
    FinishPlainKey();
    return;
  }
  const bool handled = shift ? HandleShiftKey(*event) : HandlePlainKey(*event);
  if (!handled) return;
  // A printable character starts an edit of the cursor cell.
  const QString text = event->text();
  // Keys already handled can carry text as well: Enter, Tab and Backspace give codes below 32 and
  // Delete can give 127, so the range test keeps them from opening an edit.
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (!command && !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127)
    StartEditWithChar(text);
}

void CFlexView::inputMethodEvent(QInputMethodEvent* event) {
  // Composed text goes to the pending edit, or to a new edit of the cursor
  // cell. Until text is committed that edit holds only the composition: it
  // writes nothing, and a cancel closes it.
  const bool taken = m_edit.TakeComposition(*event, [&] {
    // With this opening BeginEdit leaves the keyboard with the grid, so the composition under way
    // is not cut off by a change of focus.
    BeginEdit(m_nCursorRow, m_nCursorColumn, std::string(), CCellEdit::Opening::composition);
  });
  if (!taken) event->ignore();
}

// The input method asks the grid, which holds the keyboard, where the text
// typed goes, and opens its window there: over the cursor cell until an edit
// begins, then where the edit shows the composition.
QVariant CFlexView::inputMethodQuery(Qt::InputMethodQuery query) const {
  return vorn::Guarded([&]() -> QVariant {
    if (m_edit.isHidden()) {
      // Only the cursor rectangle is answered here; other queries, and a cell out of sight, go to
      // the base class.
      const QRect cell = query == Qt::ImCursorRectangle ? CursorCellInView() : QRect();
      return cell.isValid() ? QVariant(cell) : QAbstractScrollArea::inputMethodQuery(query);
    }
    const QVariant value = m_edit.inputMethodQuery(query);
    // The editor answers in its own coordinates, while the input method asked the grid, so
    // rectangles are shifted by the editor's position.
    const QPoint offset = m_edit.mapTo(this, QPoint(0, 0));
    if (value.typeId() == QMetaType::QRect) return value.toRect().translated(offset);
    if (value.typeId() == QMetaType::QRectF) return value.toRectF().translated(offset);
    return value;
  });
}

// The cursor cell where this widget shows it; none while it is out of sight.
QRect CFlexView::CursorCellInView() const {
  QRect cell;
  if (!GetCellRect(m_nCursorRow, m_nCursorColumn, cell)) return QRect();
  // Two shifts: from the page to the viewport, then from the viewport to this widget.
  return cell.translated(viewport()->mapTo(this, QPoint(PageToWindow(), 0)));
}

int CFlexView::ClickAt(QPoint point) {
  int row, column;
  return HitTest(point, row, column) ? ClickCell(row, column) : 0;
}

// Row 0 is the title row and column 0 the row numbers. A click there puts the cursor in row or
// column 1 and selects the whole column, the whole row or, in the corner, everything.
int CFlexView::ClickCell(int row, int column) {
  const int rowCount = m_pTable ? m_pTable->GetRowCount() : 0;
  // A click on the cursor's own cell (or its row number, or its column
  // title) keeps the block as it is.
  if (!MoveCursorTo(row == 0 ? 1 : row, column == 0 ? 1 : column)) return 0;
  // In a table of 50 rows, a click on the title of column 3 puts the cursor at row 1 with a row
  // extent of 49. An empty table asks for -1, which SetExtent brings back to 0.
  if (row == 0 && column == 0)
    SetExtent(rowCount - 1, ColumnCount() - 1);
  else if (row == 0)
    SetExtent(rowCount - 1, 0);
  else if (column == 0)
    SetExtent(0, ColumnCount() - 1);
  else
    SetExtent(0, 0);
  EnsureCursorVisible();
  return 1;
}

int CFlexView::ExtendTo(QPoint point, bool final) {
  int row, column;
  return HitTest(point, row, column) ? ExtendToCell(row, column, final) : 0;
}

// The cursor stays as the anchor and only the far corner moves. A title or row number counts as
// row or column 1.
int CFlexView::ExtendToCell(int row, int column, bool final) {
  const int targetRow = std::max(row, 1);
  const int targetColumn = std::max(column, 1);
  if (!SetExtent(targetRow - m_nCursorRow, targetColumn - m_nCursorColumn)) return 0;
  // Only a Shift+click scrolls here; during a drag DragScrollStep does the scrolling.
  if (final) {
    if (row > 0)
      EnsureCursorVisible();
    else
      EnsureVisible(1, targetColumn);
  }
  return 1;
}

// Returns the signed number of rows or columns to scroll, 0 for none. Rows go faster the further
// out the pointer is, up to 3: with rows of 20 and a title row, y = 10 gives -1 and y = -25 gives
// -3. Columns go one at a time, and only when no vertical scroll is due.
int CFlexView::GetAutoScroll(QPoint point, bool& vertical) const {
  const int h = std::max(1, m_nRowHeight);
  const int dataTop = HasTitleRow() ? h : 0;
  const int bottom = viewport()->height();
  vertical = true;
  if (point.y() < dataTop) return -std::min(3, (dataTop - point.y()) / h + 1);
  // Scrolling down begins half a row above the bottom edge, so it works even where the pointer has
  // no room below the window.
  if (point.y() + h / 2 > bottom) return std::min(3, (point.y() + h / 2 - bottom) / h + 1);
  vertical = false;
  if (point.x() < (HasNumberColumn() ? m_nNumberWidth : 0)) return -1;
  if (point.x() >= viewport()->width()) return 1;
  return 0;
}

// One step of the automatic scrolling while the button is held outside
// the data area; the timer repeats it until the pointer comes back or the
// button is released.
void CFlexView::DragScrollStep() {
  if (!m_bDragging) {
    m_dragTimer.stop();
    return;
  }
  ExtendTo(m_dragPoint, false);
  bool vertical = false;
  const int amount = GetAutoScroll(m_dragPoint, vertical);
  if (amount == 0) {
    m_dragTimer.stop();
    return;
  }
  if (vertical) {
    // The far corner advances by the same amount as the page; when the page can go no further, the
    // block is left alone too.
    if (SetScrollPosition(m_nFirstRow + amount, m_nFirstColumn)) ExtendBy(amount, 0);
  } else {
    if (SetScrollPosition(m_nFirstRow, m_nFirstColumn + amount)) ExtendBy(0, amount);
  }
  Redraw();
}

// The click goes to the cell under the pointer: the value being typed was
// entered before the press came here, leaving the grid where it stood.
void CFlexView::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (!viewport()->rect().contains(point)) return;
  int row = 0, column = 0;
  const bool onCell = HitTest(point, row, column);
  if (event->button() == Qt::LeftButton) {
    // Set even when the press misses the cells, so that dragging on into them extends the block
    // from the present cursor.
    m_bDragging = 1;
    if (!onCell) return;
    const int changed =
        (event->modifiers() & Qt::ShiftModifier) ? ExtendToCell(row, column, true) : ClickCell(row, column);
    if (changed) Redraw();
  } else if (event->button() == Qt::RightButton) {
    if (onCell) {
      // A right click inside the block keeps it, so the context menu's commands apply to it;
      // elsewhere it selects like a left click. Row numbers and titles are never inside, as the
      // block starts at 1.
      const Block block = GetBlock();
      const bool inside = row >= block.r1 && row <= block.r2 && column >= block.c1 && column <= block.c2;
      if (!inside && ClickCell(row, column)) Redraw();
    }
  }
}

void CFlexView::mouseMoveEvent(QMouseEvent* event) {
  if (!m_bDragging) return;
  // Kept for the timer, whose steps have no mouse event to read the position from.
  m_dragPoint = event->position().toPoint();
  bool vertical = false;
  if (GetAutoScroll(m_dragPoint, vertical)) {
    // The first step runs at once and the timer does the rest. While it runs, moves only update
    // the point, so the speed does not depend on how much the mouse moves.
    if (!m_dragTimer.isActive()) {
      DragScrollStep();
      m_dragTimer.start();
    }
    return;
  }
  m_dragTimer.stop();
  if (ExtendTo(m_dragPoint, false)) Redraw();
}

void CFlexView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_bDragging) return;
  m_bDragging = 0;
  m_dragTimer.stop();
  EnsureCursorVisible();
  Redraw();
}

void CFlexView::mouseDoubleClickEvent(QMouseEvent* event) {
  // No hit test is needed: the first press has already placed the cursor.
  if (event->button() == Qt::LeftButton) EditCurrentCell();
}

// Stops at the table's own rows, whereas SetScrollPosition goes on to the last usable row. The
// lower bound is applied last, so an empty table gives row 1.
void CFlexView::ApplyFirstRow(int row) {
  const int count = m_pTable ? m_pTable->GetRowCount() : 0;
  row = std::max(std::min(row, count), 1);
  if (row == m_nFirstRow) return;
  m_nFirstRow = row;
  Redraw();
  SyncScrollBars();
}

void CFlexView::ApplyFirstColumn(int column) {
  column = std::clamp(column, 1, std::max(1, ColumnCount()));
  if (column == m_nFirstColumn) return;
  m_nFirstColumn = column;
  Redraw();
  SyncScrollBars();
}

// Handles the scroll bar's actions and, through wheelEvent, the wheel; ApplyFirstRow keeps each
// within range.
void CFlexView::OnVScroll(int action, int thumb) {
  const int rows = std::max(1, RowsPerPage());
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: ApplyFirstRow(m_nFirstRow - 1); break;
    case QAbstractSlider::SliderSingleStepAdd: ApplyFirstRow(m_nFirstRow + 1); break;
    case QAbstractSlider::SliderPageStepSub: ApplyFirstRow(m_nFirstRow - rows); break;
    case QAbstractSlider::SliderPageStepAdd: ApplyFirstRow(m_nFirstRow + rows); break;
    case QAbstractSlider::SliderToMinimum: ApplyFirstRow(1); break;
    case QAbstractSlider::SliderToMaximum: ApplyFirstRow(m_pTable ? m_pTable->GetRowCount() : 1); break;
    case QAbstractSlider::SliderMove: ApplyFirstRow(thumb); break;
    default: return;
  }
  // The slider takes the position chosen here, not the one it worked out.
  verticalScrollBar()->setSliderPosition(m_nFirstRow);
}

void CFlexView::OnHScroll(int action, int thumb) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: ApplyFirstColumn(m_nFirstColumn - 1); break;
    case QAbstractSlider::SliderSingleStepAdd: ApplyFirstColumn(m_nFirstColumn + 1); break;
    // A page sideways is a fixed two columns, whatever their widths.
    case QAbstractSlider::SliderPageStepSub: ApplyFirstColumn(m_nFirstColumn - 2); break;
    case QAbstractSlider::SliderPageStepAdd: ApplyFirstColumn(m_nFirstColumn + 2); break;
    case QAbstractSlider::SliderToMinimum: ApplyFirstColumn(1); break;
    case QAbstractSlider::SliderToMaximum: ApplyFirstColumn(ColumnCount()); break;
    case QAbstractSlider::SliderMove: ApplyFirstColumn(thumb); break;
    default: return;
  }
  horizontalScrollBar()->setSliderPosition(m_nFirstColumn);
}

// The distances are ignored: the position lives in m_nFirstRow and m_nFirstColumn, so the page is
// drawn anew instead of being shifted.
void CFlexView::scrollContentsBy(int, int) {
  vorn::Guarded([&] { Redraw(); });
}

void CFlexView::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  m_nWheelRemainder += angle.y() != 0 ? angle.y() : angle.x();
  // A notch is 120 units. Fine-grained devices send less, so the rest is carried over: two events
  // of 60 make one notch. Division truncates toward zero, so -150 gives one notch down and leaves
  // -30.
  const int notches = m_nWheelRemainder / 120;
  m_nWheelRemainder -= notches * 120;
  // One notch at speed 4 with Shift and Ctrl held scrolls 4 * 2 * 4 = 32 rows.
  int steps = std::abs(notches) * g_nWheelSpeed;
  if (event->modifiers() & Qt::ShiftModifier) steps *= 2;
  if (event->modifiers() & Qt::ControlModifier) steps *= 4;
  const int action = notches >= 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
  for (int i = 0; i < steps; ++i) OnVScroll(action);
  event->accept();
}

// Relies on the setting being 0 (down) or 1 (right); both Enter in the grid and Enter in the
// editor follow it.
void CFlexView::OnToggleEnterMove() { g_nEnterMove = 1 - g_nEnterMove; }

// The number of rows per wheel notch, before Shift and Ctrl multiply it.
void CFlexView::OnWheelSpeed(int speed) { g_nWheelSpeed = speed; }
