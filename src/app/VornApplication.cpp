/*
 * Passes each event through the composition handler on its way to Qt's normal dispatch, and stops
 * exceptions from leaving the event loop.
 */
#include "app/VornApplication.h"

#include <QInputMethodEvent>

#include "platform/qt/Guarded.h"
#include "platform/qt/Keyboard.h"

CVornApplication::CVornApplication(int& argc, char** argv) : QApplication(argc, argv) {
  vorn::KeepInputMethodOnTheFocus(*this);
}

void CVornApplication::CommitComposition() {
  // The cast gives null when there is no application object or it is of another class; the call
  // then does nothing.
  if (auto* application = dynamic_cast<CVornApplication*>(QCoreApplication::instance()))
    application->m_composition.CommitShown();
}

bool CVornApplication::notify(QObject* receiver, QEvent* event) {
  try {
    if (event->type() == QEvent::InputMethod) {
      const auto deliver = [&](QInputMethodEvent& delivered) { return QApplication::notify(receiver, &delivered); };
      return m_composition.Deliver(receiver, static_cast<QInputMethodEvent&>(*event), deliver);
    }
    m_composition.BeforeDelivering(receiver, *event);
    const bool handled = QApplication::notify(receiver, event);
    // The query event carries its answers only after the receiver has handled it, hence the call
    // behind the dispatch.
    if (event->type() == QEvent::InputMethodQuery)
      m_composition.Answered(receiver, static_cast<QInputMethodQueryEvent&>(*event));
    return handled;
  } catch (...) {
    vorn::ReportFailure("event dispatch");
    if (m_onUnguarded) m_onUnguarded();
  }
  return false;
}
