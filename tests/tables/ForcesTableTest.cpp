/*
 * Checks the table of nodal loads, which also serves for displacements: its text section, its
 * binary blocks, the count of loads on a node, undo and the merge import. A row covers one node or
 * a range from node to End by Inc. For the import, the tests fill the global g_NodeImportMap with
 * merged nodes and call ImportRenumber with the index of the first imported row, which takes those
 * nodes out of the ranges behind it. The map outlives a table, so these tests hold an ImportMaps
 * object.
 */
#include <gtest/gtest.h>

#include "tables/ForcesTable.h"
#include "tables/NodesTable.h"
#include "support/CardTestSupport.h"
#include "support/MergeFixture.h"
#include "support/TestBytes.h"

namespace {

// m_nExtra keeps the 1 a new row starts with. Tests that follow this field set it to 0 to tell a
// carried value from a fresh one.
CMxForce* Force(int load, int node, int end, int inc, int dir, double value) {
  auto* row = new CMxForce();
  row->m_nLoad = load;
  row->m_nNode = node;
  row->m_nEnd = end;
  row->m_nInc = inc;
  row->m_nDir = dir;
  row->m_dValue = value;
  return row;
}

CMxForce* Comment(const char* text) {
  auto* row = new CMxForce();
  row->SetComment(text);
  return row;
}

// Empties the global map on entry and on exit. The destructor also runs when an ASSERT leaves the
// test early, so no merged node reaches the next test.
struct ImportMaps {
  ImportMaps() { g_NodeImportMap.Clear(); }
  ~ImportMaps() { g_NodeImportMap.Clear(); }
};

}  // namespace

TEST(ForcesTable, IdentityAndDisplacementMode) {
  CForcesTable loads;
  EXPECT_EQ(loads.m_strKeyword, "/forces");
  EXPECT_EQ(loads.m_strTag, "\"NLOAD\"");
  EXPECT_EQ(loads.GetColumnTitle(3), "荷重値");
  EXPECT_EQ(loads.GetColumnWidth(2), 8);
  CForcesTable displacements;
  // The mode changes the keyword, the title of the value column and the column widths, but the tag
  // stays the same.
  displacements.SetDisplacementMode();
  EXPECT_EQ(displacements.m_strKeyword, "/endisp");
  EXPECT_EQ(displacements.m_strTag, "\"NLOAD\"");
  EXPECT_EQ(displacements.GetColumnCount(), 4);
  EXPECT_EQ(displacements.GetColumnTitle(3), "変位値");
  EXPECT_EQ(displacements.GetColumnWidth(2), 5);

  EXPECT_EQ(loads.ColumnLayout(1), 10 + 10 + 8 + 10 + 10 + 10);
  EXPECT_EQ(loads.GetPrintColumnCount(), 6);
  EXPECT_EQ(loads.ColumnLayout(0), 38);
  EXPECT_EQ(loads.GetPrintColumnCount(), 4);
}

TEST(ForcesTable, SectionReadAndWritten) {
  // The card has five fields of 5 characters and a value of 10. The value -10.500000 fills its
  // field and touches the 3 before it, so fields are told apart by position and not by blanks.
  LayoutScope layout(0);
  CForcesTable table;
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(
      "    1   12   20    2    3-10.500000\n\n$note\n    2    5    0    0    1  1.000000\n/pload\n");
  std::string line;
  EXPECT_EQ(table.ReadText(in, line), 1);
  EXPECT_EQ(line, "/pload");
  ASSERT_EQ(table.GetRowCount(), 3);  // the blank line adds no row
  EXPECT_EQ(table.At(1)->GetComment(), "note");
  EXPECT_EQ(table.At(2)->m_nNode, 5);

  // An empty row is written as nothing, as an empty slot is.
  table.InsertRows(1, 1);
  table.SetRow(1, new CMxForce());
  vorn::CTextArchive out;
  EXPECT_EQ(table.WriteText(out), 3);
  EXPECT_EQ(out.Text(), "/forces\n    1   12   20    2    3-10.500000\n"
                        "$note\n    2    5    0    0    1  1.000000\n");
}

TEST(ForcesTable, ExtensionBlockBytes) {
  CForcesTable table;
  table.AddRow(Force(1, 12, 0, 0, 3, 1.0));
  table.AddRow(nullptr);
  table.AddRow(Force(2, 7, 0, 0, 1, 1.0));
  table.At(0)->m_nExtra = 0;
  vorn::CArchive stored;
  table.SerializeExt(stored);
  // After the head each slot has a flag and, if it holds a row, the node, the load and m_nExtra.
  // The node comes first, although Force takes the load first.
  const std::string bytes = Hex(
      "C9000000 03000000"
      "01000000 0C000000 01000000 00000000"
      "00000000"
      "01000000 07000000 02000000 01000000");
  EXPECT_EQ(stored.Bytes(), bytes);

  // Loading puts the integers back into the rows of the same slots; a flagged
  // slot without a row drops its integers.
  CForcesTable loaded;
  loaded.AddRow(Force(1, 12, 0, 0, 3, 1.0));
  loaded.AddRow(Force(0, 99, 0, 0, 3, 1.0));
  // The first 24 bytes end with the row of slot 0. The four bytes of the empty slot 1 are replaced
  // by a flagged one with 5, 6 and 7, and slot 2 stays flagged although the table has only two
  // rows.
  vorn::CArchive in(bytes.substr(0, 24) + Hex("01000000 05000000 06000000 07000000") + bytes.substr(28));
  loaded.SerializeExt(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(loaded.At(0)->m_nExtra, 0);
  EXPECT_EQ(loaded.At(1)->m_nNode, 5);
  EXPECT_EQ(loaded.At(1)->m_nLoad, 6);
  EXPECT_EQ(loaded.At(1)->m_nExtra, 7);
  EXPECT_EQ(loaded.GetRowCount(), 2);

  // Twenty bytes end just before m_nExtra of the first row.
  vorn::CArchive truncated(bytes.substr(0, 20));
  EXPECT_THROW(loaded.SerializeExt(truncated), vorn::ArchiveError);
}

TEST(ForcesTable, AuxiliaryFilePartBytes) {
  CForcesTable table;
  table.AddRow(Comment("c"));
  table.AddRow(new CMxForce());
  table.AddRow(nullptr);
  table.AddRow(Force(1, 12, 20, 2, 3, 1.0));
  table.AddRow(Force(2, 7, 0, 0, 1, 1.0));
  table.At(4)->m_nExtra = 0;
  vorn::CArchive ar;
  table.Serialize4H(ar);
  // Only the two data rows are counted. Each gives its node, load and m_nExtra without a flag, so
  // the range 12 to 20 is stored by its first node alone.
  EXPECT_EQ(ar.Bytes(), Hex("02000000 0C000000 01000000 01000000 07000000 02000000 00000000"));
}

TEST(ForcesTable, DocumentBlockRoundTrip) {
  CForcesTable table;
  table.AddRow(Force(1, 12, 20, 2, 3, 2.5));
  table.AddRow(nullptr);
  vorn::CArchive stored;
  table.Serialize(stored);
  EXPECT_EQ(stored.Bytes(), Hex("02000000 01000000 00000000 00000000 01000000 0C000000 03000000"
                                "0000000000000440 14000000 02000000 00000000"));
  CForcesTable loaded;
  vorn::CArchive in(stored.Bytes());
  loaded.Serialize(in);
  ASSERT_EQ(loaded.GetRowCount(), 2);
  EXPECT_EQ(loaded.At(0)->m_nEnd, 20);
  EXPECT_EQ(loaded.At(1), nullptr);
}

TEST(ForcesTable, CountMatchingAndTableHasNumberAskTheDataRows) {
  CForcesTable table;
  table.AddRow(Force(1, 10, 20, 2, 3, 1.0));
  table.AddRow(Force(1, 14, 0, 0, 3, 1.0));
  table.AddRow(Force(1, 1, 2000000001, 1, 3, 1.0));  // a long range, tested arithmetically
  table.AddRow(Force(1, 14, 0, 0, 2, 1.0));
  table.AddRow(Force(-7, 10, 0, 2, 3, 1.0));           // End 0 with Inc: covers nothing
  table.AddRow(nullptr);
  table.AddRow(Force(5, 14, 0, 0, 3, 1.0));
  table.AddRow(Force(6, 14, 0, 0, 3, 1.0));
  table.At(7)->SetComment("off");  // keeps load 6 at node 14, writes only "$off"
  // At node 14 the range 10 to 20 by 2, the single row and the long range all count. Node 15 is
  // off the step of 2, which leaves the long range. Load -7 covers no node, yet TableHasNumber
  // still finds it, since that asks for the load number alone.
  EXPECT_EQ(table.CountMatching(14, 1, 3), 3);
  EXPECT_EQ(table.CountMatching(15, 1, 3), 1);
  EXPECT_EQ(table.CountMatching(14, 1, 2), 1);
  EXPECT_EQ(table.CountMatching(10, -7, 3), 0);
  EXPECT_EQ(table.CountMatching(14, 5, 3), 1);  // past the empty slot
  EXPECT_EQ(table.CountMatching(14, 6, 3), 0);
  EXPECT_EQ(TableHasNumber(table, 1), 1);
  EXPECT_EQ(TableHasNumber(table, -7), 1);
  EXPECT_EQ(TableHasNumber(table, 5), 1);
  EXPECT_EQ(TableHasNumber(table, 6), 0);

  // The index follows edits of the table.
  table.SetCell(5, 0, "5");
  // Load, node and direction go into the slot that was empty, and only with all three does the row
  // match.
  table.SetCell(5, 1, "14");
  table.SetCell(5, 2, "3");
  EXPECT_EQ(table.CountMatching(14, 5, 3), 2);
  table.SetCell(5, -1, "5x");
  EXPECT_EQ(table.CountMatching(14, 5, 3), 1);

  // An empty slot at the very start must not end the search either.
  CForcesTable gapFirst;
  gapFirst.AddRow(nullptr);
  gapFirst.AddRow(Force(1, 14, 0, 0, 3, 1.0));
  EXPECT_EQ(gapFirst.CountMatching(14, 1, 3), 1);
  EXPECT_EQ(TableHasNumber(gapFirst, 1), 1);
}

TEST(ForcesTable, ImportRenumberDropsMergedNodes) {
  ImportMaps maps;
  CForcesTable table;
  table.AddRow(Force(1, 7, 0, 0, 1, 9.0));  // existing row: never changed
  table.AddRow(Force(2, 5, 9, 2, 3, -1.5));
  table.At(1)->m_nExtra = 0;
  table.AddRow(nullptr);
  table.AddRow(Comment("imported"));
  table.AddRow(new CMxForce());
  table.AddRow(Force(3, 30, 20, -5, 2, 4.0));
  // Row 1 covers 5, 7 and 9 and loses 7; the last row covers 30, 25 and 20 and loses 25. Each
  // leaves two single nodes. A load on a merged node is dropped, not moved to the existing node.
  SetMergedNodes({{7, 1}, {25, 2}, {100, 3}});
  EXPECT_EQ(table.ImportRenumber(1), 0);

  struct Expected {
    int load, node, end, inc, dir;
    double value;
    const char* comment;
  };
  const Expected expected[] = {{1, 7, 0, 0, 1, 9.0, ""},  {2, 5, 0, 0, 3, -1.5, ""}, {2, 9, 0, 0, 3, -1.5, ""},
                               {0, 0, 0, 0, 0, 0, "imported"}, {3, 30, 0, 0, 2, 4.0, ""}, {3, 20, 0, 0, 2, 4.0, ""}};
  ASSERT_EQ(table.GetRowCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const CMxForce& row = *table.At(i);
    const Expected& e = expected[i];
    EXPECT_EQ(row.m_nLoad, e.load) << i;
    EXPECT_EQ(row.m_nNode, e.node) << i;
    EXPECT_EQ(row.m_nEnd, e.end) << i;
    EXPECT_EQ(row.m_nInc, e.inc) << i;
    EXPECT_EQ(row.m_nDir, e.dir) << i;
    EXPECT_EQ(row.m_dValue, e.value) << i;
    EXPECT_EQ(row.GetComment(), e.comment) << i;
    // The rebuilt rows start with m_nExtra 1 again; the 0 set on the imported row is not carried
    // over.
    EXPECT_EQ(row.m_nExtra, 1) << i;
  }
}

TEST(ForcesTable, ImportRenumberKeepsWholeRuns) {
  ImportMaps maps;
  CForcesTable table;
  table.AddRow(Force(2, 5, 9, 2, 3, -1.5));
  table.AddRow(Force(2, 1, 2000000001, 1, 3, -1.5));
  // Node 4 is not in 5, 7, 9, so that row stays a series. The long range loses 4 and 1000 and
  // falls into three runs, which makes four rows.
  SetMergedNodes({{4, 1}, {1000, 2}});
  table.ImportRenumber(0);
  ASSERT_EQ(table.GetRowCount(), 4);
  EXPECT_EQ(table.At(0)->m_nNode, 5);
  EXPECT_EQ(table.At(0)->m_nEnd, 9);
  EXPECT_EQ(table.At(0)->m_nInc, 2);
  const int runs[][3] = {{1, 3, 1}, {5, 999, 1}, {1001, 2000000001, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table.At(1 + i)->m_nNode, runs[i][0]);
    EXPECT_EQ(table.At(1 + i)->m_nEnd, runs[i][1]);
    EXPECT_EQ(table.At(1 + i)->m_nInc, runs[i][2]);
  }
}

TEST(ForcesTable, GridEditsJoinTheHistory) {
  CForcesTable table;
  table.SetCell(0, 0, "1");
  table.SetCell(0, 1, "12");
  // Undo has to bring back this 0 too, which shows that the history keeps more than the grid's
  // cells.
  table.At(0)->m_nExtra = 0;
  table.SaveUndo(0, 1, CUndoStep::modified);
  table.SetCell(0, 3, "2.5");
  CellPos cell;
  EXPECT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.At(0)->m_dValue, 0.0);
  EXPECT_EQ(table.At(0)->m_nExtra, 0);
  EXPECT_EQ(table.Redo(cell), 1);
  EXPECT_EQ(table.At(0)->m_dValue, 2.5);
}
