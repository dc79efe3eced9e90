/*
 * Exercises the output-interval table through cell edits and undo, then its row type through card
 * text in both layouts. A row exists while it holds data: a cell edit can create it or empty its
 * slot again.
 */
#include <gtest/gtest.h>

#include "tables/SOutputTable.h"
#include "support/CardTestSupport.h"

TEST(CSOutputTable, RowsComeAndGoThroughSetCell) {
  CSOutputTable table;
  EXPECT_EQ(table.m_strKeyword, "/soutput");
  EXPECT_EQ(table.m_strTag, "");
  EXPECT_EQ(table.GetColumnTitle(1), "Intv");
  EXPECT_EQ(table.GetColumnWidth(0), 8);
  EXPECT_EQ(table.ColumnLayout(1), 16);
  EXPECT_EQ(table.m_nPrintMode, 1);

  EXPECT_EQ(table.SetCell(0, 0, "3"), 1);
  ASSERT_NE(table.At(0), nullptr);
  EXPECT_EQ(table.At(0)->m_nCase, 3);
  EXPECT_EQ(table.At(0)->m_nInterval, 0);
  EXPECT_EQ(table.At(0)->GetFieldValue(1), "");
  EXPECT_EQ(table.At(0)->GetFieldText(0, 0), "3");
  // Column 2 is past the two fields, so the edit is refused with 0.
  EXPECT_EQ(table.SetCell(0, 2, "3"), 0);
  // The interval is still 0, so a case of 0 leaves the row with no data and its slot becomes null.
  EXPECT_EQ(table.SetCell(0, 0, "0"), 1);
  EXPECT_EQ(table.At(0), nullptr);

  table.SetCell(1, 1, "10");
  // The state is saved before the edit it must reverse, so Undo returns 10.
  table.SaveUndo(1, 1, 1);
  table.SetCell(1, 1, "20");
  CellPos cell;
  EXPECT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.At(1)->m_nInterval, 10);
  table.Clear();
  EXPECT_EQ(table.GetRowCount(), 0);
}

TEST(CMxSOutput, CardLinesInBothLayouts) {
  CMxSOutput row;
  row.m_nCase = 2, row.m_nInterval = 50;
  EXPECT_EQ(CardOf(row), "         2        50\n");
  LayoutScope shortLayout(0);
  EXPECT_EQ(CardOf(row), "    2   50\n");
  row.SetComment("every fifty");
  EXPECT_EQ(CardOf(row), "$every fifty\n");
  std::string out;
  EXPECT_EQ(row.WriteExchange(out), 0);

  CMxSOutput read;
  // Successive comment lines are joined with "$" and belong to the data card after them.
  auto in = Reader("$one$two\n$three\n    4   10\n/next\n");
  std::string line;
  EXPECT_EQ(read.ReadCard(in, line), 1);
  EXPECT_EQ(read.GetComment(), "one$two$three");
  EXPECT_EQ(read.m_nCase, 4);
  EXPECT_EQ(read.m_nInterval, 10);

  CMxSOutput stop;
  EXPECT_EQ(stop.ReadCard(in, line), 0);
  EXPECT_EQ(line, "/next");
  // A comment with no card after it gives no row; the keyword is still handed back in line.
  auto commentThenKeyword = Reader("$c\n/next\n");
  CMxSOutput before;
  EXPECT_EQ(before.ReadCard(commentThenKeyword, line), 0);
  EXPECT_EQ(line, "/next");
  auto commentAtEnd = Reader("$c\n");
  EXPECT_EQ(before.ReadCard(commentAtEnd, line), 0);
  EXPECT_EQ(line, "");
}
