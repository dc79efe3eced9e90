#pragma once
// A started program for the shell's tests: a scratch program directory,
// settings in memory, scripted answers, and the application with its main
// window, as the program starts them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppSettings.h"
#include "app/MainFrame.h"
#include "app/VornApplication.h"
#include "app/ZVornApp.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "model/Document.h"
#include "tables/FunctionsTable.h"
#include "tables/MaterialsTable.h"
#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

// Lets the event loop finish what a command left: posted events and windows closed for deletion.
inline void Settle() {
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// A path in the folder under the build folder for pictures of the windows.
inline std::string GrabFile(const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
  QDir().mkpath(dir);
  return (dir + QStringLiteral("/") + QString::fromStdString(name)).toStdString();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes of a document of the current version holding a few nodes.
inline std::string ModelFileBytes(int nodes) {
  CMxDataMng model;
  for (int i = 0; i < nodes; ++i) {
    auto* node = new CMxNode;
    node->m_nNo = i + 1;
    node->m_dX = 1.5 * i;
    model.m_nodes.SetRow(i, node);
  }
  return DocumentBytes(model);
}

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    std::filesystem::create_directories(ProgramDir());
    vorn::SetCurrentPrompts(&prompts_);
    g_bModified = 0;
    g_bAnalysisSaved = 0;
    g_strLastPath.clear();
    g_nEnterMove = 0;
    g_nWheelSpeed = 1;
    g_nAxisUp = 3;
    g_bMaximized = 1;
    g_bCheckBeforeAnalysis = 1;
    g_WaveLibrary.Clear();
    g_MaterialLibrary.Clear();
  }

  void TearDown() override {
    app_.reset();
    vorn::SetCurrentPrompts(nullptr);
  }

  // Starts the program as the command line would, with the given document path or none.
  bool Start(const std::string& documentPath = "") {
    app_ = std::make_unique<CZVornApp>(settings_);
    QStringList arguments{QStringLiteral("vorn")};
    if (!documentPath.empty()) arguments << QString::fromStdString(documentPath);
    const bool started = app_->InitInstance(arguments, {ProgramDir(), folder_.File("userdata")});
    Settle();
    return started;
  }

  // The program started on a small model in a main window of the size, not
  // maximised, and the window of the kind opened from it.
  QMdiSubWindow* OpenInMainWindowOf(QSize size, int kind) {
    g_bMaximized = 0;
    WriteBytes(folder_.File("m.fem"), ModelFileBytes(2));
    if (!Start(folder_.File("m.fem"))) return nullptr;
    Frame().showNormal();
    Frame().resize(size);
    Settle();
    Frame().OpenWindow(kind);
    Settle();
    return Frame().GetOpenFrame(kind);
  }

  // Closes the main window as the user would; true when the program ends.
  bool CloseMainWindow() {
    const bool closed = Frame().close();
    Settle();
    return closed;
  }

  std::string ProgramDir() const { return folder_.File("program"); }
  CZVornApp& App() { return *app_; }
  CMainFrame& Frame() { return *app_->MainFrame(); }
  CZVornDoc* Doc() { return app_->GetDocument(); }
  int WindowCount() { return static_cast<int>(Frame().MdiArea()->subWindowList().size()); }

  TempFolder folder_;
  vorn::ScriptedPrompts prompts_;
  vorn::MemorySettings settings_;
  std::unique_ptr<CZVornApp> app_;
};
