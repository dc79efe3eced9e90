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
  QLineEdit::keyPressEvent(event);
}
