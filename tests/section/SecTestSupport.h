#pragma once
// The section editor on a document of its own for the window tests: the
// application, scripted answers, and the colour file kept in a scratch
// directory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>

#include "app/CellEdit.h"
#include "app/ProgramPaths.h"
#include "app/ShellTestSupport.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "section/ChildSecFrame.h"
#include "section/PropertyBar.h"
#include "section/SecView.h"
#include "support/CellEditGateScope.h"
#include "support/TempFolder.h"
#include "support/WindowInput.h"

inline QApplication& SectionTestApp() { return TestApplication(); }

class SectionEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    SectionTestApp();
    gate_.emplace();
    g_strDataDir = folder_.Path() + "/";
    vorn::SetCurrentPrompts(&prompts_);
    g_bModified = 0;
    g_bColorByMaterial = 0;
    g_bOutlineOnly = 0;
  }
  void TearDown() override {
    frame_.reset();
    gate_.reset();
    vorn::SetCurrentPrompts(nullptr);
  }

  CChildSecFrame& OpenFrame() {
    frame_ = std::make_unique<CChildSecFrame>(doc_);
    frame_->resize(1100, 700);
    frame_->show();
    frame_->activateWindow();  // the keyboard's keys reach it
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    return *frame_;
  }
  CMxDataMng& Model() { return doc_.DataMng(); }

  std::optional<CellEditGateScope> gate_;
  TempFolder folder_;
  vorn::ScriptedPrompts prompts_;
  CZVornDoc doc_;
  std::unique_ptr<CChildSecFrame> frame_;
};

template <class Row, class Table>
Row* AddProperty(Table& table, int number, const std::string& name = "") {
  auto* row = new Row();
  row->m_nNo = number;
  row->SetComment(name);
  table.AddRow(row);
  return row;
}

inline QPoint Middle(const vorn::Rect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Selects the view's only block and opens its thickness balloon, as the mouse does.
inline CCellEdit& OpenThicknessBalloon(CSecView& view) {
  (void)view.grab();
  WindowInput::Click(&view, QPoint(view.width() / 2, view.height() / 2));
  (void)view.grab();
  WindowInput::Click(&view, Middle(view.Items().GetAt(0)->m_Thick.m_rect));
  return *view.CellEdit();
}

inline CMxSecBlock StripBlock(double yi, double zi, double yj, double zj, double t, int nt = 1, int nw = 1) {
  CMxSecBlock b;
  b.m_dYi = yi, b.m_dZi = zi, b.m_dYj = yj, b.m_dZj = zj, b.m_dThick = t, b.m_nNT = nt, b.m_nNW = nw;
  return b;
}

// The program's section editor, opened from its main window (made active),
// with a strip drawn and the strip's thickness balloon opened by the mouse;
// null when the editor did not open.
inline CChildSecFrame* OpenStripBalloonIn(CMainFrame& main) {
  main.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
  main.OpenWindow(10);
  Settle();
  auto* frame = dynamic_cast<CChildSecFrame*>(main.GetOpenFrame(10));
  if (!frame) return nullptr;
  frame->m_WorkSection.AddBlock(StripBlock(0, 0, 10, 0, 2, 2, 10));
  frame->View()->ReloadItems();
  OpenThicknessBalloon(*frame->View());
  return frame;
}
