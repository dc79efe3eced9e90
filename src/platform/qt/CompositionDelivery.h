#pragma once
// Where the events of a platform input method are delivered, what ibus and
// fcitx5 (each with Qt's plugin for it) do around a focus change, a reset, a
// click and a cancel is put right for every widget of the program:
// - At a focus change Qt's ibus context commits the pre-edit it remembers to
//   the object that had the focus and resets the input method; fcitx5's
//   commits nothing there and commits it only to the object the focus left,
//   once the focus has moved. A reset drops the pre-edit Qt's ibus context
//   remembers; fcitx5's commits it first to the object with the focus.
// - An ibus input method reset while it shows a pre-edit commits that
//   pre-edit once more, later, to whatever has the focus then (after an
//   empty event that hides it); a fcitx5 one drops it with an empty event
//   alone.
// - A line edit that moves its caret while a pre-edit shows (a click or a
//   drag in it) asks the context to commit: ibus's commits it at the caret
//   and then once more at the new caret, fcitx5's hides it and commits it at
//   the new caret at the next Enter.
// So the program commits a composition still showing itself, where it was
// typed, whenever it is to count as typed text, and then resets the input
// method: before a command or a close, at a press of the mouse or a turn of
// the wheel anywhere (the box being composed in too), and when the keyboard
// leaves the object it is typed into, the window losing it included. What the
// input method sends in answer to that reset (its empty event, a pre-edit of
// the same text it still showed before it came to the reset, and under ibus
// its commit of that text) is dropped; the same goes after a commit by Qt's
// ibus context at a focus change. Anything else it sends ends that wait, and
// so does the answer once it is whole: a text typed again is stored again.
// Keys that reached the input method before the reset (typed ahead) go on
// from the text committed: what comes after it is typed, and what of it the
// input method hides as the reset reaches it is committed where it shows.
// - A handler that moves the focus while it handles a pre-edit makes the
//   context commit that pre-edit to it while it still handles the event:
//   that commit is held until the handler returns, then delivered where the
//   text was typed. A repeat of a commit still being handled is dropped.
// - A composition the user cancels in the input method ends with an empty
//   event while the context may still remember the pre-edit. The context is
//   told to forget it, and a line edit whose selected text the composition
//   took away gets back the text, selection and cursor it had before the
//   composition began, unless something else changed its text meanwhile (a
//   paste). An empty event that comes once the window system has given the
//   keyboard to another program (the input method hides the pre-edit of a
//   window losing the keyboard, sometimes before Qt hears of it) is no
//   cancel: the composition is committed where it was typed.
// - A read-only line edit takes nothing from an input method, as it takes
//   no key, and says so when the input method asks.
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QEvent;
class QInputMethodEvent;
class QInputMethodQueryEvent;
class QLineEdit;
class QObject;

namespace vorn {

class CCompositionDelivery {
 public:
  // Delivers an input method's `event` to `receiver` through `deliver`, or
  // an event made of it; what it returns.
  using Delivery = std::function<bool(QInputMethodEvent&)>;
  bool Deliver(QObject* receiver, QInputMethodEvent& event, const Delivery& deliver);

  // Called before the application delivers any other event. A press of the
  // mouse, a turn of the wheel and the object being composed in losing the
  // keyboard commit the composition showing; and a commit that Qt's context
  // made just before a focus change starts the wait for the input method's
  // answer to the reset that came with it.
  void BeforeDelivering(QObject* receiver, const QEvent& event);

  // Called once an input method's query has been answered.
  void Answered(QObject* receiver, QInputMethodQueryEvent& query) const;

  // A composition still showing is committed to the object it is typed into
  // and the input method reset: before a command, a close or a click that
  // leaves it, it counts as typed text.
  void CommitShown();

 private:
  // A text of the input method and the object it went to.
  struct Composition {
    QPointer<QObject> receiver;
    QString text;
  };
  // A commit Qt's context sent to an object still handling a pre-edit.
  struct HeldCommit {
    QPointer<QObject> receiver;
    QString text;
  };
  // The input method was reset while it showed `text`: it hides it (an empty
  // event), may show it once more when a key reached it before the reset,
  // and may commit it again. Keys that reached it before the reset go on
  // from `text` (`continued`).
  struct AwaitedAnswer {
    QString text;
    bool hidden = false;
    bool commitsAgain = true;
    bool continued = false;
  };
  // A delivery under way, and the one it runs inside.
  struct Receiving {
    QObject* receiver;
    const QInputMethodEvent& event;
    const Receiving* outer;
  };
  struct TextBefore {
    QPointer<QLineEdit> edit;
    QString text;
    int selectionStart = -1, selectionLength = 0, cursor = 0;
    // The text once the composition's first pre-edit was shown.
    std::optional<QString> composedOver;
  };

  const Receiving* m_pReceiving = nullptr;
  int m_nResetting = 0;
  bool m_bCommittedWhileResetting = false;
  bool m_bCommittingOwn = false;
  std::optional<Composition> m_shown;
  // The composition a commit ended in the event just delivered; gone with the next event.
  std::optional<Composition> m_justEnded;
  std::optional<AwaitedAnswer> m_answer;
  std::optional<HeldCommit> m_held;
  std::optional<TextBefore> m_before;

  const Receiving* Handling(const QObject* receiver) const;
  bool IsAnswerToReset(const QInputMethodEvent& event) const;
  bool ContinuesAnswered(const QInputMethodEvent& event) const;
  bool DeliverTyped(QObject* receiver, QInputMethodEvent& event, const Delivery& deliver);
  void TakeAnswer(const QInputMethodEvent& event);
  void AwaitAnswer(const QString& shown, bool hidden, bool commitsAgain);
  void ResetInputMethod(const QString& shown, bool hidden = false);
  void CommitShownNow(bool hidden = false);
  void DeliverHeld();
  void CommitOwn(const Composition& composition);
  void RememberTextBefore(QObject* receiver);
  void RememberComposedOver();
  void EndCancelledComposition();
};

}  // namespace vorn
