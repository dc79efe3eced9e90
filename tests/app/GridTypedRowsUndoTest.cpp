// Undo of values typed below the last row of a grid.
#include "GridTestSupport.h"

namespace {

class GridTypedRows : public GridFixture {};

}  // namespace

// A value typed below the last row opens empty rows up to its own; undo
// takes them away with the value, so that the document saved after it is
// the one saved before, and redo brings both back.
TEST_F(GridTypedRows, UndoOfAValueTypedBelowTheLastRowLeavesNoEmptyRows) {
  Open(1);
  Goto(1, 1);
  Enter("1");
  const std::string before = Snapshot(data.m_nodes);
  Goto(5, 1);
  Enter("5");
  const std::string typed = Snapshot(data.m_nodes);
  ASSERT_EQ(data.m_nodes.GetRowCount(), 5);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(data.m_nodes), before);
  EXPECT_EQ(data.m_nodes.GetRowCount(), 1);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(data.m_nodes), typed);
}
