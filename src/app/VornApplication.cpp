#include "app/VornApplication.h"

#include <QInputMethodEvent>

#include "platform/qt/Guarded.h"

CVornApplication::CVornApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CVornApplication::notify(QObject* receiver, QEvent* event) {
  try {
    if (event->type() == QEvent::InputMethod)
      return m_composition.Deliver(receiver, static_cast<QInputMethodEvent&>(*event),
                                   [&] { return QApplication::notify(receiver, event); });
    return QApplication::notify(receiver, event);
  } catch (...) {
    vorn::ReportFailure("event dispatch");
  }
  return false;
}

std::string CVornApplication::FailureText(const std::string& cause) { return vorn::FailureText(cause); }
