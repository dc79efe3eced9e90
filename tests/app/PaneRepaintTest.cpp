// The panes of a split grid show the table as it is after any pane wrote to
// it, and only the active pane shows its cursor as the active one.
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <vector>
#include <QScrollBar>
#include <QTest>

#include "TypingTestSupport.h"

namespace {

class PaneRepaint : public TypingShellTest {
 protected:
  // Nodes 1 to 4 in a grid split into panes.
  bool StartSplit() {
    if (!StartActive(4)) return false;
    NodeFrame()->ToggleSplit();
    Settle();
    return NodeFrame()->Panes().size() == 4;
  }
};

// Counts the paints a widget gets.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A value entered below the last row, a row deleted and the deletion undone
// in the first pane: the other panes repaint and scroll over the rows there are.
TEST_F(PaneRepaint, EveryPaneFollowsAWriteInAnother) {
  ASSERT_TRUE(StartSplit());
  CFlexView* other = Pane(1);
  ASSERT_EQ(other->verticalScrollBar()->maximum(), 4);
  struct Step {
    const char* name;
    std::function<void()> act;
    int rows;
  };
  const Step steps[] = {
      {"a value typed into row 7", [this] { EnterInto(*Pane(0), 7, 2, QStringLiteral("5")); }, 7},
      {"Shift+Delete on row 1", [this] {
         ClickCell(*Pane(0), 1, 2);
         Key(Qt::Key_Delete, Qt::ShiftModifier);
       }, 6},
      {"Ctrl+Z", [] { Key(Qt::Key_Z, Qt::ControlModifier); }, 7},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Settle();
    PaintCount count(other->viewport());
    step.act();
    Settle();
    EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), step.rows);
    EXPECT_EQ(other->verticalScrollBar()->maximum(), step.rows);
    EXPECT_GT(count.paints, 0);
  }
}

// A value entered repaints the panes and windows on its own table, and no
// window on another table: with windows side by side, the element and
// support grids get no paint from a write into the node grid.
TEST_F(PaneRepaint, AWriteRepaintsTheWindowsOfItsOwnTableOnly) {
  ASSERT_TRUE(StartSplit());
  for (const int kind : {2, 3}) Frame().OpenWindow(kind);
  QMdiSubWindow* nodes = Frame().GetOpenFrame(1);
  Frame().showNormal();
  Frame().resize(1800, 1200);
  Settle();
  nodes->mdiArea()->tileSubWindows();
  nodes->mdiArea()->setActiveSubWindow(nodes);
  Settle();
  std::vector<std::unique_ptr<PaintCount>> others;
  for (const int kind : {2, 3}) {
    auto* grid = Frame().GetOpenFrame(kind)->findChild<CFlexView*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    others.push_back(std::make_unique<PaintCount>(grid->viewport()));
  }
  PaintCount pane(Pane(1)->viewport());
  EnterInto(*Pane(0), 2, 2, QStringLiteral("7.5"));
  Settle();
  ASSERT_EQ(XOf(2), 7.5);
  EXPECT_GT(pane.paints, 0);
  for (const auto& other : others) EXPECT_EQ(other->paints, 0);
}

// The cursor of the active pane is a frame two pixels wide round a cell in its
// own colours; in the other panes a frame one pixel wide. A click moves it.
TEST_F(PaneRepaint, OnlyTheActivePaneShowsItsCursorAsTheActiveOne) {
  ASSERT_TRUE(StartSplit());
  for (int i = 0; i < 4; ++i) {
    Pane(i)->MoveCursorTo(3, 1);
    Pane(i)->SetExtent(0, 0);
  }
  // The second pixel of the cursor cell's left edge: inverted only by the active cursor.
  auto secondPixelInverted = [this](int pane) {
    CFlexView* grid = Pane(pane);
    QRect cell;
    EXPECT_TRUE(grid->GetCellRect(3, 1, cell));
    const QPoint shift(grid->HasNumberColumn() ? 0 : -grid->NumberColumnWidth(), 0);
    const QImage picture = grid->viewport()->grab().toImage();
    const QPoint edge = cell.topLeft() + shift + QPoint(0, cell.height() / 2);
    const QColor first = picture.pixelColor(edge);
    const QColor second = picture.pixelColor(edge + QPoint(1, 0));
    const QColor inside = picture.pixelColor(edge + QPoint(4, 0));
    EXPECT_NE(first, inside) << pane;  // every cursor has its frame
    return second != inside;
  };
  for (const int active : {0, 3, 1}) {
    SCOPED_TRACE(active);
    ClickCell(*Pane(active), 3, 1);
    Settle();
    ASSERT_EQ(NodeFrame()->ActivePane(), Pane(active));
    for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(secondPixelInverted(pane), pane == active) << pane;
  }
}

}  // namespace
