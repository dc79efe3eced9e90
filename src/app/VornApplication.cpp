#include "app/VornApplication.h"

#include "platform/qt/Guarded.h"

CVornApplication::CVornApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CVornApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    vorn::ReportFailure("event dispatch");
  }
  return false;
}

std::string CVornApplication::FailureText(const std::string& cause) { return vorn::FailureText(cause); }
