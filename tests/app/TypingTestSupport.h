#pragma once
// The program started on a few nodes with its node grid, and the keys and
// clicks of a person typing into the grid's cells.
#include <QApplication>
#include <QTest>
#include <optional>

#include "ShellTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FlexView.h"
#include "app/MainFrame.h"
#include "records/MxNode.h"
#include "support/WindowInput.h"

class TypingShellTest : public ShellTest {
 public:
  using ShellTest::Doc;
  using ShellTest::Frame;

  // The program on nodes 1 to `count` at X 0, 1.5, 3, ..., its node grid
  // active and the main window active, as the keys need it.
  CFlexView* StartActive(int count) {
    WriteBytes(folder_.File("m.fem"), ModelFileBytes(count));
    if (!Start(folder_.File("m.fem"))) return nullptr;
    Frame().activateWindow();
    if (!QTest::qWaitForWindowActive(&Frame())) return nullptr;
    return qobject_cast<CFlexView*>(NodeFrame()->ActivePane());
  }
  CChildFrame* NodeFrame() { return dynamic_cast<CChildFrame*>(Frame().GetOpenFrame(1)); }
  CFlexView* Pane(int index) { return qobject_cast<CFlexView*>(NodeFrame()->Panes().at(index)); }

  // The centre of a visible cell in the grid's viewport.
  static QPoint CellPoint(const CFlexView& grid, int row, int column) {
    QRect cell;
    EXPECT_TRUE(grid.GetCellRect(row, column, cell));
    // Page x to window x: the columns scrolled off the left and a number column not shown.
    const int shift = grid.GetFirstColumnOffset() + (grid.HasNumberColumn() ? 0 : grid.NumberColumnWidth());
    return cell.center() - QPoint(shift, 0);
  }
  // A click on a cell of a grid whose window is brought to the front first,
  // as a click on its title bar does: another window may cover it.
  static void ClickCell(CFlexView& grid, int row, int column) {
    WindowInput::BringForward(&grid);
    WindowInput::Click(grid.viewport(), CellPoint(grid, row, column));
  }
  static void Type(const QString& text) { WindowInput::Type(text); }
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { WindowInput::Key(key, modifiers); }
  // Types the text into a cell of the grid and leaves it there, not entered.
  static void TypeInto(CFlexView& grid, int row, int column, const QString& text) {
    ClickCell(grid, row, column);
    Type(text);
    ASSERT_EQ(QApplication::focusWidget(), &grid.CellEditor());
  }
  static void EnterInto(CFlexView& grid, int row, int column, const QString& text) {
    TypeInto(grid, row, column, text);
    Key(Qt::Key_Return);
  }
  const CMxNode* NodeNumbered(int number) {
    const CNodesTable& nodes = Doc()->DataMng().m_nodes;
    for (int i = 0; i < nodes.GetRowCount(); ++i)
      if (const CMxNode* node = nodes.At(i); node && node->m_nNo == number) return node;
    return nullptr;
  }
  std::optional<double> XOf(int number) {
    const CMxNode* node = NodeNumbered(number);
    return node ? std::optional<double>(node->m_dX) : std::nullopt;
  }
};

