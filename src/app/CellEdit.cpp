#include "app/CellEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScopedValueRollback>
#include <QValidator>
#include <algorithm>

#include "app/GridCommands.h"
#include "app/VornApplication.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/Keyboard.h"

namespace {

int& CommitDepth() {
  static int depth = 0;
  return depth;
}

std::vector<CCellEdit*>& Registry() {
  static std::vector<CCellEdit*> open;
  return open;
}

// The editor that held the focus when the menu bar took it by the keyboard.
QPointer<CCellEdit>& MenuBarTarget() {
  static QPointer<CCellEdit> target;
  return target;
}

// The chords the Edit menu shows for its row commands: while typing they
// insert or delete rows as the menu says, never paste or cut text.
bool IsRowCommandKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return mods == Qt::ShiftModifier && (event.key() == Qt::Key_Insert || event.key() == Qt::Key_Delete);
}

qsizetype FirstLineEnd(const QString& text) {
  const qsizetype cr = text.indexOf(QLatin1Char('\r')), lf = text.indexOf(QLatin1Char('\n'));
  return cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
}

// A cell holds one line: a text pasted or dropped into the editor goes in up
// to its first line end, as into any one-line box (a cell copied comes with
// one).
class CLineEndCut : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& text, int& cursor) const override {
    return vorn::Guarded([&] {
      for (qsizetype end = FirstLineEnd(text); end >= 0; end = FirstLineEnd(text)) {
        // What was put in ends at the cursor.
        if (end < cursor) {
          text.remove(end, cursor - end);
          cursor = static_cast<int>(end);
        } else {
          text.remove(end, 1);
        }
      }
      return Acceptable;
    });
  }
};

}  // namespace

CCellEdit::CCellEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("CCellEdit"));
  setFrame(false);
  setValidator(new CLineEndCut(this));
  hide();
}

CCellEdit::~CCellEdit() { std::erase(Registry(), this); }

// Listed before it shows: an editor that cannot be listed stays hidden.
void CCellEdit::setVisible(bool visible) {
  vorn::Guarded([&] {
    auto& open = Registry();
    if (visible && std::find(open.begin(), open.end(), this) == open.end()) open.push_back(this);
    QLineEdit::setVisible(visible);
    if (isHidden()) std::erase(open, this);
  });
}

void CCellEdit::Open(const QString& text, Opening opening) {
  m_opening = opening;
  m_openedText = text;
  setText(text);
}

bool CCellEdit::Untouched() const { return m_opening != Opening::typedKey && text() == m_openedText; }

// The keyboard goes back to the view the editor stands in, never on to the
// next widget of the window; a click elsewhere keeps the focus it gave.
void CCellEdit::Finish() {
  const bool keyboardHere = hasFocus() || MenuBarTarget() == this;
  if (MenuBarTarget() == this) MenuBarTarget() = nullptr;
  if (focusBack && keyboardHere) vorn::HandKeyboardTo(*focusBack);
  clear();
  hide();
}

// A composition still showing in the editor is typed before its text goes
// (fcitx5 can hand a key back after text typed later).
bool CCellEdit::Commit(Move move) {
  if (isHidden()) return true;
  CVornApplication::CommitComposition();
  if (isHidden()) return true;
  m_move = move;
  const QScopedValueRollback committing(CommitDepth(), CommitDepth() + 1);
  const bool taken = !onCommit || onCommit();
  m_move = Move::asEnter;
  // A text not taken stays for correction, with the keyboard, wherever a
  // click had put the focus.
  if (taken)
    Finish();
  else if (!isHidden())
    setFocus();
  return taken;
}

bool CCellEdit::OwnsInput(const QObject* receiver, bool key) const {
  if (key && focusBack && receiver == focusBack) return true;
  for (auto* widget = qobject_cast<const QWidget*>(receiver); widget; widget = widget->parentWidget())
    if (widget == this) return true;
  return false;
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
  return vorn::GuardedEvent(event, [&] {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
      if (!command && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        Commit(key->key() == Qt::Key_Tab ? Move::nextColumn : Move::previousColumn);
        event->accept();
        return true;
      }
    }
    // The row commands' chords are left to the menu, as the chords the line
    // edit has no use for are.
    if (event->type() == QEvent::ShortcutOverride && IsRowCommandKey(*static_cast<QKeyEvent*>(event))) {
      event->ignore();
      return false;
    }
    return QLineEdit::event(event);
  });
}

// An editor that a composition opened holds nothing but the composition
// until text is committed: a composition cancelled in the input method (an
// empty event) closes it, and the cell stays as it was. The text that a
// cancelled composition took from an editor comes back where the events of
// the input method are delivered (vorn::CCompositionDelivery).
void CCellEdit::inputMethodEvent(QInputMethodEvent* event) {
  QLineEdit::inputMethodEvent(event);
  const bool ended = event->commitString().isEmpty() && event->preeditString().isEmpty();
  if (ended && m_opening == Opening::composition && Untouched()) Finish();
}

bool CCellEdit::TakeComposition(QInputMethodEvent& event, const std::function<void()>& open) {
  const bool composed = !event.commitString().isEmpty() || !event.preeditString().isEmpty();
  if (isHidden() && composed) open();
  if (isHidden()) return false;
  QCoreApplication::sendEvent(this, &event);
  // The keyboard moves at the event that ends the composition, not at its
  // commit: a focus moved then makes the input method reset a context that
  // still holds the composition, and commit it once more.
  if (!isHidden() && !composed && !hasFocus()) vorn::HandKeyboardTo(*this);
  return true;
}

void CCellEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Finish();
    event->accept();
    return;
  }
  if (IsCommitKey(*event)) {
    Commit();
    event->accept();
    return;
  }
  if (IsRowCommandKey(*event)) {
    event->accept();
    return;
  }
  // A key the line edit leaves alone does not reach the grid behind it.
  QLineEdit::keyPressEvent(event);
  event->accept();
}

// The menu bar taken by the keyboard (Alt) leaves the text selected: the
// Edit menu's cut and copy act on it.
void CCellEdit::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::MenuBarFocusReason) {
    if (MenuBarTarget() == this && event->reason() != Qt::PopupFocusReason) MenuBarTarget() = nullptr;
    QLineEdit::focusOutEvent(event);
    return;
  }
  MenuBarTarget() = this;
  QFocusEvent asPopup(QEvent::FocusOut, Qt::PopupFocusReason);
  QLineEdit::focusOutEvent(&asPopup);
}

const std::vector<CCellEdit*>& OpenCellEdits() { return Registry(); }

bool CellEditCommitRunning() { return CommitDepth() > 0; }

namespace {

constexpr char kDropRefusedQuestion[] = "入力中の値は入力できないため、破棄して閉じます。\nよろしいですか？";

// The editors of the window, or of the whole program; a commit may close or
// open other editors, so each is asked once and followed by a guard.
QList<QPointer<CCellEdit>> EditsOf(QWidget* window) {
  QList<QPointer<CCellEdit>> edits;
  if (window) {
    for (CCellEdit* edit : window->findChildren<CCellEdit*>()) edits.append(edit);
  } else {
    for (CCellEdit* edit : Registry()) edits.append(edit);
  }
  return edits;
}

bool CommitAll(const QList<QPointer<CCellEdit>>& edits) {
  bool allTaken = true;
  for (const QPointer<CCellEdit>& edit : edits)
    if (edit && !edit->Commit(CCellEdit::Move::stay)) allTaken = false;
  return allTaken;
}

}  // namespace

// A composition still showing counts as typed text: it is committed where
// it is typed before the editors are, and may open one.
bool CommitCellEdits(QWidget* window) {
  if (!window) return true;
  CVornApplication::CommitComposition();
  return CommitAll(EditsOf(window));
}

bool CommitOpenCellEdits() {
  CVornApplication::CommitComposition();
  return CommitAll(EditsOf(nullptr));
}

bool CommitCellEditsBeforeClose(QWidget* window) {
  CVornApplication::CommitComposition();
  const QList<QPointer<CCellEdit>> edits = EditsOf(window);
  if (CommitAll(edits)) return true;
  if (!vorn::ConfirmedDiscard(vorn::CurrentPrompts(), kDropRefusedQuestion)) return false;
  for (const QPointer<CCellEdit>& edit : edits)
    if (edit) edit->Finish();
  return true;
}

CCellEdit* EditMenuCellEdit() {
  QWidget* focus = QApplication::focusWidget();
  CCellEdit* edit = qobject_cast<CCellEdit*>(focus);
  if (!edit && qobject_cast<QMenuBar*>(focus)) edit = MenuBarTarget();
  return edit && !edit->isHidden() ? edit : nullptr;
}

// A composition still showing is typed before the command acts on the text.
bool RunOnFocusedCellEdit(int command) {
  if (!EditMenuCellEdit()) return false;
  CVornApplication::CommitComposition();
  CCellEdit* edit = EditMenuCellEdit();
  if (!edit) return false;
  switch (command) {
    case ID_EDIT_UNDO: edit->undo(); return true;
    case ID_EDIT_REDO: edit->redo(); return true;
    case ID_EDIT_CUT: edit->cut(); return true;
    case ID_EDIT_COPY: edit->copy(); return true;
    case ID_EDIT_PASTE: edit->paste(); return true;
    default: return false;
  }
}

bool CellEditCommandState(int command, bool& enabled) {
  const CCellEdit* edit = EditMenuCellEdit();
  if (!edit) return false;
  switch (command) {
    case ID_EDIT_UNDO: enabled = edit->isUndoAvailable(); return true;
    case ID_EDIT_REDO: enabled = edit->isRedoAvailable(); return true;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY: enabled = edit->hasSelectedText(); return true;
    case ID_EDIT_PASTE: enabled = !QApplication::clipboard()->text().isEmpty(); return true;
    default: return false;
  }
}
