#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Archive.h"
#include "support/FailingAllocation.h"
#include "tables/NodesTable.h"

namespace {

// Live rows of the test tables, to show that no row is lost or destroyed twice.
int g_liveRows = 0;

class CountedNode : public CMxNode {
 public:
  CountedNode() { ++g_liveRows; }
  CountedNode(const CountedNode& other) : CMxNode(other) { ++g_liveRows; }
  ~CountedNode() override { --g_liveRows; }
};

class CountedTable : public CRowTable<CountedNode> {};

// The table block as the document stores it.
std::string DocumentBytes(CDataTable& table) {
  vorn::CArchive ar;
  table.Serialize(ar);
  return ar.TakeBytes();
}

std::vector<std::string> Snapshot(const CDataTable& table) {
  std::vector<std::string> rows;
  for (int i = 0; i < table.GetRowCount(); ++i) {
    CMxRecord* row = table.GetRow(i);
    rows.push_back(row ? row->GetFieldValue(0) : "");
  }
  return rows;
}

}  // namespace

// A step whose making runs short of memory, wherever it does, keeps the redo
// list the user may still want, the undo list and the rows, which stay the
// table's (a deletion's rows pass into the step only once it is listed).
TEST(EditHistory, AStepThatCannotBeMadeKeepsTheRedoListAndTheRows) {
  const int liveBefore = g_liveRows;
  // A history with a step undone, and one without steps, whose list has to grow.
  const struct {
    const char* what;
    int kind;
    bool withRedo;
  } cases[] = {
      {"modified, with a redo step", CUndoStep::modified, true},
      {"inserted, with a redo step", CUndoStep::inserted, true},
      {"deleted, with a redo step", CUndoStep::deleted, true},
      {"modified, first step", CUndoStep::modified, false},
      {"deleted, first step", CUndoStep::deleted, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CountedTable table;
    for (int i = 0; i < 6; ++i) table.SetCell(i, 0, std::to_string(i + 1));
    if (c.withRedo) {
      table.SaveUndo(0, 1, CUndoStep::modified);
      table.SetCell(0, 0, "10");
      table.SaveUndo(1, 1, CUndoStep::modified);
      table.SetCell(1, 0, "20");
      CellPos cell;
      ASSERT_EQ(table.Undo(cell), 1);
    }
    const int position = table.GetUndoPosition();
    const auto before = Snapshot(table);
    std::vector<CMxRecord*> rows;
    for (int i = 0; i < 6; ++i) rows.push_back(table.GetRow(i));
    const int live = g_liveRows;
    const int stopped = test_support::RunWithEachAllocationFailing(
        [&] { table.SaveUndo(2, 3, c.kind); },
        [&] {
          ASSERT_EQ(g_liveRows, live);
          for (int i = 0; i < 6; ++i) ASSERT_EQ(table.GetRow(i), rows[i]);
          EXPECT_EQ(Snapshot(table), before);
          EXPECT_EQ(table.CanRedo(), c.withRedo);
          EXPECT_EQ(table.GetUndoPosition(), position);
        });
    EXPECT_GE(stopped, 1);
    // Made at last, the step drops the redo list as a new change does.
    EXPECT_FALSE(table.CanRedo());
    EXPECT_EQ(table.GetUndoPosition(), position + 1);
    if (c.kind == CUndoStep::deleted) table.DeleteRows(2, 3, 0);
  }
  EXPECT_EQ(g_liveRows, liveBefore);
}

// Values typed below the last row open empty slots up to their row; undo
// takes the slots away with the values, so that the document is the one it
// was, and redo brings both back. A row stored after the last row in another
// way (not through the history) keeps its slot.
TEST(EditHistory, UndoRemovesTheSlotsAChangeOpenedBelowTheLastRow) {
  const struct {
    const char* what;
    int first, count;
  } cases[] = {{"one value three rows below", 5, 1}, {"a block right below", 3, 2}, {"inside and below", 1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CountedTable table;
    for (int i = 0; i < 3; ++i) table.SetCell(i, 0, std::to_string(i + 1));
    const std::string saved = DocumentBytes(table);
    table.SaveUndo(c.first, c.count, CUndoStep::modified);
    for (int r = c.first; r < c.first + c.count; ++r) table.SetCell(r, 0, "7" + std::to_string(r));
    const std::string typed = DocumentBytes(table);
    ASSERT_NE(typed, saved);
    CellPos cell;
    ASSERT_EQ(table.Undo(cell), 1);
    EXPECT_EQ(DocumentBytes(table), saved);
    EXPECT_EQ(table.GetRowCount(), 3);
    ASSERT_EQ(table.Redo(cell), 1);
    EXPECT_EQ(DocumentBytes(table), typed);
  }
  CountedTable table;
  table.SetCell(0, 0, "1");
  table.SaveUndo(2, 1, CUndoStep::modified);
  table.SetCell(2, 0, "3");
  table.AddRow(new CountedNode());
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.GetRowCount(), 4);
  EXPECT_EQ(table.GetRow(2), nullptr);
  EXPECT_NE(table.GetRow(3), nullptr);
}
