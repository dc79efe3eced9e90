/*
 * Pins how the shell property table shows, edits, reads and writes its rows. A row takes two card
 * lines in the text section, while a comment line takes a row of its own. Edits go through
 * SetCell, which makes a row on demand and drops it once its fields are back to empty or zero.
 */
#include <gtest/gtest.h>

#include "tables/PShellTable.h"
#include "support/CardTestSupport.h"

TEST(PShellTable, ColumnsAndPrintLayouts) {
  CPShellTable table;
  EXPECT_EQ(table.m_strKeyword, "/pshell");
  EXPECT_EQ(table.m_strTag, "");
  ASSERT_EQ(table.GetColumnCount(), 10);
  EXPECT_EQ(table.GetColumnTitle(5), "参照面の位置");
  EXPECT_EQ(table.GetColumnTitle(9), "板厚 T4");
  EXPECT_EQ(table.GetColumnWidth(2), 18);
  // ColumnLayout returns the summed width and also sets the print mode and column count, so the
  // getters must be read before the next call changes them: 82 for six columns here, 54 for four
  // below.
  EXPECT_EQ(table.ColumnLayout(1), 14 + 8 + 18 + 14 + 14 + 14);
  EXPECT_EQ(table.GetPrintColumnCount(), 6);
  EXPECT_EQ(table.m_nPrintMode, 1);
  EXPECT_EQ(table.ColumnLayout(0), 14 + 8 + 18 + 14);
  EXPECT_EQ(table.GetPrintColumnCount(), 4);
  EXPECT_EQ(table.m_nPrintMode, 0);
}

TEST(PShellTable, GridRowClearedCellByCellIsDeleted) {
  CPShellTable table;
  EXPECT_EQ(table.SetCell(2, 0, "3"), 1);
  EXPECT_EQ(table.SetCell(2, 6, "0.02"), 1);
  ASSERT_NE(table.At(2), nullptr);
  EXPECT_EQ(table.At(2)->GetFieldValue(6), "  0.0200");
  table.SetCell(2, 0, "");
  EXPECT_NE(table.At(2), nullptr);
  // Field 6 was the last one holding a value. The row goes but its slot stays, so the count
  // remains 3.
  table.SetCell(2, 6, "0");
  EXPECT_EQ(table.At(2), nullptr);
  EXPECT_EQ(table.GetRowCount(), 3);
}

TEST(PShellTable, SectionOfTwoCardLinesPerRow) {
  LayoutScope layout(0);
  auto ar = vorn::CTextArchive::ForReading(
      "    1    2  0.833333    5    1\n"
      "  0.012000  0.012000  0.014000  0.014000  0.500000\n"
      "$second\n"
      "    2    2\n"
      "  0.020000\n"
      "/nodes\n");
  std::string line;
  CPShellTable table;
  EXPECT_EQ(table.ReadText(ar, line), 1);
  EXPECT_EQ(line, "/nodes");
  ASSERT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(table.At(0)->m_dRefPosition, 0.5);
  EXPECT_EQ(table.At(1)->GetComment(), "second");
  EXPECT_EQ(table.At(2)->m_dT1, 0.02);

  vorn::CTextArchive out;
  EXPECT_EQ(table.WriteText(out), 3);
  EXPECT_EQ(out.Text(),
            "/pshell\n"
            "    1    2  0.833333    5    1\n"
            "  0.012000  0.012000  0.014000  0.014000  0.500000\n"
            "$second\n"
            "    2    2         0    0    0\n"
            "  0.020000         0         0         0         0\n");
}
