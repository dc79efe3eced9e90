/*
 * Checks the table of loads on elements: its titles and widths, printing by row and by item, undo
 * of a cell, the removal of loads on duplicate elements during an import, and the search for a
 * load number. The import test fills the global element map before ImportRenumber reads it, so
 * that map has to be empty at the start and the end.
 */
#include <gtest/gtest.h>

#include "tables/ElementImportMap.h"
#include "tables/PLoadTable.h"
#include "support/MergeFixture.h"

namespace {

CMxPLoad* PLoad(int load, int elem, int end, int inc, double qi, double qj, double ai, double aj) {
  auto* row = new CMxPLoad();
  row->m_nLoad = load;
  row->m_nElem = elem;
  row->m_nEnd = end;
  row->m_nInc = inc;
  row->m_nDir = 3;
  row->m_dLoadI = qi;
  row->m_dLoadJ = qj;
  row->m_dPosI = ai;
  row->m_dPosJ = aj;
  return row;
}

// Clears the map on entry and again in the destructor, which also runs when a failed ASSERT leaves
// the test early.
struct ImportMaps {
  ImportMaps() { g_ElementImportMap.Clear(); }
  ~ImportMaps() { g_ElementImportMap.Clear(); }
};

}  // namespace

TEST(PLoadTable, IdentityAndPrintLayouts) {
  CPLoadTable table;
  EXPECT_EQ(table.m_strKeyword, "/pload");
  EXPECT_EQ(table.m_strTag, "\"LOAD\"");
  EXPECT_EQ(table.GetColumnTitle(5), "i端側荷重作用位置");
  EXPECT_EQ(table.GetTotalWidth(), 79);

  table.AddRow(PLoad(1, 10, 14, 2, 1, 1, 0, 1));
  table.AddRow(PLoad(1, 20, 0, 0, 1, 1, 0, 1));
  EXPECT_EQ(table.ColumnLayout(1), 79 + 20);
  EXPECT_EQ(table.GetPrintColumnCount(), 9);
  EXPECT_EQ(table.GetPrintLineCount(), 2);
  EXPECT_EQ(table.ColumnLayout(0), 79);
  EXPECT_EQ(table.GetPrintColumnCount(), 7);
  ASSERT_EQ(table.GetPrintLineCount(), 4);
  // Each generated row prints from its last item down: 10 to 14 by 2 gives 14, 12, 10, and then
  // comes the single element 20.
  const char* elements[] = {"14", "12", "10", "20"};
  for (int line = 0; line < 4; ++line) {
    int item = -1;
    CMxRecord* row = table.GetPrintLine(line, item);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetFieldText(1, item), elements[line]) << line;
  }
}

TEST(PLoadTable, UndoBringsBackAPosition) {
  CPLoadTable table;
  table.SetCell(0, 1, "10");
  table.SetCell(0, 3, "2.0");
  // The step is saved before the cell changes, since Undo brings back the state at this point.
  table.SaveUndo(0, 1, CUndoStep::modified);
  table.SetCell(0, 6, "0.4");
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.At(0)->m_dPosJ, 1.0);
  EXPECT_EQ(table.At(0)->m_dLoadI, 2.0);
}

TEST(PLoadTable, ImportRenumberDropsDuplicateElements) {
  ImportMaps maps;
  CPLoadTable table;
  table.AddRow(PLoad(1, 3, 0, 0, 1, 1, 0, 1));
  table.AddRow(PLoad(2, 1, 4, 1, -2.0, -3.0, 0.25, 0.5));
  auto* comment = new CMxPLoad();
  comment->SetComment("c");
  table.AddRow(comment);
  table.AddRow(PLoad(4, 10, 16, 3, 1.0, 1.0, 0, 1));
  // Element 3 is also in row 0, which lies before the first imported row and must keep it. Among
  // the imported rows, 1 to 4 loses 3 and 10 to 16 by 3 loses 13.
  SetDuplicateElements({13, 3});
  table.ImportRenumber(1);

  ASSERT_EQ(table.GetRowCount(), 6);
  EXPECT_EQ(table.At(0)->m_nElem, 3);  // existing rows stay
  // Elements 1 and 2 stay a run, and 4 becomes a single row. Both carry the loads and positions of
  // the source row unchanged.
  const int runs[][3] = {{1, 2, 1}, {4, 0, 0}};
  for (int i = 0; i < 2; ++i) {
    const CMxPLoad& row = *table.At(1 + i);
    EXPECT_EQ(row.m_nElem, runs[i][0]);
    EXPECT_EQ(row.m_nEnd, runs[i][1]);
    EXPECT_EQ(row.m_nInc, runs[i][2]);
    EXPECT_EQ(row.m_nLoad, 2);
    EXPECT_EQ(row.m_dLoadJ, -3.0);
    EXPECT_EQ(row.m_dPosI, 0.25);
    EXPECT_EQ(row.m_dPosJ, 0.5);
  }
  EXPECT_EQ(table.At(3)->GetComment(), "c");
  EXPECT_EQ(table.At(3)->m_dPosJ, 0.0);
  EXPECT_EQ(table.At(4)->m_nElem, 10);
  EXPECT_EQ(table.At(4)->m_nEnd, 0);
  EXPECT_EQ(table.At(5)->m_nElem, 16);

  // All elements kept: the row comes back whole.
  CPLoadTable whole;
  whole.AddRow(PLoad(2, 1, 4, 1, -2.0, -3.0, 0.25, 0.5));
  // The duplicates set above would otherwise still split this row.
  g_ElementImportMap.Clear();
  whole.ImportRenumber(0);
  ASSERT_EQ(whole.GetRowCount(), 1);
  EXPECT_EQ(whole.At(0)->m_nElem, 1);
  EXPECT_EQ(whole.At(0)->m_nEnd, 4);
  EXPECT_EQ(whole.At(0)->m_nInc, 1);
  EXPECT_EQ(whole.At(0)->m_dLoadI, -2.0);
}

TEST(PLoadTable, LoadNumberQuery) {
  CPLoadTable table;
  table.AddRow(PLoad(4, 1, 0, 0, 1, 1, 0, 1));
  table.AddRow(nullptr);
  table.AddRow(PLoad(5, 1, 0, 0, 1, 1, 0, 1));
  table.AddRow(PLoad(6, 1, 0, 0, 1, 1, 0, 1));
  table.At(3)->SetComment("off");
  EXPECT_EQ(TableHasNumber(table, 4), 1);
  EXPECT_EQ(TableHasNumber(table, 5), 1);  // past the empty slot
  EXPECT_EQ(TableHasNumber(table, 6), 0);  // a comment row writes no load
}
