#pragma once
// Where the events of a platform input method are delivered, two things it
// does are put right for every widget of the program:
// - Its input context remembers the pre-edit it last showed, and commits it
//   to the object with the focus whenever the focus moves (or a line edit
//   takes Return), forgetting it only after the event it came with has been
//   handled. A handler that moves the focus while it handles an input-method
//   event would get that pre-edit again, and again: such a repeat, sent to an
//   object still handling an input-method event, is dropped.
// - A composition cancelled in the input method ends with an empty event
//   while the context still remembers the pre-edit. The context is told to
//   forget it, and a line edit the composition was typed into gets back the
//   text, selection and cursor it had before the composition began.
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

 private:
  struct TextBefore {
    QPointer<QLineEdit> edit;
    QString text;
    int selectionStart = -1, selectionLength = 0, cursor = 0;
  };
  std::vector<QObject*> m_receiving;
  bool m_bComposing = false;
  std::optional<TextBefore> m_before;

  bool IsRepeat(const QObject* receiver) const;
  void RememberTextBefore(QObject* receiver);
  void EndCancelledComposition();
};

}  // namespace vorn
