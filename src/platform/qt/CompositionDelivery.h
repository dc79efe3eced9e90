#pragma once
// Where the events of a platform input method are delivered, what the input
// method and Qt's input context do around a focus change, a reset and a
// cancel is put right for every widget of the program. Two frameworks are
// met, and they differ:
// - At a focus change Qt's context commits the pre-edit it remembers to the
//   object that had the focus and resets the input method (one framework),
//   or commits nothing there and commits it only to the object the focus
//   left, once the focus has moved (the other). A reset, asked for by a
//   widget or by us, drops the pre-edit the context remembers (one), or
//   commits it first to the object with the focus (the other).
// - An input method reset while it shows a pre-edit either commits that
//   pre-edit once more, later, to whatever has the focus then (after an
//   empty event that hides it), or drops it with an empty event alone.
// So the program commits a composition still showing itself, where it was
// typed, whenever it is to count as typed text (a command, a close, a click
// elsewhere, the keyboard leaving the object it is typed into) and then
// resets the input method. What the input method makes of that reset (its
// empty event, a pre-edit of the same text it still showed before it came to
// the reset, and its commit of that text) is dropped; the same goes after a
// commit by Qt's context at a focus change. Anything else the input method
// sends ends that wait, so a text typed again is stored again.
// - A handler that moves the focus while it handles a pre-edit makes the
//   context commit that pre-edit to it while it still handles the event:
//   that commit is held until the handler returns, then delivered where the
//   text was typed. A repeat of a commit still being handled is dropped.
// - A composition cancelled in the input method ends with an empty event
//   while the context may still remember the pre-edit. The context is told
//   to forget it, and a line edit whose selected text the composition took
//   away gets back the text, selection and cursor it had before the
//   composition began, unless something else changed its text meanwhile (a
//   paste).
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QEvent;
class QInputMethodEvent;
class QLineEdit;
class QObject;

namespace vorn {

class CCompositionDelivery {
 public:
  // Delivers an input method's `event` to `receiver` through `deliver`; what
  // it returns.
  bool Deliver(QObject* receiver, QInputMethodEvent& event, const std::function<bool()>& deliver);

  // Every other event of the application is delivered while the scope that
  // Dispatching() made for it just before lives.
  class CDispatching {
   public:
    ~CDispatching() { m_delivery.m_dispatching.pop_back(); }
    CDispatching(const CDispatching&) = delete;
    CDispatching& operator=(const CDispatching&) = delete;

   private:
    friend class CCompositionDelivery;
    explicit CDispatching(CCompositionDelivery& delivery) : m_delivery(delivery) {
      m_delivery.m_dispatching.push_back(++m_delivery.m_nDispatches);
    }
    CCompositionDelivery& m_delivery;
  };
  [[nodiscard]] CDispatching Dispatching(QObject* receiver, const QEvent& event);

  // A composition still showing is committed to the object it is typed into
  // and the input method reset: before a command, a close or a click that
  // leaves it, it counts as typed text.
  void CommitShown();

 private:
  struct Shown {
    QPointer<QObject> receiver;
    QString text;
  };
  // The input method was reset while it showed `text`: what it sends of
  // that text until it has acknowledged the reset is not typed.
  struct ResetOf {
    QString text;
    bool acknowledged = false;
  };
  struct Receiving {
    QObject* receiver;
    bool commit;
  };
  struct TextBefore {
    QPointer<QLineEdit> edit;
    QString text;
    int selectionStart = -1, selectionLength = 0, cursor = 0;
    // The text once the composition's first pre-edit was shown.
    std::optional<QString> composedOver;
  };
  struct Ended {
    QString text;
    std::uint64_t dispatch;
  };

  std::vector<Receiving> m_receiving;
  std::vector<std::uint64_t> m_dispatching;  // the other events being dispatched
  std::uint64_t m_nDispatches = 0;
  int m_nResetting = 0;
  bool m_bCommittingOwn = false;
  std::optional<Shown> m_shown;
  std::optional<ResetOf> m_reset;
  std::optional<Ended> m_ended;     // the commit that ended the last composition
  std::optional<Shown> m_held;      // a commit held for an object still handling a pre-edit
  std::optional<TextBefore> m_before;

  std::uint64_t CurrentDispatch() const { return m_dispatching.empty() ? 0 : m_dispatching.back(); }
  const Receiving* Handling(const QObject* receiver) const;
  bool IsAnswerToReset(const QInputMethodEvent& event);
  void ResetInputMethod(const QString& shown);
  void CommitShownNow();
  void DeliverHeld();
  void CommitOwn(const Shown& composition);
  void RememberTextBefore(QObject* receiver);
  void RememberComposedOver();
  void EndCancelledComposition();
};

}  // namespace vorn
