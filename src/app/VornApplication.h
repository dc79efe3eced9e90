#pragma once
// The program's application object. An exception that leaves an event
// handler (a lack of memory included) is reported to the user, and the
// program goes on with its model instead of ending with what was unsaved.
#include <QApplication>
#include <string>

class CVornApplication : public QApplication {
 public:
  CVornApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The message for an exception that stopped an event's handling.
  static std::string FailureText(const std::string& cause);

 private:
  void Report(const std::string& cause);

  bool m_bReporting = false;
};
