#include "app/CellEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/GridCommands.h"

CCellEdit::CCellEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("CCellEdit"));
  setFrame(false);
  hide();
}

void CCellEdit::Finish() {
  clear();
  hide();
}

bool CCellEdit::Commit(Move move) {
  if (isHidden()) return true;
  m_move = move;
  const bool taken = !onCommit || onCommit();
  m_move = Move::asEnter;
  if (taken) Finish();
  return taken;
}

bool CCellEdit::IsCommitKey(const QKeyEvent& event) const {
  const bool nothingSelected = !hasSelectedText();
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    case Qt::Key_Left: return nothingSelected && cursorPosition() == 0;
    case Qt::Key_Right: return nothingSelected && cursorPosition() == text().size();
    default: return false;
  }
}

// Tab and Shift+Tab commit the cell before the focus could move away: the
// next keys then go to the next cell, never onto the text typed here.
bool CCellEdit::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!command && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
      Commit(key->key() == Qt::Key_Tab ? Move::nextColumn : Move::previousColumn);
      event->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void CCellEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Finish();
    if (focusBack) focusBack->setFocus();
    event->accept();
    return;
  }
  if (IsCommitKey(*event)) {
    Commit();
    event->accept();
    return;
  }
  // A key the line edit leaves alone does not reach the grid behind it.
  QLineEdit::keyPressEvent(event);
  event->accept();
}

bool CommitCellEdits(QWidget* window) {
  if (!window) return true;
  for (CCellEdit* edit : window->findChildren<CCellEdit*>())
    if (!edit->Commit(CCellEdit::Move::stay)) return false;
  return true;
}

bool RunOnFocusedCellEdit(int command) {
  auto* edit = qobject_cast<CCellEdit*>(QApplication::focusWidget());
  if (!edit || edit->isHidden()) return false;
  switch (command) {
    case ID_EDIT_CUT: edit->cut(); return true;
    case ID_EDIT_COPY: edit->copy(); return true;
    case ID_EDIT_PASTE: edit->paste(); return true;
    default: return false;
  }
}
