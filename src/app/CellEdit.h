#pragma once
// The in-place cell editor of the grid and section views: a line edit that
// its parent view places over a cell. Enter, Up and Down, Left at the start
// and Right at the end of the text hand the text to the parent's commit, and
// so do Tab and Shift+Tab, which ask the parent to move one column right or
// left; Esc drops the edit. Shift+Ins and Shift+Del are left to the menu's
// row commands. A hidden editor means no edit is under way.
#include <QLineEdit>
#include <functional>
#include <vector>

class CCellEdit : public QLineEdit {
  Q_OBJECT
 public:
  // Where the parent's cursor goes after the commit: a commit before a
  // command leaves it on the cell, so that the command acts where the user
  // was typing.
  enum class Move { asEnter, nextColumn, previousColumn, stay };

  // What the edit opened with: the cell's own text (F2, a double click, a
  // click on a balloon), a key's character, or nothing yet (a composition
  // of an input method begun, its text still to be committed).
  enum class Opening { cellText, typedKey, composition };

  explicit CCellEdit(QWidget* parent = nullptr);
  ~CCellEdit() override;

  // Sets the text the edit opens with; the caller shows the editor.
  void Open(const QString& text, Opening opening);
  // True while the text is still the cell's own text or, for a composition,
  // nothing was committed yet: its commit writes nothing.
  bool Untouched() const;

  // The parent's commit: reads text() and stores it. Returns false to keep
  // the text in the editor for correction (a value the model refuses).
  std::function<bool()> onCommit;
  // The widget that takes the keyboard focus back after Esc.
  QWidget* focusBack = nullptr;

  // Commits the edit under way, as the key that asks for the move does;
  // true when there was none or its text was taken (the editor is then
  // emptied and hidden), false when the parent kept it for correction (it
  // then takes the keyboard back).
  bool Commit(Move move = Move::asEnter);
  // The move the commit in progress asks for; as Enter outside a commit.
  Move CommitMove() const { return m_move; }

  // Empties and hides the editor, handing the keyboard back to `focusBack`
  // when the editor holds it.
  void Finish();

  // Text composed over the view the editor stands in: the first pre-edit
  // opens the editor through `open` (with Opening::composition, the
  // keyboard left with the view: an input method ends a composition whose
  // focus object changes), the composition shows in it, and once the
  // composition ends (the empty event after a commit) the editor takes the
  // keyboard. False when no editor took the event (nothing composed, or
  // `open` opened none).
  bool TakeComposition(QInputMethodEvent& event, const std::function<void()>& open);

  // True when the input is this editor's own: the editor, what it opens
  // (its context menu), and for keys the view that hands them to it.
  bool OwnsInput(const QObject* receiver, bool key) const;

  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool IsCommitKey(const QKeyEvent& event) const;

  Move m_move = Move::asEnter;
  Opening m_opening = Opening::typedKey;
  QString m_openedText;
};

// The cell editors with an edit under way, in the order they opened.
const std::vector<CCellEdit*>& OpenCellEdits();
// True while a commit runs: its messages and questions take input of their own.
bool CellEditCommitRunning();

// Commits the edit under way in every cell editor inside the window (grids
// and section views), each as a command's commit does (the cursor stays).
// False when one refused its text: it stays open for correction, and
// whatever was to follow must not. The others are committed all the same.
bool CommitCellEdits(QWidget* window);
// The same for every open cell editor of the program.
bool CommitOpenCellEdits();
// Before a window (null: the program) closes: commits as above, and a value
// refused never holds it open: the user is asked whether to drop it and
// close. False when the user keeps it; the text then stays for correction.
bool CommitCellEditsBeforeClose(QWidget* window);

// The cell editor the Edit menu acts on: the one holding the keyboard focus,
// or the one that held it when the menu bar took it.
CCellEdit* EditMenuCellEdit();

// The Edit menu's undo, redo, cut, copy and paste act on the text of that
// editor, as its own keys do; true when one took the command.
bool RunOnFocusedCellEdit(int command);
// The state of such a command while the editor takes it; false when the
// command is not the editor's.
bool CellEditCommandState(int command, bool& enabled);
