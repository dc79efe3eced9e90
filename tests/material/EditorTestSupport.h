#pragma once
// The application, a document and scripted answers for the editors' tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <memory>
#include <string>

#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"

inline QApplication& EditorTestApplication() {
  static int argc = 1;
  static char name[] = "test_material";
  static char* argv[] = {name, nullptr};
  // Left alive to the end of the process: Qt must not be torn down by static destructors.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline void Settle() {
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// Where the tests leave their window pictures: the build folder.
inline QString GrabPath(const char* name) { return QDir::current().absoluteFilePath(QString::fromUtf8(name)); }

class EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    EditorTestApplication();
    vorn::SetCurrentPrompts(&prompts);
    g_bModified = 0;
    doc = std::make_unique<CZVornDoc>();
  }
  void TearDown() override {
    Settle();
    vorn::SetCurrentPrompts(nullptr);
  }
  CMxDataMng& Model() { return doc->DataMng(); }

  vorn::ScriptedPrompts prompts;
  std::unique_ptr<CZVornDoc> doc;
};
