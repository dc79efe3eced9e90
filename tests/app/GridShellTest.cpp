// The grid windows inside the program: opened by the window registry, edited
// with keys, marking the model modified, and reached by the Edit menu.
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include "ShellTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FlexView.h"
#include "app/MainFrame.h"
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
