#include "app/VornApplication.h"

#include "platform/qt/Guarded.h"

CVornApplication::CVornApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CVornApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    vorn::ReportFailure("event dispatch");
    if (m_onUnguarded) m_onUnguarded();
  }
  return false;
}
