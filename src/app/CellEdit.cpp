#include "app/CellEdit.h"

#include <QKeyEvent>

CCellEdit::CCellEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("CCellEdit"));
  setFrame(false);
  hide();
}

void CCellEdit::Finish() {
  clear();
  hide();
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

// Tab and Shift+Tab would move the focus away and leave the text pending
// while the grid's keys move on; the editor keeps them and ignores them.
bool CCellEdit::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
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
    if (!onCommit || onCommit()) Finish();
    event->accept();
    return;
  }
  // A key the line edit leaves alone does not reach the grid behind it.
  QLineEdit::keyPressEvent(event);
  event->accept();
}
