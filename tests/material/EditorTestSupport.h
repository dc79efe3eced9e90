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
#include "records/MxMaterial.h"
#include "records/MxSection.h"
#include "records/MxWave.h"
#include "tables/FunctionsTable.h"
#include "tables/MaterialsTable.h"
#include "platform/Prompts.h"
#include "support/NextModal.h"
#include "support/ReferencePicture.h"
#include "support/WindowInput.h"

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

// Two rows, numbers 1 and 2 named "one" and "two", of what each editor edits.
inline void AddSections(CMxDataMng& model) {
  for (auto [number, name] : {std::pair{1, "one"}, std::pair{2, "two"}}) {
    auto* row = new CMxSection;
    row->m_nNo = number;
    row->SetComment(name);
    row->m_dKx = 1.23456789012;  // more digits than a box shows
    model.m_sections.AddRow(row);
  }
}

inline void AddMaterials(CMxDataMng& model) {
  for (auto [number, name] : {std::pair{1, "one"}, std::pair{2, "two"}}) {
    auto* row = new CMxMaterial;
    row->m_nNo = number;
    row->SetComment(name);
    row->m_dP[0] = 235, row->m_dP[1] = 0.001, row->m_dE = 235000;
    row->m_dShearCoef = 0.123456789012;  // more digits than a box shows
    model.m_materials.AddRow(row);
  }
}

inline void AddWaves(CMxDataMng& model) {
  for (auto [number, name] : {std::pair{1, "one"}, std::pair{2, "two"}}) {
    auto* row = new CMxWave;
    row->m_nNo = number;
    row->SetComment(name);
    row->m_aValues = {0.0, 1.0, -1.0};
    row->UpdateRange();
    model.m_functions.AddRow(row);
  }
}

using WindowInput::ClickInSight;
using WindowInput::ClickRow;
using WindowInput::Retype;
