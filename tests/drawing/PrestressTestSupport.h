#pragma once
// The initial-stress editor on a document of its own: a fibre section of two
// blocks and two rebar groups, the elements 1 and 10, 12, 14 on it, element
// 20 on no fibre section, and stored rows of load cases 3 and 8.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>

#include "app/ShellTestSupport.h"
#include "app/ZVornDoc.h"
#include "drawing/ChildPrstFrame.h"
#include "drawing/InitStressBars.h"
#include "drawing/PrstView.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "platform/ScopedValue.h"
#include "records/CardFormat.h"

class PrestressEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    vorn::SetCurrentPrompts(&prompts_);
    g_bModified = 0;
    BuildModel();
  }
  void TearDown() override {
    frame_.reset();
    vorn::SetCurrentPrompts(nullptr);
  }

  void BuildModel() {
    CMxDataMng& dm = Model();
    auto* section = new CMxSection;
    section->m_nNo = 5;
    for (double z : {0.0, 10.0}) {
      CMxSecBlock block;
      block.m_dYi = 0, block.m_dZi = z, block.m_dYj = 10, block.m_dZj = z, block.m_dThick = 2;
      section->AddBlock(block);
    }
    CMxSecRebar row;
    row.m_nCount = 3, row.m_dY1 = 1, row.m_dZ1 = 5, row.m_dY2 = 9, row.m_dZ2 = 5, row.m_dArea = 0.5;
    section->AddRebar(row);
    CMxSecRebar single;
    single.m_nCount = 1, single.m_dY1 = 5, single.m_dZ1 = 7, single.m_dY2 = 5, single.m_dZ2 = 7, single.m_dArea = 0.5;
    section->AddRebar(single);
    dm.m_sections.AddRow(section);
    const int elements[][4] = {{1, 0, 0, 5}, {10, 14, 2, 5}, {20, 0, 0, 7}};
    for (const auto& e : elements) {
      auto* element = new CMxElement;
      element->m_nNo = e[0], element->m_nEnd = e[1], element->m_nInc = e[2], element->m_nProperty = e[3];
      dm.m_elements.AddRow(element);
    }
    auto* rebars = new CMxPrestress;  // load case 3: element 1, rebar groups 1 and 2
    rebars->m_nLset = 3, rebars->m_nElem = 1, rebars->m_nKind = 2;
    rebars->AddStress(1, 4.0), rebars->AddStress(2, 6.0);
    dm.m_prestress.AddRow(rebars);
    auto* range = new CMxPrestress;  // load case 8: the elements 10 to 14, whole section
    range->m_nLset = 8, range->m_nElem = 10, range->m_nEnd = 14, range->m_nInc = 2, range->m_dPstre = 9.0;
    dm.m_prestress.AddRow(range);
  }

  CChildPrstFrame& OpenFrame() {
    frame_ = std::make_unique<CChildPrstFrame>(doc_);
    frame_->resize(900, 560);
    frame_->show();
    QApplication::processEvents();
    return *frame_;
  }
  CMxDataMng& Model() { return doc_.DataMng(); }

  // The rows of the table as the solver text carries them, in the short layout.
  std::string Cards() {
    vorn::ScopedValue shortLayout(g_bLongFormat, 0);
    std::string all, line;
    for (int i = 0; i < Model().m_prestress.GetRowCount(); ++i)
      if (CMxPrestress* row = Model().m_prestress.At(i); row && row->WriteCard(line)) all += line;
    return all;
  }

  QListWidget* LoadCases() { return frame_->CaseBar().m_pLoadCases; }
  QTreeWidget* Elements() { return frame_->CaseBar().m_pElements; }
  QTreeWidget* Values() { return frame_->StressBar().m_pValues; }

  void SelectLoadCase(int loadCase) { frame_->AddLoadCase(loadCase); }
  QTreeWidgetItem* ElementItem(int number) {
    for (int i = 0; i < Elements()->topLevelItemCount(); ++i)
      if (Elements()->topLevelItem(i)->text(0).trimmed().toInt() == number) return Elements()->topLevelItem(i);
    return nullptr;
  }
  // Clicks the element's item; with Ctrl it joins the selection.
  void ClickElement(int number, Qt::KeyboardModifiers keys = {}) {
    QTreeWidgetItem* item = ElementItem(number);
    ASSERT_NE(item, nullptr) << number;
    QTest::mouseClick(Elements()->viewport(), Qt::LeftButton, keys, Elements()->visualItemRect(item).center());
  }
  void ClickValueRow(int row, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(Values()->viewport(), Qt::LeftButton, keys,
                      Values()->visualItemRect(Values()->topLevelItem(row)).center());
  }
  void ClickKind(int choice) { QTest::mouseClick(frame_->StressBar().m_apKinds[choice], Qt::LeftButton); }
  // Types the text on the value list and ends the edit with Enter.
  void TypeValue(const char* text) {
    QTest::keyClicks(Values(), QString::fromLatin1(text, 1));
    auto* editor = qobject_cast<QLineEdit*>(Values()->indexWidget(Values()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), QString::fromLatin1(text, 1));
    QTest::keyClicks(editor, QString::fromLatin1(text + 1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  QStringList ValueTexts() {
    QStringList texts;
    for (int i = 0; i < Values()->topLevelItemCount(); ++i) texts << Values()->topLevelItem(i)->text(0);
    return texts;
  }
  QStringList ElementTexts(int column) {
    QStringList texts;
    for (int i = 0; i < Elements()->topLevelItemCount(); ++i) texts << Elements()->topLevelItem(i)->text(column);
    return texts;
  }

  vorn::ScriptedPrompts prompts_;
  CZVornDoc doc_;
  std::unique_ptr<CChildPrstFrame> frame_;
};
