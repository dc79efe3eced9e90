#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "history/UndoStep.h"
#include "records/MxNode.h"
#include "records/MxRecord.h"
#include "records/MxPrestress.h"
#include "tables/NodesTable.h"
#include "tables/PrestressTable.h"
#include "tables/RowAnchor.h"
#include "tables/RowStore.h"

namespace {

// Distinct addresses to stand for rows; the store never dereferences them.
CMxRecord g_rows[5];

// A store of four rows, then slots 4.. empty: the change is made, and the
// anchor held on `held` is found at `after` (-1: gone).
TEST(RowAnchor, FollowsItsSlotThroughInsertionsAndRemovals) {
  struct Case {
    const char* what;
    int held;
    std::function<void(CRowStore&)> change;
    int after;
  } cases[] = {
      {"rows inserted above", 2, [](CRowStore& s) { s.InsertAt(1, 2); }, 4},
      {"rows inserted at its row", 2, [](CRowStore& s) { s.InsertAt(2, 1); }, 3},
      {"rows inserted below", 1, [](CRowStore& s) { s.InsertAt(2, 5); }, 1},
      {"rows removed above", 3, [](CRowStore& s) { s.RemoveAt(0, 2); }, 1},
      {"its row removed", 2, [](CRowStore& s) { s.RemoveAt(1, 2); }, -1},
      {"rows removed below", 1, [](CRowStore& s) { s.RemoveAt(2, 2); }, 1},
      {"its row replaced in place", 2, [](CRowStore& s) { s.Put(2, &g_rows[4]); }, 2},
      {"its row emptied in place", 2, [](CRowStore& s) { s.Put(2, nullptr); }, 2},
      // Rows closed up one by one over the deleted row 1.
      {"its row put into another slot", 2, [](CRowStore& s) { s.Put(1, &g_rows[2]); }, 1},
      {"its slot taken by a row moved in", 1, [](CRowStore& s) { s.Put(1, &g_rows[2]); }, -1},
      {"rows closed up over a deleted row",
       3,
       [](CRowStore& s) {
         s.Put(1, &g_rows[2]);
         s.Put(2, &g_rows[3]);
         s.RemoveAt(3, 1);
       },
       2},
      {"everything removed", 0, [](CRowStore& s) { s.RemoveAll(); }, -1},
      // The first empty slot moves as a row would.
      {"a slot past the rows, rows inserted above", 4, [](CRowStore& s) { s.InsertAt(0, 1); }, 5},
      {"a slot past the rows, a row removed above", 4, [](CRowStore& s) { s.RemoveAt(3, 1); }, 3},
      {"a slot past the rows, rows added after it", 4, [](CRowStore& s) { s.SetAt(7, &g_rows[4]); }, 4},
      {"a slot past the rows, taken by a row", 4, [](CRowStore& s) { s.Add(&g_rows[4]); }, 4},
      {"the last slot pushed out of the store", CRowStore::kMaxSlots - 1, [](CRowStore& s) { s.InsertAt(0, 1); },
       -1},
      {"an insertion refused", 2, [](CRowStore& s) { s.InsertAt(9, 1); }, 2},
  };
  for (const Case& c : cases) {
    CRowStore store;
    for (int i = 0; i < 4; ++i) store.Add(&g_rows[i]);
    CRowAnchor anchor;
    anchor.Hold(store, c.held);
    c.change(store);
    EXPECT_EQ(anchor.Index(), c.after) << c.what;
  }
}

TEST(RowAnchor, IsGoneWithItsStoreAndLetsItGoWhenDestroyed) {
  CRowAnchor anchor;
  {
    CRowStore store;
    store.Add(&g_rows[0]);
    anchor.Hold(store, 0);
    {
      CRowAnchor shortLived;
      shortLived.Hold(store, 0);
    }
    store.InsertAt(0, 1);  // the destroyed anchor is not touched
    EXPECT_EQ(anchor.Index(), 1);
  }
  EXPECT_TRUE(anchor.IsGone());
  anchor.Release();
}

// The table's own row operations and its history move the anchor as they
// move the rows: a deletion undone reopens the rows above, an undo of a
// change puts a copy in the same slot, and Clear empties the table.
TEST(RowAnchor, FollowsTheRowsOfATableThroughItsHistory) {
  CNodesTable nodes;
  for (int i = 0; i < 4; ++i) {
    auto node = std::make_unique<CMxNode>();
    node->m_nNo = i + 1;
    ASSERT_TRUE(nodes.AddRow(node.release()));
  }
  CRowAnchor anchor;
  nodes.HoldRow(anchor, 2);

  nodes.SaveUndo(0, 2, CUndoStep::deleted);
  nodes.DeleteRows(0, 2, 0);
  EXPECT_EQ(anchor.Index(), 0);
  CellPos cell;
  ASSERT_EQ(nodes.Undo(cell), 1);
  EXPECT_EQ(anchor.Index(), 2);
  ASSERT_EQ(nodes.Redo(cell), 1);
  EXPECT_EQ(anchor.Index(), 0);
  ASSERT_EQ(nodes.Undo(cell), 1);

  nodes.SaveUndo(2, 1, CUndoStep::modified);
  nodes.SetCell(2, 1, "95");
  ASSERT_EQ(nodes.Undo(cell), 1);
  ASSERT_EQ(nodes.Redo(cell), 1);
  EXPECT_EQ(anchor.Index(), 2);

  nodes.SaveUndo(1, 2, CUndoStep::inserted);
  nodes.InsertRows(1, 2);
  EXPECT_EQ(anchor.Index(), 4);
  ASSERT_EQ(nodes.Undo(cell), 1);
  EXPECT_EQ(anchor.Index(), 2);

  nodes.Clear();
  EXPECT_TRUE(anchor.IsGone());
}

// A load case's prestresses go with the rows after them closed up in place:
// an anchor on a row that stays follows it, one on a row that goes is gone.
TEST(RowAnchor, FollowsRowsClosedUpOverDeletedOnes) {
  CPrestressTable stresses;
  for (const int loadCase : {1, 2, 1, 2, 1}) {
    auto row = std::make_unique<CMxPrestress>();
    row->m_nLset = loadCase;
    ASSERT_TRUE(stresses.AddRow(row.release()));
  }
  CRowAnchor staying, going;
  stresses.HoldRow(staying, 4);
  stresses.HoldRow(going, 1);
  const CMxRecord* stayingRow = stresses.GetRow(4);
  stresses.DeleteLoadCase(2);
  ASSERT_EQ(stresses.GetRowCount(), 3);
  EXPECT_EQ(staying.Index(), 2);
  EXPECT_EQ(stresses.GetRow(staying.Index()), stayingRow);
  EXPECT_TRUE(going.IsGone());
}

}  // namespace
