#pragma once
// The one rule for every way into the model: a value typed into a cell and
// not yet entered is entered before any other input reaches the program (a
// click, a double click, a key, an input method's text, a context menu or a
// shortcut, in any window but in its editor). When the value is refused, that input is dropped: the
// command it would start never runs and the text stays for correction.
// Input while a commit runs (to its own message box) passes, and so does
// input to a modal window that came over the editors (a question of a
// close). Ctrl+Tab and Ctrl+Shift+Tab are judged even in the editor, as they
// bring another window forward (while no modal window shows); the close
// button and key of the window that holds the editors pass, for the close
// enters the value or asks itself.
#include <QObject>
#include <QPointer>
#include <QRect>

class QAction;
class QMdiSubWindow;

// The close button on the title bar of a child window, in the window's
// coordinates, as the style lays the title bar out.
QRect CloseButtonOf(const QMdiSubWindow& frame);

class CCellEditGate : public QObject {
 public:
  // Watches every input of the application while it lives. The actions that
  // are children of `routedActions` enter the value in their own command
  // route, which first lets the Edit menu act on the editor's text.
  explicit CCellEditGate(QObject* routedActions);
  ~CCellEditGate() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool StartsInput(const QObject* receiver, const QEvent& event) const;
  // The context menu or double click that ends a press whose commit was
  // refused: the same gesture, dropped without asking again.
  bool EndsRefusedGesture(const QObject* receiver, const QEvent& event) const;
  // An action of the command route, by its shortcut or its toolbar button.
  bool IsRouted(const QAction* action) const;

  QObject* m_pRoutedActions;
  // The widget a refused press went to, until the next input elsewhere.
  QPointer<QObject> m_pRefusedPress;
};
