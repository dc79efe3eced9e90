#include "app/VornApplication.h"

#include <QInputMethodEvent>

#include "platform/qt/Guarded.h"

CVornApplication::CVornApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void CVornApplication::CommitComposition() {
  if (auto* application = dynamic_cast<CVornApplication*>(QCoreApplication::instance()))
    application->m_composition.CommitShown();
}

bool CVornApplication::notify(QObject* receiver, QEvent* event) {
  try {
    if (event->type() == QEvent::InputMethod)
      return m_composition.Deliver(receiver, static_cast<QInputMethodEvent&>(*event),
                                   [&] { return QApplication::notify(receiver, event); });
    const auto dispatching = m_composition.Dispatching(receiver, *event);
    return QApplication::notify(receiver, event);
  } catch (...) {
    vorn::ReportFailure("event dispatch");
    if (m_onUnguarded) m_onUnguarded();
  }
  return false;
}
