#pragma once
// The in-place cell editor of the grid and section views: a line edit that
// its parent view places over a cell. Enter, Up and Down, Left at the start
// and Right at the end of the text hand the text to the parent's commit;
// Esc drops the edit; Tab does nothing. An empty editor means no edit is
// under way.
#include <QLineEdit>
#include <functional>

class CCellEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CCellEdit(QWidget* parent = nullptr);

  // The parent's commit: reads text() and stores it. Returns false to keep
  // the text in the editor for correction (a value the model refuses).
  std::function<bool()> onCommit;
  // The widget that takes the keyboard focus back after Esc.
  QWidget* focusBack = nullptr;

  // Empties and hides the editor.
  void Finish();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool IsCommitKey(const QKeyEvent& event) const;
};
