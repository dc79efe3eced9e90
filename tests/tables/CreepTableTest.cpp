/*
 * Checks how the creep and strain tables take a merge import, and how they lay out, read, store
 * and undo rows. The import tests fill the global g_ElementImportMap with the duplicated elements,
 * call ImportRenumber with the index of the first imported row and compare the result as compact
 * text. The map is shared state: it has to be filled before that call and is emptied after each
 * test.
 */
#include <gtest/gtest.h>

#include "tables/CreepTable.h"
#include "tables/ElementImportMap.h"
#include "tables/StrainTable.h"
#include "support/CardTestSupport.h"
#include "support/MergeFixture.h"
#include "support/TestBytes.h"

namespace {

// The element side of a merge import, filled by hand as the element table would.
class ImportFixture : public ::testing::Test {
 protected:
  void TearDown() override { g_ElementImportMap.Clear(); }

  // Clearing first makes the given numbers the whole set, not an addition to the last one.
  static void Duplicates(std::initializer_list<int> numbers) {
    g_ElementImportMap.Clear();
    SetDuplicateElements(numbers);
  }

  static CMxCreep* Row(int lset, int element, int end, int inc, double value, double coef) {
    auto* row = new CMxCreep();
    row->m_nLset = lset, row->m_nElement = element, row->m_nEnd = end, row->m_nInc = inc;
    row->m_dValue = value, row->m_dCoef = coef;
    return row;
  }

  // element/End/Inc of every row, "$text" for comment rows, "-" for empty slots.
  template <class Table>
  static std::string Rows(const Table& table) {
    // Each slot adds its text and a blank, so the expected strings end in a blank and a table
    // without slots gives an empty string.
    std::string text;
    for (int i = 0; i < table.GetRowCount(); ++i) {
      auto* row = table.At(i);
      if (!row) text += "- ";
      else if (row->IsComment()) text += "$" + row->GetComment() + " ";
      else text += std::to_string(row->m_nElement) + "/" + std::to_string(row->m_nEnd) + "/" +
                   std::to_string(row->m_nInc) + " ";
    }
    return text;
  }
};

}  // namespace

TEST_F(ImportFixture, DuplicatedElementSplitsTheSeries) {
  CCreepTable table;
  table.AddRow(Row(1, 7, 0, 0, 9.0, 9.0));  // an existing row stays as it was
  table.AddRow(Row(3, 5, 9, 2, 0.001, 2.0));
  // Row 1 stands for 5, 7 and 9. Without 7 the step of 2 is broken, so 5 and 9 become single rows
  // with End and Inc 0. Row 0 names 7 as well, but lies before the first imported index.
  Duplicates({7});
  EXPECT_EQ(table.ImportRenumber(1), 0);
  EXPECT_EQ(Rows(table), "7/0/0 5/0/0 9/0/0 ");
  for (int i : {1, 2}) {
    EXPECT_EQ(table.At(i)->m_nLset, 3);
    EXPECT_EQ(table.At(i)->m_dValue, 0.001);
    EXPECT_EQ(table.At(i)->m_dCoef, 2.0);
  }
  EXPECT_EQ(table.At(0)->m_dValue, 9.0);
}

TEST_F(ImportFixture, RowsFoldBackIntoSeries) {
  struct Case {
    std::initializer_list<int> duplicates;
    int element, end, inc;
    const char* rows;
  };
  // The sign of Inc gives the direction: 9 to 1 by -2 is 9, 7, 5, 3, 1, and without 7 it leaves 9
  // alone and 5, 3, 1 as a series. Two neighbours still fold, as 7/9/2 shows.
  const Case cases[] = {
      {{}, 5, 9, 2, "5/9/2 "},
      {{}, 5, 0, 2, "5/9/2 "},                    // End 0 with Inc 2 stands for 5, 7, 9
      {{5}, 5, 9, 2, "7/9/2 "},
      {{9}, 5, 9, 2, "5/7/2 "},
      {{5, 7, 9}, 5, 9, 2, ""},
      {{6, 8, 100}, 5, 9, 2, "5/9/2 "},           // duplicates off the series change nothing
      {{7}, 9, 1, -2, "9/0/0 5/1/-2 "},
      {{4}, 1, 1000000, 1, "1/3/1 5/1000000/1 "},
  };
  for (const Case& c : cases) {
    CStrainTable table;
    auto* row = new CMxStrain();
    row->m_nLset = 1, row->m_nElement = c.element, row->m_nEnd = c.end, row->m_nInc = c.inc;
    table.AddRow(row);
    Duplicates(c.duplicates);
    table.ImportRenumber(0);
    EXPECT_EQ(Rows(table), c.rows) << c.element << " " << c.end << " " << c.inc;
  }
}

TEST_F(ImportFixture, CommentRowsStayInOrderAndEmptyRowsGo) {
  CCreepTable table;
  table.AddRow(Row(1, 3, 0, 0, 1, 1));
  table.AddRow(nullptr);
  table.AddRow(new CMxCreep());
  auto* comment = new CMxCreep();
  comment->SetComment("creep of deck");
  // This number is set to be lost: the import keeps the text of a comment row but leaves element 0
  // in it.
  comment->m_nElement = 4;
  table.AddRow(comment);
  table.AddRow(Row(1, 8, 0, 0, 1, 1));
  Duplicates({});
  table.ImportRenumber(0);
  EXPECT_EQ(Rows(table), "3/0/0 $creep of deck 8/0/0 ");
  EXPECT_EQ(table.At(1)->m_nElement, 0);
}

TEST(CCreepTable, SectionsColumnsAndPrintLayouts) {
  CCreepTable creep;
  CStrainTable strain;
  EXPECT_EQ(creep.m_strKeyword, "/creep");
  EXPECT_EQ(creep.m_strTag, "\"CREEP\"");
  EXPECT_EQ(strain.m_strKeyword, "/strain");
  EXPECT_EQ(strain.m_strTag, "\"STRAIN\"");
  EXPECT_EQ(creep.GetColumnTitle(3), "CREEP");
  EXPECT_EQ(strain.GetColumnTitle(3), "STRAIN");
  EXPECT_EQ(creep.GetColumnTitle(6), "INC");

  // ColumnLayout returns the total width and sets the mode that GetPrintColumnCount then answers
  // for, so the order of these calls matters.
  EXPECT_EQ(creep.ColumnLayout(0), 8 * 3 + 10);
  EXPECT_EQ(creep.GetPrintColumnCount(), 4);
  EXPECT_EQ(creep.m_nPrintMode, 0);
  EXPECT_EQ(creep.ColumnLayout(1), 8 * 5 + 20);
  EXPECT_EQ(creep.GetPrintColumnCount(), 7);
  {
    LayoutScope shortLayout(0);
    EXPECT_EQ(creep.GetColumnWidth(0), 8);  // taken when the table was built
    CCreepTable narrow;
    EXPECT_EQ(narrow.GetColumnWidth(0), 5);
    EXPECT_EQ(narrow.GetColumnWidth(3), 10);
  }

  auto in = Reader("    1  101    0    0    2    0.0005       1.5\n\n$c\n/strain\n");
  std::string line;
  {
    // The fields of the card are 5 and 10 wide, so the short layout must hold while it is read,
    // although creep itself was built with wider columns.
    LayoutScope shortLayout(0);
    EXPECT_EQ(creep.ReadText(in, line), 1);
  }
  EXPECT_EQ(line, "/strain");
  ASSERT_EQ(creep.GetRowCount(), 2);  // the blank line adds no row
  EXPECT_EQ(creep.At(0)->m_nElement, 101);
  EXPECT_EQ(creep.At(1)->GetComment(), "c");

  EXPECT_EQ(creep.SetCell(5, 3, "2.0"), 1);
  EXPECT_EQ(creep.At(5), nullptr);  // a value alone leaves the row empty
  EXPECT_EQ(creep.GetRowCount(), 6);
}

TEST(CStrainTable, DocumentBlockLoadsStrainRows) {
  CStrainTable table;
  table.SetCell(0, 1, "4");
  // Slot 1 is left without a row, so the block has to keep the gap for the note to come back in
  // slot 2.
  table.SetCell(2, 0, "$note");
  vorn::CArchive out;
  table.Serialize(out);
  EXPECT_EQ(out.Bytes(), Hex("03000000 01000000 00000000 00000000 00000000 04000000 00000000 "
                             "0000000000000000 0000000000000000 00000000 00000000 00000000 "
                             "01000000 00000000 01000000 046e6f7465 00000000 00000000 00000000 "
                             "0000000000000000 0000000000000000 00000000 00000000"));
  CStrainTable loaded;
  vorn::CArchive in(out.Bytes());
  loaded.Serialize(in);
  ASSERT_EQ(loaded.GetRowCount(), 3);
  EXPECT_NE(dynamic_cast<CMxStrain*>(loaded.GetRow(0)), nullptr);
  EXPECT_EQ(loaded.At(2)->GetComment(), "note");

  CellPos cell;
  loaded.SaveUndo(0, 1, 1);
  loaded.SetCell(0, 1, "9");
  EXPECT_EQ(loaded.Undo(cell), 1);
  EXPECT_EQ(loaded.At(0)->m_nElement, 4);
}
