#pragma once
// The program's application object. The entry points of ours that Qt calls
// catch what stops them (platform/qt/Guarded.h); an exception that still
// reaches the event dispatch here passed through Qt's own frames. It is
// reported as they report it, as a last resort, and the program goes on with
// its model instead of ending with what was unsaved.
#include <QApplication>
#include <functional>

#include "platform/qt/CompositionDelivery.h"

class CVornApplication : public QApplication {
 public:
  CVornApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Commits a composition of the input method still showing where it is
  // typed: it then counts as typed text (vorn::CCompositionDelivery).
  static void CommitComposition();

  // Called after that report, in the catch block: the tests make it a
  // failure of the test whose input reached an unguarded entry point.
  std::function<void()> m_onUnguarded;

 private:
  vorn::CCompositionDelivery m_composition;
};
