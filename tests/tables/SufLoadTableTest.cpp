/*
 * Tests surface-load rows, which take one card line or, when marked, two. Text is read into a
 * table, written out and read again to show that the loads of both lines survive, and a marked row
 * whose second line is missing is dropped.
 */
#include <gtest/gtest.h>

#include "tables/SufLoadTable.h"
#include "support/CardTestSupport.h"

TEST(SufLoadTable, SectionOfTwoLineRows) {
  LayoutScope layout(1);
  // The mark stands in column 75: 50 columns of fields, 24 blanks, then the 1. The short layout
  // below reaches the same column with 30 + 44 + 1.
  const std::string mark = std::string(24, ' ') + "1\n";
  CSufLoadTable table;
  EXPECT_EQ(table.m_strKeyword, "/sufload");
  EXPECT_EQ(table.m_strTag, "\"SLOAD\"");
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(
      "         1         5         0         0  1.000000" + mark + "  2.000000  3.000000  4.000000\n" +
      "         2         6         0         0  5.000000" + mark + "$ between\n" +
      "  6.000000  7.000000  8.000000\n/nodes\n");
  // The comment between the two lines of the second row must neither end that row nor turn it into
  // a comment row.
  std::string line;
  EXPECT_EQ(table.ReadText(in, line), 1);
  EXPECT_EQ(line, "/nodes");
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_FALSE(table.At(1)->IsComment());
  EXPECT_EQ(table.At(1)->m_dLoad4, 8.0);

  vorn::CTextArchive out;
  EXPECT_EQ(table.WriteText(out), 2);
  CSufLoadTable again;
  // The first written line is the keyword, which ReadText doesn't expect, so it is cut off.
  vorn::CTextArchive back = vorn::CTextArchive::ForReading(out.Text().substr(out.Text().find('\n') + 1));
  again.ReadText(back, line);
  ASSERT_EQ(again.GetRowCount(), 2);
  EXPECT_EQ(again.At(0)->m_dLoad3, 3.0);
  EXPECT_EQ(again.At(1)->m_dLoad2, 6.0);
  EXPECT_EQ(TableHasNumber(again, 2), 1);
}

TEST(SufLoadTable, MarkedRowCutByTheNextSection) {
  LayoutScope layout(0);
  CSufLoadTable table;
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(
      "    1    5    0    0  1.000000\n"
      "    1    6    0    0  1.000000" + std::string(44, ' ') + "1\n/mass\n");
  std::string line;
  EXPECT_EQ(table.ReadText(in, line), 1);
  EXPECT_EQ(line, "/mass");
  ASSERT_EQ(table.GetRowCount(), 1);
  // The unmarked row gives a single load, which also fills the fourth value.
  EXPECT_EQ(table.At(0)->m_dLoad4, 1.0);
}

TEST(SufLoadTable, PrintColumns) {
  CSufLoadTable table;
  EXPECT_EQ(table.ColumnLayout(1), 110);
  EXPECT_EQ(table.GetPrintColumnCount(), 11);
  EXPECT_EQ(table.ColumnLayout(0), 80);
  EXPECT_EQ(table.GetPrintColumnCount(), 8);
  table.SetCell(0, 1, "5");
  table.SetCell(0, 6, "9");
  table.SetCell(0, 7, "2");
  EXPECT_EQ(table.At(0)->GetFieldText(6, 0), "9");
  EXPECT_EQ(table.At(0)->GetFieldText(8, 0), "");
}
