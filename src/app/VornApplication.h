#pragma once
// The program's application object. The entry points of ours that Qt calls
// catch what stops them (platform/qt/Guarded.h); an exception that still
// reaches the event dispatch here is reported as they report it, as a last
// resort, and the program goes on with its model instead of ending with what
// was unsaved.
#include <QApplication>
#include <string>

#include "platform/qt/CompositionDelivery.h"

class CVornApplication : public QApplication {
 public:
  CVornApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The message for an exception that stopped an event's handling.
  static std::string FailureText(const std::string& cause);

 private:
  vorn::CCompositionDelivery m_composition;
};
