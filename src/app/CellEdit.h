#pragma once
// The in-place cell editor of the grid and section views: a line edit that
// its parent view places over a cell. Enter, Up and Down, Left at the start
// and Right at the end of the text hand the text to the parent's commit, and
// so do Tab and Shift+Tab, which ask the parent to move one column right or
// left; Esc drops the edit. A hidden editor means no edit is under way.
#include <QLineEdit>
#include <functional>

class CCellEdit : public QLineEdit {
  Q_OBJECT
 public:
  // Where the parent's cursor goes after the commit: a commit before a
  // command leaves it on the cell, so that the command acts where the user
  // was typing.
  enum class Move { asEnter, nextColumn, previousColumn, stay };

  explicit CCellEdit(QWidget* parent = nullptr);

  // The parent's commit: reads text() and stores it. Returns false to keep
  // the text in the editor for correction (a value the model refuses).
  std::function<bool()> onCommit;
  // The widget that takes the keyboard focus back after Esc.
  QWidget* focusBack = nullptr;

  // Commits the edit under way, as the key that asks for the move does;
  // true when there was none or its text was taken (the editor is then
  // emptied and hidden), false when the parent kept it for correction.
  bool Commit(Move move = Move::asEnter);
  // The move the commit in progress asks for; as Enter outside a commit.
  Move CommitMove() const { return m_move; }

  // Empties and hides the editor.
  void Finish();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool IsCommitKey(const QKeyEvent& event) const;

  Move m_move = Move::asEnter;
};

// Commits the edit under way in every cell editor inside the window (grids
// and section views), each as Enter would. False when one refused its text:
// it stays open for correction, and whatever was to follow must not. Every
// command and button that reads or changes the model, or moves rows, calls
// it first, so that a typed value never lands in a row moved under it.
bool CommitCellEdits(QWidget* window);

// The Edit menu's cut, copy and paste act on the text of the cell editor
// that holds the keyboard focus, as its own keys do; true when one took the
// command.
bool RunOnFocusedCellEdit(int command);
