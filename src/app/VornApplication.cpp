#include "app/VornApplication.h"

#include "platform/qt/Guarded.h"

CVornApplication::CVornApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void CVornApplication::CommitComposition() {
  if (auto* application = dynamic_cast<CVornApplication*>(QCoreApplication::instance()))
    application->m_composition.CommitShown();
}

bool CVornApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return m_composition.Dispatch(receiver, *event, [&] { return QApplication::notify(receiver, event); });
  } catch (...) {
    vorn::ReportFailure("event dispatch");
    if (m_onUnguarded) m_onUnguarded();
  }
  return false;
}
