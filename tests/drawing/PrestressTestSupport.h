#pragma once
// The initial-stress editor on a document of its own, with keys and clicks
// sent through its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/CellEdit.h"
#include "app/ShellTestSupport.h"
#include "app/ZVornDoc.h"
#include "drawing/ChildPrstFrame.h"
#include "drawing/InitStressBars.h"
#include "drawing/InitStressDialogs.h"
#include "drawing/PrstView.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "platform/ScopedValue.h"
#include "records/CardFormat.h"
#include "support/WindowInput.h"

// A fibre section of two blocks and two rebar groups, the elements 1 and
// 10, 12, 14 on it, element 20 on no fibre section, and stored rows of load cases 3 and 8.
inline void BuildPrestressModel(CMxDataMng& dm) {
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

// The dialog open over the editor: a modal one, or the value dialog, which
// shows modeless and holds off the other windows' input itself.
inline QDialog* OpenDialog() {
  if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) return modal;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* value = qobject_cast<CStressValueDlg*>(window); value && value->isVisible()) return value;
  return nullptr;
}

// Closes, as キャンセル does, a dialog still open once the events sent so far are handled.
inline void CancelDialogLeftOpen() {
  QTimer::singleShot(0, [] {
    if (QDialog* dialog = OpenDialog()) dialog->reject();
  });
}

// Runs the keys once a dialog is open and its window active: the keys
// typed then reach it as the window system would send them.
inline void WhenDialogOpens(std::function<void()> keys) {
  QTimer::singleShot(0, [keys] {
    QDialog* dialog = OpenDialog();
    if (!dialog) return WhenDialogOpens(keys);
    // A dialog counts as active while its parent window is: the keyboard's window is what matters.
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }));
    keys();
  });
}

// The rows of the table as the solver text carries them, in the short layout.
inline std::string PrestressCards(CMxDataMng& model) {
  vorn::ScopedValue shortLayout(g_bLongFormat, 0);
  std::string all, line;
  for (int i = 0; i < model.m_prestress.GetRowCount(); ++i)
    if (CMxPrestress* row = model.m_prestress.At(i); row && row->WriteCard(line)) all += line;
  return all;
}

class PrestressEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    vorn::SetCurrentPrompts(&prompts_);
    g_bModified = 0;
    BuildPrestressModel(Model());
  }
  void TearDown() override {
    frame_.reset();
    vorn::SetCurrentPrompts(nullptr);
  }

  // The editor in a window of its own, active, so that the keys typed reach it.
  CChildPrstFrame& OpenFrame() {
    frame_ = std::make_unique<CChildPrstFrame>(doc_);
    frame_->resize(900, 560);
    frame_->show();
    Activate();
    return *frame_;
  }
  // The editor's window made the keyboard's again, as the window manager does after a dialog closed.
  void Activate() {
    frame_->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == frame_->windowHandle(); }));
  }
  CMxDataMng& Model() { return doc_.DataMng(); }

  std::string Cards() { return PrestressCards(Model()); }

  QListWidget* LoadCases() { return frame_->CaseBar().m_pLoadCases; }
  QTreeWidget* Elements() { return frame_->CaseBar().m_pElements; }
  QTreeWidget* Values() { return frame_->StressBar().m_pValues; }

  // Clicks the load case's item; one the list does not hold yet is added as 追加... adds it.
  void SelectLoadCase(int loadCase) {
    const int row = frame_->CaseBar().FindLoadCase(loadCase);
    if (row < 0) return frame_->AddLoadCase(loadCase);
    WindowInput::Click(LoadCases()->viewport(), LoadCases()->visualItemRect(LoadCases()->item(row)).center());
  }
  // Clicks 追加... and types each number in turn over the dialog's text, each ended with Enter.
  void TypeInLoadCaseDialog(const QStringList& numbers) {
    WhenDialogOpens([numbers] {
      for (const QString& number : numbers) {
        WindowInput::Type(number);
        WindowInput::Key(Qt::Key_Return);
      }
    });
    WindowInput::Click(frame_->CaseBar().m_pAdd);
  }
  QTreeWidgetItem* ElementItem(int number) {
    for (int i = 0; i < Elements()->topLevelItemCount(); ++i)
      if (Elements()->topLevelItem(i)->text(0).trimmed().toInt() == number) return Elements()->topLevelItem(i);
    return nullptr;
  }
  // Clicks the element's item; with Ctrl it joins the selection.
  void ClickElement(int number, Qt::KeyboardModifiers keys = {}) {
    QTreeWidgetItem* item = ElementItem(number);
    ASSERT_NE(item, nullptr) << number;
    WindowInput::Click(Elements()->viewport(), Elements()->visualItemRect(item).center(), Qt::LeftButton, keys);
  }
  void ClickValueRow(int row, Qt::KeyboardModifiers keys = {}) {
    WindowInput::Click(Values()->viewport(), Values()->visualItemRect(Values()->topLevelItem(row)).center(),
                       Qt::LeftButton, keys);
  }
  void ClickKind(int choice) { WindowInput::Click(frame_->StressBar().m_apKinds[choice]); }
  void ClickRegister() { WindowInput::Click(frame_->StressBar().m_pRegister); }
  void ClickDelete() { WindowInput::Click(frame_->StressBar().m_pDelete); }
  CCellEdit& ValueEdit() { return frame_->StressBar().ValueEdit(); }
  // Types the text on the value list, in the list's own editor that its first key opens.
  void TypeUnended(const char* text) {
    WindowInput::Type(QString::fromLatin1(text, 1));
    ASSERT_TRUE(ValueEdit().isVisible());
    ASSERT_EQ(ValueEdit().text(), QString::fromLatin1(text, 1));
    WindowInput::Type(QString::fromLatin1(text + 1));
  }
  // The same, ended with Enter.
  void TypeValue(const char* text) {
    TypeUnended(text);
    WindowInput::Key(Qt::Key_Return);
  }
  QStringList ValueTexts() {
    QStringList texts;
    for (int i = 0; i < Values()->topLevelItemCount(); ++i) texts << Values()->topLevelItem(i)->text(0);
    return texts;
  }
  std::vector<int> SelectedElements() {
    std::vector<int> numbers;
    for (int i = 0; i < Elements()->topLevelItemCount(); ++i)
      if (Elements()->topLevelItem(i)->isSelected()) numbers.push_back(Elements()->topLevelItem(i)->text(0).toInt());
    return numbers;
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
