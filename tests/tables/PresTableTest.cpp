/*
 * Checks the initial force table, whose rows are written in the card format of the initial stress
 * table and read back by that table's reader. The two share one text section, so the order of
 * writing and the keyword switch decide whether the result can be read. The import test also goes
 * through the global element map, which has to be emptied around it.
 */
#include <gtest/gtest.h>

#include "tables/ElementImportMap.h"
#include "tables/PresTable.h"
#include "tables/PrestressTable.h"
#include "support/CardTestSupport.h"
#include "support/MergeFixture.h"

namespace {

// Builds a row with a load, an element and up to six forces. Force counts from 1, so the first
// list value goes to component 1; the rows are handed to AddRow and not freed here.
CMxPres* Pres(int load, int elem, std::initializer_list<double> forces) {
  auto* row = new CMxPres();
  row->m_nLoad = load;
  row->m_nElem = elem;
  int c = 1;
  for (double f : forces) row->Force(c++) = f;
  return row;
}

}  // namespace

TEST(PresTable, Identity) {
  LayoutScope layout(0);
  CPresTable table;
  EXPECT_EQ(table.m_strKeyword, "/pres");
  EXPECT_EQ(table.m_strTag, "\"PRES\"");
  EXPECT_EQ(table.GetColumnWidth(1), 5);
  EXPECT_EQ(table.GetColumnTitle(3), "初期力(せん断y)");
  // 110 for ten columns; mode 0 leaves out the last one, 10 wide, which gives 100.
  EXPECT_EQ(table.ColumnLayout(1), 5 + 5 + 6 * 15 + 10);
  EXPECT_EQ(table.GetPrintColumnCount(), 10);
  EXPECT_EQ(table.ColumnLayout(0), 100);
}

// The writers put the initial forces right after the initial stresses, with
// the keyword switched off when initial stresses were written; the
// initial-stress reader takes them back in both forms.
TEST(PresTable, WrittenInsideTheInitialStressSection) {
  LayoutScope layout(0);
  CPrestressTable stresses;
  auto* stress = new CMxPrestress();
  stress->m_nLset = 1;
  stress->m_nElem = 3;
  stress->m_dPstre = 12.0;
  stresses.AddRow(stress);
  CPresTable forces;
  forces.AddRow(Pres(1, 10, {100, 0, 0, 0, 0, 0}));
  forces.AddRow(Pres(2, 11, {1, 2, 3, 0, 0, 0}));
  forces.AddRow(Pres(2, 12, {1, 2, 3, 4, 0, 0}));

  vorn::CTextArchive out;
  // The forces lose their keyword only if stress rows came before them, since a second keyword
  // would start a new section. The switch stays on the table, so it is set back to 1 after
  // writing.
  if (stresses.WriteText(out) > 0) forces.SetKeywordEnabled(-1);
  forces.WriteText(out);
  forces.SetKeywordEnabled(1);
  EXPECT_EQ(forces.m_strKeyword, "/pres");
  // A row with just its first force is written as a count of 0 and one value. Three forces give a
  // count of 3 and value and number pairs; the fourth pair no longer fits and goes to a
  // continuation line.
  const std::string text =
      "/prestress\n"
      "    1    3    0    0    0 12.000000\n"
      "    1   10    0    0    0100.000000\n"
      "    2   11    0    0    3  1.000000    1  2.000000    2  3.000000    3\n"
      "    2   12    0    0    4  1.000000    1  2.000000    2  3.000000    3\n"
      "  4.000000    4\n";
  EXPECT_EQ(out.Text(), text);

  CPresTable alone;
  alone.AddRow(Pres(1, 10, {100, 0, 0, 0, 0, 0}));
  vorn::CTextArchive own;
  alone.WriteText(own);
  EXPECT_EQ(own.Text(), "/pres\n    1   10    0    0    0100.000000\n");

  for (const std::string& section : {text, own.Text()}) {
    CPrestressTable back;
    EXPECT_EQ(back.MatchKeyword(section.substr(0, section.find('\n'))), 1);
    vorn::CTextArchive in = vorn::CTextArchive::ForReading(section.substr(section.find('\n') + 1));
    std::string line;
    back.ReadText(in, line);
    // The joint text gives four rows, with the stress row at index 0 and the forces from 1 on. The
    // forces' own section gives one row, at index 0.
    const int first = back.GetRowCount() == 4 ? 1 : 0;
    ASSERT_EQ(back.GetRowCount(), first ? 4 : 1);
    EXPECT_EQ(back.At(first)->m_dPstre, 100.0);
    EXPECT_EQ(back.At(first)->GetStressCount(), 0);
    if (!first) continue;
    EXPECT_EQ(back.At(2)->GetStressCount(), 3);
    ASSERT_EQ(back.At(3)->GetStressCount(), 4);
    EXPECT_EQ(back.At(3)->Entries()[3].m_nPart, 4);
    EXPECT_EQ(back.At(3)->Entries()[3].m_dStress, 4.0);
  }
}

// The initial forces have no section reader: a section handed to the table
// is left alone, line and all.
TEST(PresTable, ReadsNoSection) {
  LayoutScope layout(0);
  CPresTable table;
  vorn::CTextArchive in = vorn::CTextArchive::ForReading("    1   10    0    0    0100.000000\n/creep\n");
  std::string line = "/prestress";
  EXPECT_EQ(table.ReadText(in, line), 0);
  EXPECT_EQ(line, "/prestress");
  EXPECT_EQ(table.GetRowCount(), 0);
  std::string next;
  // The archive must still stand at its first line, so that another reader can take the section.
  ASSERT_TRUE(in.ReadLine(next));
  EXPECT_EQ(next, "    1   10    0    0    0100.000000");
}

TEST(PresTable, ImportRenumberDropsDuplicateElements) {
  g_ElementImportMap.Clear();
  CPresTable table;
  // The range 10 to 14 in steps of 2 covers 10, 12 and 14. With 12 marked as a duplicate no single
  // range fits the rest, so the row splits into 10 and 14, both carrying the load and the forces.
  CMxPres* row = Pres(1, 10, {0, 5, 0, 0, 0, 7});
  row->m_nEnd = 14;
  row->m_nInc = 2;
  table.AddRow(row);
  SetDuplicateElements({12});
  table.ImportRenumber(0);
  g_ElementImportMap.Clear();
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.At(0)->m_nElem, 10);
  EXPECT_EQ(table.At(1)->m_nElem, 14);
  EXPECT_EQ(table.At(1)->m_nEnd, 0);
  EXPECT_EQ(table.At(1)->m_dBendZ, 7.0);
  EXPECT_EQ(table.At(1)->m_nLoad, 1);
}
