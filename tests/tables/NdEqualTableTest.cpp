/*
 * Checks the table of master and slave node constraints: its columns and widths, the text section
 * read and written back, and what a merge import does to imported rows. The merge test depends on
 * its fixture, which fills the node map before ImportRenumber reads it.
 */
#include <gtest/gtest.h>

#include "support/MergeFixture.h"
#include "tables/NdEqualTable.h"
#include "support/CardTestSupport.h"

namespace {

CMxNdEqual* NdEqual(int master, int end, int inc, int slave, int flags) {
  auto* row = new CMxNdEqual();
  row->m_nMaster = master;
  row->m_nEnd = end;
  row->m_nInc = inc;
  row->m_nSlave = slave;
  row->m_nFlags = flags;
  return row;
}

}  // namespace

TEST(NdEqualTable, ColumnsAndSection) {
  CNdEqualTable table;
  EXPECT_EQ(table.GetColumnCount(), 8);
  EXPECT_EQ(table.GetColumnTitle(7), "従節点番号");
  for (int full : {0, 1}) {
    EXPECT_EQ(table.ColumnLayout(full), 52);
    EXPECT_EQ(table.GetPrintColumnCount(), 5);
    EXPECT_EQ(table.GetPrintColumnWidth(4), 12);
  }

  LayoutScope layout(0);
  vorn::CTextArchive in = vorn::CTextArchive::ForReading("   10   20    5  100  126\n$c\n");
  std::string line;
  EXPECT_EQ(table.ReadText(in, line), 0);
  vorn::CTextArchive out;
  table.WriteText(out);
  EXPECT_EQ(out.Text(), "/ndequal\n   10   20    5  100  126\n$c\n");
  EXPECT_EQ(table.GetCount(), 2);
}

using NdEqualMerge = MergeFixture;

TEST_F(NdEqualMerge, DropsConstraintsOfMergedMasterNodes) {
  CNdEqualTable table;
  table.AddRow(NdEqual(2, 0, 0, 3, 0x01));
  table.AddRow(NdEqual(5, 9, 2, 50, 0x23));
  table.AddRow(NdEqual(20, 0, 0, 7, 0x01));  // the slave node is taken over as imported
  EXPECT_EQ(table.ImportRenumber(1), 0);
  ASSERT_EQ(table.GetRowCount(), 4);
  // Row 0 lies before the first imported row and stays. The imported masters 5, 7, 9 lose the
  // merged 7, which leaves 5 and 9 as single rows, each with the slave and flags of the source
  // row.
  const int masters[] = {2, 5, 9, 20};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table.At(i)->m_nMaster, masters[i]);
    EXPECT_EQ(table.At(i)->m_nEnd, 0);
    EXPECT_EQ(table.At(i)->m_nInc, 0);
  }
  EXPECT_EQ(table.At(2)->m_nSlave, 50);
  EXPECT_EQ(table.At(2)->m_nFlags, 0x23);
  EXPECT_EQ(table.At(3)->m_nSlave, 7);
}
