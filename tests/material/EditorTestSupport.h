#pragma once
// The application, a document and scripted answers for the editors' tests;
// the shell's test support for the tests that start the whole program.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

#include "../app/ShellTestSupport.h"
#include "app/ProgramPaths.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "support/ReferencePicture.h"

class EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    vorn::SetCurrentPrompts(&prompts);
    g_bModified = 0;
    g_strDataDir = libraryFolder.Path() + "/";  // the libraries are written at each change
    doc = std::make_unique<CZVornDoc>();
  }
  void TearDown() override {
    Settle();
    vorn::SetCurrentPrompts(nullptr);
  }
  CMxDataMng& Model() { return doc->DataMng(); }

  TempFolder libraryFolder;
  vorn::ScriptedPrompts prompts;
  std::unique_ptr<CZVornDoc> doc;
};
