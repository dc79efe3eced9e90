/*
 * Exercises the initial stress table: finding and deleting rows by load set and element, deleting
 * a whole load set, the stored block and undo. A row can stand for a range of elements, so
 * look-ups test whether the range covers the element and take the first row that does. Empty slots
 * are passed over by look-ups and kept by deletions.
 */
#include <gtest/gtest.h>

#include "tables/PrestressTable.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

// With end and increment left at 0 the row stands for the one element.
CMxPrestress* Prestress(int lset, int elem, int end = 0, int inc = 0) {
  auto* row = new CMxPrestress();
  row->m_nLset = lset;
  row->m_nElem = elem;
  row->m_nEnd = end;
  row->m_nInc = inc;
  return row;
}

}  // namespace

TEST(PrestressTable, IdentityAndPrintLayouts) {
  LayoutScope layout(1);
  CPrestressTable table;
  EXPECT_EQ(table.m_strKeyword, "/prestress");
  EXPECT_EQ(table.m_strTag, "");
  EXPECT_EQ(table.GetColumnTitle(2), "PSTRE");
  EXPECT_EQ(table.GetColumnWidth(0), 8);
  EXPECT_EQ(table.ColumnLayout(1), 8 + 8 + 10 + 8 + 8);
  EXPECT_EQ(table.GetPrintColumnCount(), 5);
  // The first three columns, 8 + 8 + 10.
  EXPECT_EQ(table.ColumnLayout(0), 26);
  EXPECT_EQ(table.GetPrintColumnCount(), 3);
}

TEST(PrestressTable, FindAndDeleteByElement) {
  CPrestressTable table;
  table.AddRow(Prestress(1, 3));
  table.AddRow(nullptr);
  table.AddRow(Prestress(1, 10, 20, 5));
  table.AddRow(Prestress(1, 15));
  table.AddRow(Prestress(2, 10, 0, -5));
  EXPECT_EQ(table.FindByElement(1, 15), table.At(2));  // the first of two rows that cover it
  // The range 10 to 20 in steps of 5 holds 10, 15 and 20, so 12 lies within its bounds but is not
  // part of it.
  EXPECT_EQ(table.FindByElement(1, 12), nullptr);
  // End 0 with increment -5 is a falling range, 10, 5, 0, and not a single element; 3 is off its
  // steps.
  EXPECT_EQ(table.FindByElement(2, 0), table.At(4));
  EXPECT_EQ(table.FindByElement(2, 3), nullptr);

  // Edits through the table are seen by the next look-up.
  table.SetCell(1, 0, "1");
  table.SetCell(1, 1, "12");
  EXPECT_EQ(table.FindByElement(1, 12), table.At(1));

  // Element 20 is covered by the range row, which is deleted whole. Element 15 is then found in
  // the row that stood behind it.
  EXPECT_EQ(table.DeleteByElement(1, 20), 1);
  ASSERT_EQ(table.GetRowCount(), 4);
  EXPECT_EQ(table.FindByElement(1, 15)->m_nElem, 15);
  EXPECT_EQ(table.DeleteByElement(1, 99), 0);

  CPrestressTable single;
  single.AddRow(Prestress(1, 3));
  // The row is deleted although the result is 0, as no rows remain. A caller cannot take 0 to mean
  // that nothing changed.
  EXPECT_EQ(single.DeleteByElement(1, 3), 0);
  EXPECT_EQ(single.GetRowCount(), 0);
}

TEST(PrestressTable, DeleteLoadCase) {
  CPrestressTable table;
  table.AddRow(Prestress(1, 3));
  table.AddRow(nullptr);
  table.AddRow(Prestress(1, 4));
  table.AddRow(Prestress(2, 5));
  table.AddRow(Prestress(1, 6));
  EXPECT_EQ(table.DeleteLoadCase(1), 3);
  ASSERT_EQ(table.GetRowCount(), 2);
  // The empty slot belongs to no load set and stays, so the row of set 2 moves up to index 1.
  EXPECT_EQ(table.GetRow(0), nullptr);
  EXPECT_EQ(table.At(1)->m_nElem, 5);
  EXPECT_EQ(table.FindByElement(1, 3), nullptr);
  EXPECT_EQ(table.FindByElement(2, 5), table.At(1));

  CPrestressTable onlyOne;
  onlyOne.AddRow(Prestress(1, 3));
  onlyOne.AddRow(Prestress(1, 4));
  EXPECT_EQ(onlyOne.DeleteLoadCase(1), 1);  // no rows remained after the second deletion
  EXPECT_EQ(onlyOne.GetRowCount(), 0);
  EXPECT_EQ(onlyOne.DeleteLoadCase(1), 0);
}

TEST(PrestressTable, DocumentBlockAndHistory) {
  CPrestressTable table;
  CMxPrestress* row = Prestress(1, 10);
  row->m_nKind = -1;
  row->AddStress(2, 2.5);
  table.AddRow(row);
  vorn::CArchive stored;
  table.Serialize(stored);
  // Comparing byte for byte fixes the order and size of the stored fields; changing either in
  // Serialize would make this fail.
  EXPECT_EQ(stored.Bytes(), Hex("01000000 01000000 00000000 00000000 01000000 0A000000"
                                "FFFFFFFF 0000000000000440 02000000 00000000 00000000 0000000000000000"));

  // The state is saved before the edits. Undo has to bring back the list of stresses as well as
  // the plain fields.
  table.SaveUndo(0, 1, CUndoStep::modified);
  table.At(0)->ClearStresses();
  table.SetCell(0, 2, "3.0");
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  ASSERT_EQ(table.At(0)->GetStressCount(), 1);
  EXPECT_EQ(table.At(0)->Entries()[0].m_dStress, 2.5);
  EXPECT_EQ(table.At(0)->m_dPstre, 0.0);
  // The number asked for is the load set, 1, not the element, 10.
  EXPECT_EQ(TableHasNumber(table, 1), 1);
}
