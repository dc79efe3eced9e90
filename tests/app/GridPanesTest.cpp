// Two panes on one table: a value typed into one pane, not yet entered, while
// the other pane moves, deletes, replaces and adds rows, goes to the row it
// was typed into, or nowhere with a true message when that row was deleted.
#include <cmath>
#include <functional>
#include <vector>

#include "GridTestSupport.h"
#include "app/GridCommands.h"
#include "records/MxNode.h"

namespace {

const char* const kEditedRowGone = "入力中の行が削除されたため、入力した値は書き込まれませんでした。";

class GridPanes : public GridFixture {
 protected:
  // Nodes 1 to 4 in rows 1 to 4, at X 0, 1.5, 3 and 4.5; the two panes on them.
  void OpenTwoPanes() {
    data.m_nodes.Clear();
    for (int i = 0; i < 4; ++i) {
      auto* node = new CMxNode();
      node->m_nNo = i + 1;
      node->m_dX = 1.5 * i;
      data.m_nodes.AddRow(node);
    }
    other.reset();
    Open(1);
    other.reset(static_cast<CFlexView*>(CreateTableWindow(1, data)));
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.get()));
    // The keys typed go to the first pane's window.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  }
  // The other pane's own work, its editor entered as Enter would.
  void TypeInOther(int row, int column, const char* text) {
    other->MoveCursorTo(row, column);
    other->SetExtent(0, 0);
    other->StartEditWithChar(QString::fromUtf8(text));
    ASSERT_TRUE(other->CellEditor().Commit());
  }
  void CommandInOther(int row, int command) {
    other->MoveCursorTo(row, 1);
    other->SetExtent(0, 0);
    ASSERT_TRUE(other->OnCommand(command));
  }
  // The rows whose X is the value typed.
  std::vector<int> RowsHolding(double x) {
    std::vector<int> rows;
    for (int i = 0; i < data.m_nodes.GetRowCount(); ++i)
      if (const CMxNode* node = data.m_nodes.At(i); node && node->m_dX == x) rows.push_back(i + 1);
    return rows;
  }

  std::unique_ptr<CFlexView> other;
};

TEST_F(GridPanes, AValueTypedInOnePaneGoesToItsRowWhateverTheOtherPaneDid) {
  using Act = std::function<void()>;
  struct Case {
    const char* what;
    int typedRow;  // 95 is typed into this row's X
    Act act;
    std::vector<int> rowsWith95;  // after Enter
    std::vector<std::string> messages;
  } cases[] = {
      {"a row inserted above", 2, [&] { CommandInOther(1, ID_INSERT_ROWS); }, {3}, {}},
      {"a row deleted above", 2, [&] { CommandInOther(1, ID_DELETE_ROWS); }, {1}, {}},
      {"the row deleted", 2, [&] { CommandInOther(2, ID_DELETE_ROWS); }, {}, {kEditedRowGone}},
      {"a deletion above undone",
       2,
       [&] {
         CommandInOther(1, ID_DELETE_ROWS);
         CommandInOther(1, ID_EDIT_UNDO);
       },
       {2},
       {}},
      {"the row changed and the change undone",
       2,
       [&] {
         TypeInOther(2, 3, "7");
         CommandInOther(2, ID_EDIT_UNDO);
       },
       {2},
       {}},
      {"the row changed, undone and redone",
       2,
       [&] {
         TypeInOther(2, 3, "7");
         CommandInOther(2, ID_EDIT_UNDO);
         CommandInOther(2, ID_EDIT_REDO);
       },
       {2},
       {}},
      // The row object freed by the undo may come back as one of the new rows.
      {"the row changed and undone, then new rows typed",
       2,
       [&] {
         TypeInOther(2, 3, "7");
         CommandInOther(2, ID_EDIT_UNDO);
         for (int row = 5; row <= 12; ++row) TypeInOther(row, 1, std::to_string(row).c_str());
       },
       {2},
       {}},
      {"the row emptied by its cells", 2,
       [&] {
         other->MoveCursorTo(2, 1);
         other->SetExtent(0, 3);
         ASSERT_TRUE(other->OnCommand(ID_EDIT_CUT));
       },
       {2}, {}},
      // The first empty row: its slot moves as a row would.
      {"the first empty row, a row inserted above", 5, [&] { CommandInOther(2, ID_INSERT_ROWS); }, {6}, {}},
      {"the first empty row, a row deleted above", 5, [&] { CommandInOther(2, ID_DELETE_ROWS); }, {4}, {}},
      {"the first empty row, rows typed below it", 5, [&] { TypeInOther(8, 1, "8"); }, {5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenTwoPanes();
    prompts.shown.clear();
    Goto(c.typedRow, 2);
    Type("95");
    ASSERT_FALSE(view->CellEditor().isHidden());
    c.act();
    Key(Qt::Key_Return);
    EXPECT_TRUE(view->CellEditor().isHidden());
    EXPECT_EQ(RowsHolding(95), c.rowsWith95);
    EXPECT_EQ(prompts.shown, c.messages);
    // The other nodes keep their X.
    for (int number = 1; number <= 4; ++number)
      for (int i = 0; i < data.m_nodes.GetRowCount(); ++i)
        if (const CMxNode* node = data.m_nodes.At(i); node && node->m_nNo == number && number != 2) {
          EXPECT_EQ(node->m_dX, 1.5 * (number - 1)) << number;
        }
    // Node 2's row, or (emptied by the other pane) a row in its slot.
    const CMxNode* node = RowsHolding(95).empty() ? nullptr : data.m_nodes.At(RowsHolding(95)[0] - 1);
    if (c.typedRow == 2 && node) {
      EXPECT_TRUE(node->m_nNo == 2 || node->m_nNo == 0) << "node " << node->m_nNo;
    }
  }
}

// The editor stands over its own row when the other pane inserts rows above
// it and the grid shows the table afresh.
TEST_F(GridPanes, TheEditorMovesWithItsRow) {
  OpenTwoPanes();
  Goto(2, 2);
  Type("95");
  CommandInOther(1, ID_INSERT_ROWS);
  view->OnUpdate();
  QRect cell;
  ASSERT_TRUE(view->GetCellRect(3, 2, cell));
  EXPECT_EQ(view->CellEditor().geometry().top(), cell.top());
  EXPECT_EQ(view->CellEditor().text(), QStringLiteral("95"));
}

}  // namespace
