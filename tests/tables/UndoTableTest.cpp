#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/Prompts.h"
#include "support/FailingAllocation.h"
#include "tables/NodesTable.h"
#include "tables/RecordedChange.h"

namespace {

// Live rows of all test tables, to prove that the history leaks and double-frees nothing.
int g_liveRows = 0;

class CountedNode : public CMxNode {
 public:
  CountedNode() { ++g_liveRows; }
  ~CountedNode() override { --g_liveRows; }
};

class CountedTable : public CRowTable<CountedNode> {};

// Snapshot of a table: one text per row ("" for an empty row).
std::vector<std::string> Snapshot(const CDataTable& table) {
  std::vector<std::string> rows;
  for (int i = 0; i < table.GetRowCount(); ++i) {
    CMxRecord* row = table.GetRow(i);
    rows.push_back(row ? row->GetFieldValue(0) + "|" + row->GetComment() : "");
  }
  return rows;
}

void Modify(CDataTable& table, int row, const std::string& value) {
  table.SaveUndo(row, 1, 1);
  table.SetCell(row, 0, value);
}

}  // namespace

TEST(UndoTable, NothingToUndoOrRedo) {
  CountedTable table;
  CellPos cell{5, 5};
  EXPECT_EQ(table.Undo(cell), 0);
  Modify(table, 0, "1");
  EXPECT_EQ(table.Redo(cell), 0);
  EXPECT_EQ(cell.row, 5);
}

TEST(UndoTable, ModifyUndoRedoUndo) {
  CountedTable table;
  for (int i = 0; i < 8; ++i) table.SetCell(i, 0, std::to_string(i + 1));
  auto before = Snapshot(table);
  table.SaveUndo(3, 3, 1);
  table.SetCell(3, 0, "40");
  table.SetCell(4, 0, "0");  // emptied by the edit
  table.SetCell(5, 0, "60");
  auto after = Snapshot(table);
  CellPos cell;
  EXPECT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(cell.row, 3);
  EXPECT_EQ(Snapshot(table), before);
  EXPECT_EQ(table.Redo(cell), 1);
  EXPECT_EQ(Snapshot(table), after);
  EXPECT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(Snapshot(table), before);
  EXPECT_FALSE(table.History().CanUndo());
  EXPECT_TRUE(table.History().CanRedo());
}

TEST(UndoTable, DeletionKeepsTheSameRowObjects) {
  CountedTable table;
  for (int i = 0; i < 15; ++i) table.SetCell(i, 0, std::to_string(i + 1));
  CMxRecord* rowTen = table.GetRow(10);
  CMxRecord* rowThirteen = table.GetRow(13);
  table.SaveUndo(10, 3, 3);
  table.DeleteRows(10, 3, 0);
  EXPECT_EQ(table.GetRow(10), rowThirteen);
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.GetRow(10), rowTen);
  EXPECT_EQ(table.GetRow(13), rowThirteen);
  ASSERT_EQ(table.Redo(cell), 1);
  EXPECT_EQ(table.GetRow(10), rowThirteen);
  ASSERT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.GetRow(10), rowTen);
}

TEST(UndoTable, InsertionAndNewEditDiscardsReversedSteps) {
  CountedTable table;
  for (int i = 0; i < 8; ++i) table.SetCell(i, 0, std::to_string(i + 1));
  table.SaveUndo(5, 3, 2);
  table.InsertRows(5, 3);
  EXPECT_EQ(table.GetRowCount(), 11);
  CellPos cell;
  table.Undo(cell);
  EXPECT_EQ(table.GetRowCount(), 8);
  EXPECT_EQ(table.GetRow(5)->GetFieldValue(0), "6");
  table.Redo(cell);
  EXPECT_EQ(table.GetRowCount(), 11);
  EXPECT_EQ(table.GetRow(5), nullptr);

  Modify(table, 0, "100");
  table.Undo(cell);
  table.Undo(cell);
  Modify(table, 1, "200");
  EXPECT_FALSE(table.History().CanRedo());
  EXPECT_EQ(table.Redo(cell), 0);
  EXPECT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.Undo(cell), 0);
}

TEST(UndoTable, ClearHistoryDestroysKeptRows) {
  int before = g_liveRows;
  {
    CountedTable table;
    for (int i = 0; i < 5; ++i) table.SetCell(i, 0, std::to_string(i + 1));
    table.SaveUndo(1, 2, 3);
    table.DeleteRows(1, 2, 0);
    table.ClearHistory();
    EXPECT_EQ(g_liveRows, before + 3);
    CellPos cell;
    EXPECT_EQ(table.Undo(cell), 0);
  }
  EXPECT_EQ(g_liveRows, before);
}

// Random edits against a list of snapshots: every state is reached again by
// undo and redo, and no row outlives the table.
TEST(UndoTable, RandomEditsMatchSnapshots) {
  const int liveBefore = g_liveRows;
  std::mt19937 random(12345);
  {
    CountedTable table;
    std::vector<std::vector<std::string>> states{Snapshot(table)};
    size_t current = 0;
    for (int step = 0; step < 2000; ++step) {
      const int rows = table.GetRowCount();
      const int action = random() % 6;
      CellPos cell;
      if (action == 0 && current > 0) {
        ASSERT_EQ(table.Undo(cell), 1);
        --current;
      } else if (action == 1 && current + 1 < states.size()) {
        ASSERT_EQ(table.Redo(cell), 1);
        ++current;
      } else if (action == 2 && rows > 0) {
        const int start = random() % rows;
        const int count = 1 + random() % std::min(3, rows - start);
        table.SaveUndo(start, count, 3);
        table.DeleteRows(start, count, 0);
        states.resize(current + 1);
        states.push_back(Snapshot(table));
        ++current;
      } else if (action == 3 && rows > 0) {
        const int start = random() % rows;
        const int count = 1 + random() % 3;
        table.SaveUndo(start, count, 2);
        table.InsertRows(start, count);
        states.resize(current + 1);
        states.push_back(Snapshot(table));
        ++current;
      } else {
        const int start = random() % (rows + 2);
        const int count = 1 + random() % 3;
        table.SaveUndo(start, count, 1);
        for (int r = start; r < start + count; ++r)
          table.SetCell(r, 0, random() % 4 == 0 ? "0" : std::to_string(random() % 1000));
        states.resize(current + 1);
        states.push_back(Snapshot(table));
        ++current;
      }
      // Cells beyond the rows grow the table; compare only the rows the snapshot has.
      auto now = Snapshot(table);
      auto expected = states[current];
      while (now.size() > expected.size() && now.back().empty()) now.pop_back();
      while (expected.size() > now.size() && expected.back().empty()) expected.pop_back();
      ASSERT_EQ(now, expected) << "step " << step;
    }
  }
  EXPECT_EQ(g_liveRows, liveBefore);
}

// A table that filled up after a deletion cannot take the deleted rows back:
// the undo is refused as a whole with a message, and nothing changes.
TEST(UndoTable, UndoOfADeletionIntoAFullTableIsRefused) {
  const int liveBefore = g_liveRows;
  vorn::ScriptedPrompts prompts;
  vorn::SetCurrentPrompts(&prompts);
  {
    CountedTable table;
    for (int i = 0; i < CDataTable::kMaxRows; ++i) table.AddRow(new CountedNode());
    for (int i = 0; i < 3; ++i) table.SetCell(i, 0, std::to_string(i + 1));
    table.SaveUndo(0, 3, 3);
    table.DeleteRows(0, 3, 0);
    // Rows added after the deletion, outside the history, fill the table again.
    for (int i = 0; i < 3; ++i) table.AddRow(new CountedNode());
    Modify(table, CDataTable::kMaxRows - 1, "7");
    CellPos cell;
    ASSERT_EQ(table.Undo(cell), 1);  // the edit of the last row
    const auto before = Snapshot(table);
    EXPECT_EQ(table.Undo(cell), 0);
    EXPECT_EQ(Snapshot(table), before);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_NE(prompts.shown[0].find("65536"), std::string::npos);
    EXPECT_TRUE(table.History().CanUndo());  // still there, for when room is made
    table.DeleteRows(CDataTable::kMaxRows - 1, 1, 1);
    table.DeleteRows(CDataTable::kMaxRows - 3, 2, 1);
    ASSERT_EQ(table.Undo(cell), 1);
    EXPECT_EQ(table.GetRow(0)->GetFieldValue(0), "1");
    EXPECT_EQ(table.GetRow(2)->GetFieldValue(0), "3");
  }
  vorn::SetCurrentPrompts(nullptr);
  EXPECT_EQ(g_liveRows, liveBefore);
}

// An undo or a redo that runs short of memory while it copies rows changes
// nothing: neither the rows nor the steps in force, and no row is lost or
// left behind.
TEST(UndoTable, AnUndoOrRedoThatRunsShortOfMemoryChangesNothing) {
  const int liveBefore = g_liveRows;
  {
    CountedTable table;
    for (int i = 0; i < 8; ++i) table.SetCell(i, -1, "the comment of row " + std::to_string(i + 1) + ", kept whole");
    const auto before = Snapshot(table);
    table.SaveUndo(2, 4, 1);
    for (int i = 2; i < 6; ++i) table.SetCell(i, -1, "the new comment of row " + std::to_string(i + 1));
    const auto after = Snapshot(table);
    CellPos cell;
    struct Case {
      const char* what;
      int (CDataTable::*apply)(CellPos&, int);
      const std::vector<std::string>& stays;
      const std::vector<std::string>& becomes;
    } cases[] = {{"undo", &CDataTable::Undo, after, before}, {"redo", &CDataTable::Redo, before, after}};
    for (const Case& c : cases) {
      const bool couldUndo = table.CanUndo();
      const int live = g_liveRows;
      const int stopped = test_support::RunWithEachAllocationFailing([&] { (table.*c.apply)(cell, 0); }, [&] {
        EXPECT_EQ(Snapshot(table), c.stays) << c.what;
        EXPECT_EQ(table.CanUndo(), couldUndo) << c.what;
        EXPECT_EQ(table.CanRedo(), !couldUndo) << c.what;
        EXPECT_EQ(g_liveRows, live) << c.what;
      });
      EXPECT_GT(stopped, 1) << c.what;
      EXPECT_EQ(Snapshot(table), c.becomes) << c.what;
    }
  }
  EXPECT_EQ(g_liveRows, liveBefore);
}

// A change that an exception stops, wherever it stops, leaves the table as it
// was: the rows it wrote, opened or removed (each row the same object as
// before, so that an anchor or a window holding it sees it as it was), the
// slots it added after the last row, and the history, whose earlier step
// still undoes.
TEST(UndoTable, ARecordedChangeThatFailsLeavesTheTableAsItWas) {
  const int liveBefore = g_liveRows;
  auto stop = [] { throw std::runtime_error("stopped"); };
  struct Case {
    const char* what;
    std::function<void(CDataTable&)> change;
    int emptied = -1;  // a row the change emptied, and so destroyed: its copy comes back
  } cases[] = {
      {"stopped before its step", [&](CDataTable&) { stop(); }},
      {"cells written, past the last row too",
       [&](CDataTable& t) {
         t.SaveUndo(6, 4, 1);
         t.SetCell(6, 0, "60");
         t.SetCell(7, 0, "0");
         t.SetCell(9, 0, "90");
         stop();
       },
       7},
      {"rows opened",
       [&](CDataTable& t) {
         t.SaveUndo(2, 3, 2);
         t.InsertRows(2, 3);
         stop();
       }},
      {"rows not yet opened",
       [&](CDataTable& t) {
         t.SaveUndo(2, 3, 2);
         stop();
       }},
      {"rows removed",
       [&](CDataTable& t) {
         t.SaveUndo(2, 3, 3);
         t.DeleteRows(2, 3, 0);
         stop();
       }},
      {"rows taken out of their slots, not yet removed",
       [&](CDataTable& t) {
         t.SaveUndo(2, 3, 3);
         for (int i = 2; i < 5; ++i) t.SetRow(i, nullptr);
         stop();
       }},
  };
  for (const Case& c : cases) {
    CountedTable table;
    for (int i = 0; i < 8; ++i) table.SetCell(i, 0, std::to_string(i + 1));
    const auto original = Snapshot(table);
    Modify(table, 0, "10");
    const auto before = Snapshot(table);
    std::vector<CMxRecord*> held;
    for (int i = 0; i < table.GetRowCount(); ++i) held.push_back(table.GetRow(i));
    const int live = g_liveRows;
    EXPECT_THROW(RunRecordedChange(table, [&] { c.change(table); }), std::runtime_error) << c.what;
    EXPECT_EQ(Snapshot(table), before) << c.what;
    for (int i = 0; i < static_cast<int>(held.size()); ++i) {
      if (i == c.emptied) continue;
      ASSERT_EQ(table.GetRow(i), held[i]) << c.what << ": row " << i;
      EXPECT_EQ(held[i]->GetFieldValue(0), before[i].substr(0, before[i].find('|'))) << c.what << ": row " << i;
    }
    EXPECT_EQ(g_liveRows, live) << c.what;
    CellPos cell;
    EXPECT_EQ(table.Undo(cell), 1) << c.what;
    EXPECT_EQ(Snapshot(table), original) << c.what;
    EXPECT_FALSE(table.CanUndo()) << c.what;
  }
  EXPECT_EQ(g_liveRows, liveBefore);
}

// A cell written into an empty slot of a page not yet made takes a new row;
// when there is no memory for the page, that row goes too.
TEST(UndoTable, ACellThatRunsShortOfMemoryLeavesNoRowBehind) {
  const int liveBefore = g_liveRows;
  {
    CountedTable table;
    table.SetCell(0, 0, "1");
    const int stopped = test_support::RunWithEachAllocationFailing([&] { table.SetCell(300, 0, "5"); }, [&] {
      EXPECT_EQ(table.GetRow(300), nullptr);
      EXPECT_EQ(g_liveRows, liveBefore + 1);
    });
    EXPECT_GE(stopped, 1);
    EXPECT_EQ(table.GetRow(300)->GetFieldValue(0), "5");
  }
  EXPECT_EQ(g_liveRows, liveBefore);
}

namespace {

// What a stopped command must leave as it was: the rows (the same objects),
// the steps of both lists (the same objects) and where each anchor stands.
struct TableState {
  std::vector<CMxRecord*> rows;
  std::vector<std::string> texts;
  int undoPosition, redoPosition;
  const CUndoStep* nextUndo;
  const CUndoStep* nextRedo;
  std::vector<int> anchors;

  TableState(const CountedTable& table, const std::vector<CRowAnchor>& held)
      : texts(Snapshot(table)),
        undoPosition(table.History().UndoPosition()),
        redoPosition(table.History().RedoPosition()),
        nextUndo(table.History().NextUndo()),
        nextRedo(table.History().NextRedo()) {
    for (int i = 0; i < table.GetRowCount(); ++i) rows.push_back(table.GetRow(i));
    for (const CRowAnchor& anchor : held) anchors.push_back(anchor.Index());
  }
  bool operator==(const TableState&) const = default;
};

}  // namespace

// Every change a grid command makes to its table, in the command's own
// order (its step first, then the rows), stopped by a lack of memory at each
// allocation in turn: nothing is left changed, not the redo list the user may
// still want, nor the anchors of rows a deletion gave back. Rows run over
// two pages, so that inserting and removing move rows between pages.
TEST(UndoTable, AGridCommandStoppedByALackOfMemoryLeavesEverythingAsItWas) {
  const int liveBefore = g_liveRows;
  const auto write = [](CDataTable& t, int first, int count, const std::string& text) {
    t.SaveUndo(first, count, CUndoStep::modified);
    for (int r = first; r < first + count; ++r) t.SetCell(r, 0, text + std::to_string(r));
  };
  const auto insert = [](CDataTable& t, int first, int count) {
    t.SaveUndo(first, count, CUndoStep::inserted);
    t.InsertRows(first, count);
  };
  const auto remove = [](CDataTable& t, int first, int count) {
    t.SaveUndo(first, count, CUndoStep::deleted);
    t.DeleteRows(first, count, 0);
  };
  const struct {
    const char* what;
    std::function<void(CDataTable&)> command;
  } commands[] = {
      {"paste over rows", [&](CDataTable& t) { write(t, 100, 5, "7"); }},
      {"paste past the last row", [&](CDataTable& t) { write(t, 298, 20, "8"); }},
      {"text or series over rows", [&](CDataTable& t) { write(t, 250, 10, "9"); }},
      {"series adding rows on a new page", [&](CDataTable& t) { write(t, 300, 300, "6"); }},
      {"insert one row", [&](CDataTable& t) { insert(t, 100, 1); }},
      {"insert rows across a page", [&](CDataTable& t) { insert(t, 250, 12); }},
      {"delete one row", [&](CDataTable& t) { remove(t, 100, 1); }},
      {"delete rows across a page", [&](CDataTable& t) { remove(t, 250, 12); }},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.what);
    CountedTable table;
    for (int i = 0; i < 300; ++i) table.SetCell(i, 0, std::to_string(i + 1));
    Modify(table, 0, "10");
    Modify(table, 1, "20");
    CellPos cell;
    ASSERT_EQ(table.Undo(cell), 1);
    // Above, inside and below the rows the commands touch.
    std::vector<CRowAnchor> held(5);
    const int heldRows[] = {50, 100, 255, 299, 400};
    for (int i = 0; i < 5; ++i) table.HoldRow(held[i], heldRows[i]);
    const TableState before(table, held);
    const int live = g_liveRows;
    const int stopped = test_support::RunWithEachAllocationFailing(
        [&] { RunRecordedChange(table, [&] { c.command(table); }); },
        [&] {
          EXPECT_TRUE(TableState(table, held) == before);
          EXPECT_EQ(g_liveRows, live);
        });
    EXPECT_GE(stopped, 1);
  }
  EXPECT_EQ(g_liveRows, liveBefore);
}

// A table loaded from a document that runs short of memory, wherever it
// does, leaves no row behind once it goes: the row being read included.
TEST(UndoTable, ALoadThatRunsShortOfMemoryLeavesNoRowBehind) {
  CountedTable source;
  for (int i = 0; i < 300; ++i) source.SetCell(i, 0, std::to_string(i + 1));
  vorn::CArchive out;
  source.Serialize(out);
  const std::string bytes = out.TakeBytes();
  const int live = g_liveRows;
  const int stopped = test_support::RunWithEachAllocationFailing(
      [&] {
        CountedTable loaded;
        vorn::CArchive in = vorn::CArchive::Over(bytes);
        loaded.Serialize(in);
      },
      [&] { EXPECT_EQ(g_liveRows, live); });
  EXPECT_GE(stopped, 2);
}
