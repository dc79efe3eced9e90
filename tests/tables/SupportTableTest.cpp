/*
 * Tests the support table's lookups, text forms, undo and import. A row may stand for a series of
 * nodes, from its first node to its end by its increment, and the tests follow such a series as it
 * is searched, expanded in tagged output and split when a merged node drops out. Lookups depend on
 * an index, so a row changed directly needs Touch before the next query, while table edits don't.
 */
#include <gtest/gtest.h>

#include "support/MergeFixture.h"
#include "tables/SupportTable.h"
#include "support/CardTestSupport.h"

namespace {

// End and increment default to 0, which makes a row for a single node.
CMxSupport* Support(int node, int restraint, int end = 0, int inc = 0) {
  auto* row = new CMxSupport();
  row->m_nNode = node;
  row->m_nRestraint = restraint;
  row->m_nEnd = end;
  row->m_nInc = inc;
  return row;
}

}  // namespace

TEST(SupportTable, Columns) {
  CSupportTable table;
  EXPECT_EQ(table.m_strKeyword, "/support");
  EXPECT_EQ(table.m_strTag, "\"FIX\"");
  EXPECT_EQ(table.GetColumnCount(), 7);
  EXPECT_EQ(table.GetColumnTitle(4), "RX回転拘束");
  EXPECT_EQ(table.ColumnLayout(0), 76);
  EXPECT_EQ(table.GetPrintColumnCount(), 7);
  EXPECT_EQ(table.ColumnLayout(1), 96);
  EXPECT_EQ(table.GetPrintColumnCount(), 9);
}

TEST(SupportTable, FindByNodeAndCountByNode) {
  CSupportTable table;
  table.SetRow(0, nullptr);
  // Covers 2, 5 and 8; the next step, 11, is past the end, so 8 is found and 9 isn't.
  table.AddRow(Support(2, 1, 10, 3));
  // Runs downward through 20, 15 and 10.
  table.AddRow(Support(20, 1, 10, -5));
  EXPECT_EQ(table.FindByNode(8), table.At(1));
  EXPECT_EQ(table.FindByNode(9), nullptr);
  EXPECT_EQ(table.FindByNode(15), table.At(2));  // either direction
  // The reference query passes over the empty slot.
  EXPECT_EQ(table.CountByNode(8), 1);

  table.SetRow(0, Support(8, 1));
  EXPECT_EQ(table.CountByNode(8), 2);
  table.At(0)->SetComment("off");  // the grid lookup finds a comment row, the reference query does not
  // The comment was set on the row itself, so the table has to be told that its index is out of
  // date.
  table.Touch();
  EXPECT_EQ(table.CountByNode(8), 1);
  EXPECT_EQ(table.FindByNode(8), table.At(0));
  table.At(0)->SetComment("");
  table.Touch();
  EXPECT_EQ(table.CountByNode(15), 0);  // a downward series covers nothing
  EXPECT_EQ(table.FindByNode(8), table.At(0));

  // An edit through the table needs no Touch: node 8 is left to the series row alone, and node 9
  // finds this row at once.
  table.SetCell(0, 0, "9");
  EXPECT_EQ(table.CountByNode(8), 1);
  EXPECT_EQ(table.FindByNode(9), table.At(0));
}

TEST(SupportTable, Sections) {
  LayoutScope layout(0);
  CSupportTable table;
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(
      "    1111000    5    2\n"
      "$pier\n"
      "\n"
      "    8111111\n"
      "/nodes\n");
  std::string line;
  EXPECT_EQ(table.ReadText(in, line), 1);
  EXPECT_EQ(line, "/nodes");
  ASSERT_EQ(table.GetRowCount(), 3);  // the blank line adds no row
  EXPECT_EQ(table.At(0)->m_nEnd, 5);
  EXPECT_EQ(table.At(1)->GetComment(), "pier");

  // An empty row is written as nothing, as an empty slot is.
  table.InsertRows(2, 1);
  table.SetRow(2, new CMxSupport());
  vorn::CTextArchive text;
  // Four slots are in the table, but the one without data is neither written nor counted, so the
  // result is 3.
  EXPECT_EQ(table.WriteText(text), 3);
  EXPECT_EQ(text.Text(),
            "/support\n"
            "    1111000        5    2\n"
            "$pier\n"
            "    8111111        0    0\n");
  vorn::CTextArchive tagged;
  // The tagged form has no series: 1 to 5 by 2 becomes lines for 1, 3 and 5. The comment and the
  // empty row leave no line.
  table.WriteTagged(tagged);
  EXPECT_EQ(tagged.Text(),
            "\"FIX\"\n"
            "         1,    111000\n"
            "         3,    111000\n"
            "         5,    111000\n"
            "         8,    111111\n");
}

TEST(SupportTable, UndoRestoresTheWholeRow) {
  CSupportTable table;
  table.AddRow(Support(4, 0x07, 10, 2));
  // One saved step covers both edits below, so a single Undo must restore the node, the restraint
  // and the series fields together.
  table.SaveUndo(0, 1, 1);
  table.SetCell(0, 1, "0");
  table.SetCell(0, 0, "$gone");
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  CMxSupport* row = table.At(0);
  EXPECT_EQ(row->m_nNode, 4);
  EXPECT_EQ(row->m_nRestraint, 0x07);
  EXPECT_EQ(row->m_nEnd, 10);
  EXPECT_EQ(row->m_nInc, 2);
  EXPECT_FALSE(row->IsComment());
}

using SupportMerge = MergeFixture;

TEST_F(SupportMerge, DropsRestraintsOfMergedNodes) {
  CSupportTable table;
  table.AddRow(Support(2, 0x3F));
  auto* comment = new CMxSupport();
  comment->SetComment("imp");
  table.AddRow(comment);
  table.AddRow(Support(5, 0x07, 9, 2));
  table.AddRow(nullptr);
  table.AddRow(new CMxSupport());
  table.AddRow(Support(10, 0x01));
  table.AddRow(Support(11, 0x02, 13, 1));

  // Rows from index 1 on count as imported; row 0 is left as it is. Node 7 drops out of the series
  // 5, 7, 9, which splits into single rows for 5 and 9 with the same restraint. The row for node
  // 10 goes entirely, as do the null slot and the empty row, while 11 to 13 stays one series and
  // the comment row keeps its place.
  EXPECT_EQ(table.ImportRenumber(1), 0);
  struct Expected {
    int node, restraint, end, inc;
  };
  const Expected expected[] = {{2, 0x3F, 0, 0}, {0, 0, 0, 0}, {5, 0x07, 0, 0}, {9, 0x07, 0, 0}, {11, 0x02, 13, 1}};
  ASSERT_EQ(table.GetRowCount(), 5);
  for (int i = 0; i < 5; ++i) {
    const CMxSupport* row = table.At(i);
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ(row->m_nNode, expected[i].node) << i;
    EXPECT_EQ(row->m_nRestraint, expected[i].restraint) << i;
    EXPECT_EQ(row->m_nEnd, expected[i].end) << i;
    EXPECT_EQ(row->m_nInc, expected[i].inc) << i;
  }
  EXPECT_EQ(table.At(1)->GetComment(), "imp");
}
