/*
 * Checks the tables of four-node and three-node elements: their column layout, and which nodes
 * their rows use once number ranges are expanded. The two helpers build rows that are handed to a
 * table, where empty slots and comment rows stand among them and must not count as elements. The
 * curve test also compares the written text.
 */
#include <gtest/gtest.h>

#include "tables/CQLineTable.h"
#include "tables/CQuadTable.h"
#include "support/CardTestSupport.h"

namespace {

// An end and increment of 0 make the row a single element.
CMxCQuad* Quad(int no, int end, int inc, int n1, int n2, int n3, int n4) {
  auto* row = new CMxCQuad();
  row->m_nNo = no;
  row->m_nEnd = end;
  row->m_nInc = inc;
  row->m_nSection = 1;
  row->m_nNode1 = n1;
  row->m_nNode2 = n2;
  row->m_nNode3 = n3;
  row->m_nNode4 = n4;
  return row;
}

CMxCQLine* Curve(int no, int end, int inc, int i, int j, int k) {
  auto* row = new CMxCQLine();
  row->m_nNo = no;
  row->m_nEnd = end;
  row->m_nInc = inc;
  row->m_nSection = 1;
  row->m_nNodeI = i;
  row->m_nNodeJ = j;
  row->m_nNodeK = k;
  return row;
}

}  // namespace

TEST(CQuadTable, ColumnsAndNodeUse) {
  CCQuadTable table;
  EXPECT_EQ(table.m_strKeyword, "/cquad");
  EXPECT_EQ(table.GetColumnTitle(5), "構成節点番号 i4");
  EXPECT_EQ(table.ColumnLayout(1), 92);
  EXPECT_EQ(table.ColumnLayout(0), 60);

  table.AddRow(nullptr);
  table.AddRow(Quad(1, 0, 0, 10, 11, 21, 20));
  EXPECT_EQ(table.IsNodeUsed(10), 1);  // past the empty slot
  table.At(1)->SetComment("off");
  table.Touch();
  EXPECT_EQ(table.IsNodeUsed(10), 0);
  table.At(1)->SetComment("");
  // Elements 5, 15 and 25, whose nodes also advance by 10: the third corner goes 41, 51, 61, so
  // only the last element reaches node 61. The row takes the place of the empty slot, and the
  // count stays 2.
  table.SetRow(0, Quad(5, 25, 10, 30, 31, 41, 40));
  EXPECT_EQ(table.IsNodeUsed(10), 1);
  EXPECT_EQ(table.IsNodeUsed(61), 1);
  EXPECT_EQ(table.IsNodeUsed(62), 0);
  EXPECT_EQ(table.GetCount(), 2);
}

TEST(CQLineTable, ColumnsCountAndNodeUse) {
  {
    LayoutScope layout(1);
    CCQLineTable table;
    EXPECT_EQ(table.GetColumnCount(), 7);
    EXPECT_EQ(table.GetColumnWidth(6), 8);
    EXPECT_EQ(table.ColumnLayout(1), 48);
    EXPECT_EQ(table.ColumnLayout(0), 32);
  }
  LayoutScope layout(0);
  CCQLineTable table;
  EXPECT_EQ(table.GetColumnWidth(0), 5);
  EXPECT_EQ(table.GetColumnTitle(1), "Prop");
  // Elements 5, 7 and 9; the last has nodes 14, 15 and 16.
  table.AddRow(Curve(5, 9, 2, 10, 11, 12));
  table.AddRow(Curve(7, 0, 0, 1, 2, 3));
  table.AddRow(nullptr);
  table.AddRow(Curve(7, 0, 0, 90, 91, 92));
  table.AddRow(Curve(7, 0, 0, 93, 94, 95));
  table.At(4)->SetComment("off");
  // One from the range 5 to 9 and two from the single rows; the comment row is left out.
  EXPECT_EQ(table.CountNumber(7), 3);
  EXPECT_EQ(table.IsNodeUsed(16), 1);
  EXPECT_EQ(table.IsNodeUsed(17), 0);
  EXPECT_EQ(table.IsNodeUsed(91), 1);  // past the empty slot
  EXPECT_EQ(table.IsNodeUsed(94), 0);  // a comment row

  // Layout 0 writes fields five wide, and the empty slot leaves no line.
  vorn::CTextArchive out;
  table.WriteText(out);
  EXPECT_EQ(out.Text(),
            "/cqline\n"
            "    5    9    2    1   10   11   12\n"
            "    7    0    0    1    1    2    3\n"
            "    7    0    0    1   90   91   92\n"
            "$off\n");  // the comment row writes no element
}
