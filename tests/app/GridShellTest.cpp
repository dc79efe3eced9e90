// The grid windows inside the program: opened by the window registry, edited
// with keys, marking the model modified, and reached by the Edit menu.
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include "ShellTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FlexView.h"
#include "app/MainFrame.h"
#include "model/Document.h"
#include "platform/FileRead.h"
#include "records/MxNode.h"

namespace {

class GridShellTest : public ShellTest {
 protected:
  // Starts the program on a model of two nodes; the node grid that opens first, or null.
  CFlexView* StartOnTwoNodes() {
    WriteBytes(folder_.File("m.fem"), ModelFileBytes(2));
    if (!Start(folder_.File("m.fem"))) return nullptr;
    auto* frame = dynamic_cast<CChildFrame*>(Frame().GetOpenFrame(1));
    return frame ? qobject_cast<CFlexView*>(frame->ActivePane()) : nullptr;
  }
  // Clicks a visible cell of the grid as the user does.
  static void ClickCell(CFlexView& grid, int row, int column) {
    QRect cell;
    ASSERT_TRUE(grid.GetCellRect(row, column, cell));
    // Page x to window x: the columns scrolled off the left are not shown.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      cell.center() - QPoint(grid.GetFirstColumnOffset(), 0));
  }
  // Keys as the keyboard sends them: to the widget holding the focus, shortcuts included.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  static void Type(const QString& text) {
    for (char32_t code : text.toUcs4()) {
      const QString ch = QString::fromUcs4(&code, 1);
      QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_unknown, ch, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_unknown, ch, Qt::NoModifier);
    }
  }
  double SavedX(int row) {
    std::unique_ptr<CMxDataMng> saved = LoadDocument(folder_.File("m.fem"));
    CMxNode* node = saved ? saved->m_nodes.At(row - 1) : nullptr;
    return node ? node->m_dX : -1.0;
  }
};

TEST_F(GridShellTest, TheNodeWindowIsAGridThatMarksTheModelModifiedAndTakesTheEditMenu) {
  CFlexView* grid = StartOnTwoNodes();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->objectName(), QStringLiteral("CZNodeView"));
  CMxDataMng& dm = Doc()->DataMng();
  EXPECT_EQ(grid->Table(), &dm.m_nodes);

  grid->MoveCursorTo(3, 1);
  QTest::keyClicks(grid, QStringLiteral("9"));
  QTest::keyClick(&grid->CellEditor(), Qt::Key_Return);
  ASSERT_NE(dm.m_nodes.At(2), nullptr);
  EXPECT_EQ(dm.m_nodes.At(2)->m_nNo, 9);
  EXPECT_EQ(g_bModified, 1);

  Frame().UpdateCommandUI();
  EXPECT_TRUE(Frame().Action(57643)->isEnabled());
  EXPECT_FALSE(Frame().Action(57644)->isEnabled());
  Frame().RunCommand(57643);
  EXPECT_EQ(dm.m_nodes.At(2), nullptr);
  Frame().UpdateCommandUI();
  EXPECT_TRUE(Frame().Action(57644)->isEnabled());

  // The direction after Enter is checked in the drawing menu and toggles there.
  EXPECT_TRUE(Frame().Action(32831)->isChecked());
  Frame().RunCommand(32832);
  EXPECT_EQ(g_nEnterMove, 1);

  // A model changed behind the grid's back shows afresh.
  auto* node = new CMxNode();
  node->m_nNo = 40;
  dm.m_nodes.SetRow(39, node);
  Doc()->UpdateAllViews();
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), 40);
}

// Save, close and exit see the value in the cell being typed: each commits
// it first as Enter would, and stops where Enter would refuse it.
TEST_F(GridShellTest, CtrlSSavesTheValueInTheCellBeingTyped) {
  CFlexView* grid = StartOnTwoNodes();
  ASSERT_NE(grid, nullptr);
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  CMxDataMng& dm = Doc()->DataMng();

  // Ctrl+S while 95 is being typed into node 1's X.
  ClickCell(*grid, 1, 2);
  Type(QStringLiteral("95"));
  ASSERT_EQ(QApplication::focusWidget(), &grid->CellEditor());
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dm.m_nodes.At(0)->m_dX, 95.0);
  EXPECT_EQ(SavedX(1), 95.0);
  EXPECT_TRUE(grid->CellEditor().isHidden());
  EXPECT_EQ(g_bModified, 0);
  EXPECT_EQ(grid->CursorRow(), 2);

  // A text Enter would refuse stops the save: the file keeps 95, the text stays for correction.
  const std::string fileBefore = vorn::ReadWholeFile(folder_.File("m.fem"), 1 << 24);
  ClickCell(*grid, 2, 2);
  Type(QString::fromUtf8("7😀"));
  Press(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0], "シフトJISで表せない文字が含まれているため、入力できません。");
  EXPECT_EQ(vorn::ReadWholeFile(folder_.File("m.fem"), 1 << 24), fileBefore);
  EXPECT_FALSE(grid->CellEditor().isHidden());
}

TEST_F(GridShellTest, FileCloseAsksAboutACellBeingTyped) {
  CFlexView* grid = StartOnTwoNodes();
  ASSERT_NE(grid, nullptr);
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  ASSERT_EQ(g_bModified, 0);

  // File/Close with 96 being typed asks the save question; cancelled, the model keeps 96.
  ClickCell(*grid, 2, 2);
  Type(QStringLiteral("96"));
  prompts_.answers = {vorn::Answer::cancel};
  Frame().Action(command::kFileClose)->trigger();
  Settle();
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_NE(prompts_.shown[0].find("への変更を保存しますか?"), std::string::npos);
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->DataMng().m_nodes.At(1)->m_dX, 96.0);

}

// The data check, the structure drawing and an export see the value being typed.
TEST_F(GridShellTest, CommandsThatReadTheModelCommitTheCellBeingTypedFirst) {
  for (const int id : {32814, 32805, 32806}) {
    CFlexView* grid = StartOnTwoNodes();
    ASSERT_NE(grid, nullptr);
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ClickCell(*grid, 1, 2);
    Type(QStringLiteral("95"));
    Frame().Action(id)->trigger();
    Settle();
    EXPECT_EQ(Doc()->DataMng().m_nodes.At(0)->m_dX, 95.0) << id;
    EXPECT_TRUE(grid->CellEditor().isHidden()) << id;
    app_.reset();
  }
}

// The main window's X asks too, and a refused text keeps the program open without a question.
TEST_F(GridShellTest, TheMainWindowsCloseAsksAboutACellBeingTyped) {
  CFlexView* grid = StartOnTwoNodes();
  ASSERT_NE(grid, nullptr);
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  ASSERT_EQ(g_bModified, 0);
  ClickCell(*grid, 1, 2);
  Type(QStringLiteral("97"));
  prompts_.answers = {vorn::Answer::cancel};
  EXPECT_FALSE(CloseMainWindow());
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0], "編集中のﾌｧｲﾙは変更されています.\n保存せずに終了してもよろしいですか？");
  EXPECT_EQ(Doc()->DataMng().m_nodes.At(0)->m_dX, 97.0);
  prompts_.shown.clear();
  ClickCell(*grid, 1, 2);
  Type(QString::fromUtf8("😀"));
  EXPECT_FALSE(CloseMainWindow());
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0], "シフトJISで表せない文字が含まれているため、入力できません。");
  EXPECT_FALSE(grid->CellEditor().isHidden());
}

// The first window opens before the main window shows.
TEST_F(GridShellTest, TheFirstGridWindowOpensWideEnoughForAllItsColumns) {
  for (const int maximized : {0, 1}) {
    g_bMaximized = maximized;
    CFlexView* grid = StartOnTwoNodes();
    ASSERT_NE(grid, nullptr);
    QRect last;
    ASSERT_TRUE(grid->GetCellRect(0, grid->ColumnCount(), last));
    EXPECT_LE(last.right() + 1, grid->viewport()->width()) << maximized;
    // A grid wider than the area opens as wide as the area.
    Frame().OpenWindow(7);
    QMdiSubWindow* mass = Frame().GetOpenFrame(7);
    ASSERT_NE(mass, nullptr);
    EXPECT_GT(mass->sizeHint().width(), Frame().MdiArea()->width());
    EXPECT_EQ(mass->width(), Frame().MdiArea()->contentsRect().width());
    app_.reset();
  }
}

}  // namespace
