#pragma once
// Where the events of a platform input method are delivered, what it does
// around a focus change and a cancel is put right for every widget of the
// program:
// - Its input context remembers the pre-edit it last showed, and commits it
//   to the object with the focus whenever the focus moves (or a line edit
//   takes Return), forgetting it only after the event it came with has been
//   handled. A handler that moves the focus while it handles an input-method
//   event would get that pre-edit again, and again: such a repeat, sent to an
//   object still handling an input-method event, is dropped.
// - With that commit the context resets the input method, which commits the
//   pre-edit it still shows once more, later, to whatever has the focus by
//   then. The same text committed again after a commit that ended a
//   composition, with no pre-edit shown in between, is that repeat: dropped.
//   A commit that follows a pre-edit of its own is never dropped.
// - A composition cancelled in the input method ends with an empty event
//   while the context still remembers the pre-edit. The context is told to
//   forget it, and a line edit whose selected text the composition took away
//   gets back the text, selection and cursor it had before the composition
//   began, unless something else changed its text meanwhile (a paste).
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QInputMethodEvent;
class QLineEdit;
class QObject;

namespace vorn {

class CCompositionDelivery {
 public:
  // Delivers `event` to `receiver` through `deliver`; what it returns.
  bool Deliver(QObject* receiver, QInputMethodEvent& event, const std::function<bool()>& deliver);

  // A composition still showing is committed to the object it is typed into
  // (the one with the focus), as if the focus moved: before a command, a
  // close or a click that leaves it, it counts as text typed.
  void CommitShown();

 private:
  struct TextBefore {
    QPointer<QLineEdit> edit;
    QString text;
    int selectionStart = -1, selectionLength = 0, cursor = 0;
    // The text once the composition's first pre-edit was shown.
    std::optional<QString> composedOver;
  };
  std::vector<QObject*> m_receiving;
  bool m_bComposing = false;
  // The text that ended the last composition, until a pre-edit shows again.
  QString m_strEndedWith;
  std::optional<TextBefore> m_before;

  bool IsRepeat(const QObject* receiver) const;
  bool IsCommittedAgain(const QInputMethodEvent& event) const;
  void RememberTextBefore(QObject* receiver);
  void RememberComposedOver();
  void EndCancelledComposition();
};

}  // namespace vorn
