#pragma once
// The program's application object for the windows' tests, made once and
// left alive to the end of the process (Qt must not be torn down by static
// destructors). An exception that reaches its event dispatch passed through
// Qt's own frames, past the guard of one of the program's entry points: it
// fails the test whose input reached that entry point.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <exception>
#include <string>

#include "app/VornApplication.h"
#include "support/TestInputContext.h"

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    QStandardPaths::setTestModeEnabled(true);
    InputMethod::UseTestInputContext();
    auto* application = new CVornApplication(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mirvu"));
    QApplication::setApplicationName(QStringLiteral("Fem/Vorn"));
    application->m_onUnguarded = [] {
      std::string cause = "not a standard exception";
      try {
        throw;
      } catch (const std::exception& e) {
        cause = e.what();
      } catch (...) {
      }
      ADD_FAILURE() << "An exception passed through Qt's event dispatch (" << cause
                    << "): an entry point of the program runs unguarded (platform/qt/Guarded.h)";
    };
    return application;
  }();
  return *app;
}
