/*
 * Checks the element table: lookups by number, queries for used nodes and properties, the binary
 * and text forms, undo and the merge import. A row may stand for a whole series of elements, so
 * most expectations come from expanding a series or folding it back. In the import, ImportMatch
 * looks for imported elements that join the same nodes as existing ones and notes them in the
 * global g_ElementImportMap; ImportRebuild then drops these and rewrites the remaining imported
 * rows. Both take the index of the first imported row, and the match has to come first.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "support/MergeFixture.h"
#include "tables/ElementsTable.h"
#include "support/CardTestSupport.h"

using namespace std::literals;

namespace {

// With end and inc 0 the row is one element. Otherwise it is a series, and both nodes move by inc
// along with the number.
CMxElement* Element(int no, int end, int inc, int property, int i, int j) {
  auto* row = new CMxElement();
  row->m_nNo = no;
  row->m_nEnd = end;
  row->m_nInc = inc;
  row->m_nProperty = property;
  row->m_nNodeI = i;
  row->m_nNodeJ = j;
  return row;
}

CMxElement* Comment(const char* text) {
  auto* row = new CMxElement();
  row->SetComment(text);
  return row;
}

}  // namespace

TEST(ElementsTable, Columns) {
  CElementsTable table;
  EXPECT_EQ(table.m_strKeyword, "/elements");
  EXPECT_EQ(table.m_strTag, "\"BEAM\"");
  EXPECT_EQ(table.GetColumnTitle(2), "i端節点番号");
  EXPECT_EQ(table.ColumnLayout(0), 44);
  EXPECT_EQ(table.GetPrintColumnCount(), 4);
  EXPECT_EQ(table.GetPrintColumnWidth(3), 12);
  EXPECT_EQ(table.ColumnLayout(1), 64);
  EXPECT_EQ(table.GetPrintColumnCount(), 6);
}

TEST(ElementsTable, FindElementInEitherDirection) {
  CElementsTable table;
  table.AddRow(nullptr);
  table.AddRow(Element(1, 9, 2, 0, 10, 20));
  table.AddRow(Element(29, 21, -2, 0, 10, 20));
  int i = 0, j = 0;
  // 7 is three steps of 2 past 1, so the nodes are 10 + 6 and 20 + 6. 8 lies between the ends but
  // off the step. In the downward row 25 is two steps from 29, which gives 10 - 4 and 20 - 4.
  EXPECT_EQ(table.FindElement(7, i, j), table.At(1));
  EXPECT_EQ(i, 16);
  EXPECT_EQ(j, 26);
  EXPECT_EQ(table.FindElement(8, i, j), nullptr);
  EXPECT_EQ(table.FindElement(0, i, j), nullptr);
  EXPECT_EQ(table.FindElement(25, i, j), table.At(2));
  EXPECT_EQ(i, 6);
  EXPECT_EQ(j, 16);

  // Lookups follow the edits of the table.
  table.SetCell(1, 0, "101");
  // The new number moves the whole series: 7 no longer belongs to the row, while 103, one step
  // past 101, does.
  EXPECT_EQ(table.FindElement(7, i, j), nullptr);
  EXPECT_EQ(table.FindElement(103, i, j), table.At(1));
}

// The reference queries see what the solver text gets: every data row, past
// empty slots, and no comment row, whatever numbers it kept.
TEST(ElementsTable, ReferenceQueriesAskTheDataRows) {
  CElementsTable table;
  table.AddRow(nullptr);
  table.AddRow(Element(1, 5, 2, 3, 10, 11));
  table.AddRow(Comment("off"));
  table.AddRow(Element(3, 0, 0, 4, 50, 51));
  table.AddRow(nullptr);
  table.AddRow(Element(60, 0, 0, 9, 60, 61));

  // Row 1 stands for elements 1, 3 and 5 with i nodes 10, 12, 14 and j nodes 11, 13, 15. So 14 is
  // used and 16 is not, and number 3 counts twice, once here and once in the row of its own.
  EXPECT_EQ(table.IsNodeUsed(14), 1);
  EXPECT_EQ(table.IsNodeUsed(51), 1);
  EXPECT_EQ(table.IsNodeUsed(16), 0);
  EXPECT_EQ(table.IsNodeUsed(61), 1);
  EXPECT_EQ(table.HasNumber(5), 1);
  EXPECT_EQ(table.HasNumber(60), 1);
  EXPECT_EQ(table.CountNumber(3), 2);
  EXPECT_EQ(table.CountNumber(1), 1);
  EXPECT_EQ(table.IsPropertyUsed(4), 1);
  EXPECT_EQ(table.IsPropertyUsed(9), 1);

  // A comment row keeps its numbers, but writes none of them.
  CMxElement& comment = *table.At(2);
  comment.m_nNo = 70, comment.m_nProperty = 7, comment.m_nNodeI = 80, comment.m_nNodeJ = 81;
  // The fields were written directly and not through SetCell, so the table has to be told that its
  // rows changed before it is asked again.
  table.Touch();
  EXPECT_EQ(table.HasNumber(70), 0);
  EXPECT_EQ(table.IsPropertyUsed(7), 0);
  EXPECT_EQ(table.IsNodeUsed(80), 0);
  // A data row that becomes a comment row in the grid leaves the queries.
  table.SetCell(3, -1, "4a");
  EXPECT_EQ(table.At(3)->m_nNo, 3);
  // The 3 that is left is the one inside the series of row 1.
  EXPECT_EQ(table.CountNumber(3), 1);
  EXPECT_EQ(table.IsPropertyUsed(4), 0);
  EXPECT_EQ(table.IsNodeUsed(50), 0);
  // The lookup of the grids and the drawing still finds every row.
  int i = 0, j = 0;
  EXPECT_EQ(table.FindElement(70, i, j), &comment);
}

TEST(ElementsTable, ExtensionBlock) {
  CElementsTable table;
  table.AddRow(Element(1, 0, 0, 0, 1, 2));
  table.AddRow(nullptr);
  table.At(0)->m_nRegion = 3;
  table.At(0)->m_adEval[0] = 1.5;
  vorn::CArchive store;
  table.SerializeExt(store);
  // A record is the number 1, the region 3, twenty bytes of zeros and 25 doubles, the first of
  // them 1.5: 4 + 4 + 20 + 8 + 192 = 228 bytes. The literals need the sv suffix because they hold
  // zero bytes, at which a plain C string would end.
  const std::string record = std::string("\x01\0\0\0" "\x03\0\0\0"sv) + std::string(5 * 4, '\0') +
                             std::string("\0\0\0\0\0\0\xf8\x3f"sv) + std::string(24 * 8, '\0');
  ASSERT_EQ(record.size(), 228u);
  const std::string block = std::string("\xc8\0\0\0" "\x02\0\0\0" "\x01\0\0\0"sv) + record + std::string("\0\0\0\0"sv);
  EXPECT_EQ(store.Bytes(), block);

  // A flagged slot without a row has its record read and dropped.
  CElementsTable loaded;
  loaded.AddRow(Element(1, 0, 0, 0, 1, 2));
  // Slot 1 is flagged but has no row here. Its 228 bytes must still be consumed, or the next flag
  // would be taken from the middle of a record.
  vorn::CArchive load(std::string("\xc8\0\0\0" "\x03\0\0\0" "\x01\0\0\0"sv) + record + std::string("\x01\0\0\0"sv) +
                record + std::string("\0\0\0\0"sv));
  loaded.SerializeExt(load);
  EXPECT_TRUE(load.AtEnd());
  EXPECT_EQ(loaded.At(0)->m_nRegion, 3);
  EXPECT_EQ(loaded.At(0)->m_adEval[0], 1.5);

  // The record runs from byte 12 to byte 240, so a cut at 100 falls inside it.
  vorn::CArchive truncated(block.substr(0, 100));
  EXPECT_THROW(loaded.SerializeExt(truncated), vorn::ArchiveError);
  // A count of 0x7fffffff slots with no bytes behind it must end in an ArchiveError as well.
  vorn::CArchive impossible(std::string("\xc8\0\0\0" "\xff\xff\xff\x7f"sv));
  EXPECT_THROW(loaded.SerializeExt(impossible), vorn::ArchiveError);
}

TEST(ElementsTable, AuxiliaryPart) {
  CElementsTable table;
  table.AddRow(Comment("c"));
  table.AddRow(nullptr);
  table.AddRow(new CMxElement());
  table.AddRow(Element(1, 9, 2, 3, 10, 11));
  table.AddRow(Element(20, 0, 0, 3, 30, 31));
  table.At(4)->m_nRegion = 2;
  vorn::CArchive store;
  EXPECT_EQ(table.Serialize4H(store), 201);
  // The part opens with 0xc9, which is the returned 201, and then the count of data rows. That is
  // 2, not 5, as the comment, the empty slot and the blank row are left out. There are no slot
  // flags, and the series 1 to 9 gives one record under its first number.
  const std::string expected = std::string("\xc9\0\0\0" "\x02\0\0\0" "\x01\0\0\0"sv) + std::string(6 * 4 + 25 * 8, '\0') +
                               std::string("\x14\0\0\0" "\x02\0\0\0"sv) + std::string(5 * 4 + 25 * 8, '\0');
  EXPECT_EQ(store.Bytes(), expected);
}

TEST(ElementsTable, Sections) {
  LayoutScope layout(0);
  CElementsTable table;
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(
      "    1    5    2         3   10   11\n"
      "$ girder\n"
      "/support\n");
  std::string line;
  EXPECT_EQ(table.ReadText(in, line), 1);
  ASSERT_EQ(table.GetRowCount(), 2);
  vorn::CTextArchive text;
  EXPECT_EQ(table.WriteText(text), 2);
  EXPECT_EQ(text.Text(),
            "/elements\n"
            "    1    5    2         3   10   11\n"
            "$ girder\n");
  vorn::CTextArchive tagged;
  // The tagged form spells a series out: 1 to 5 by 2 becomes three lines with the nodes moved by 2
  // each time. The comment row is not written.
  table.WriteTagged(tagged);
  EXPECT_EQ(tagged.Text(),
            "\"BEAM\"\n"
            "         1,        10,        11,         3\n"
            "         3,        12,        13,         3\n"
            "         5,        14,        15,         3\n");

  CElementsTable back;
  // The first 7 characters are the tag line with its line break, which the reader expects to be
  // consumed already. The tag added at the end closes the section. The three elements come back as
  // three rows and are not folded.
  vorn::CTextArchive exchange = vorn::CTextArchive::ForReading(tagged.Text().substr(7) + "\"FIX\"\n");
  EXPECT_EQ(back.ReadTagged(exchange, line), 1);
  EXPECT_EQ(back.GetRowCount(), 3);
  EXPECT_EQ(back.At(2)->m_nNodeJ, 15);
}

TEST(ElementsTable, UndoRestoresTheWholeRow) {
  CElementsTable table;
  table.AddRow(Element(1, 9, 2, 3, 10, 11));
  table.At(0)->m_nRegion = 4;
  table.At(0)->m_anEval[4] = 7;
  // The last of the five integers and of the 25 doubles are set, so a copy that stops short would
  // show.
  table.At(0)->m_adEval[24] = 2.5;
  // The row has to be saved before the edit, since this is the state that Undo brings back.
  table.SaveUndo(0, 1, 1);
  table.SetCell(0, 2, "99");
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.At(0)->m_nNodeI, 10);
  EXPECT_EQ(table.At(0)->m_nRegion, 4);
  // The evaluation results come back with the row.
  EXPECT_EQ(table.At(0)->m_anEval[4], 7);
  EXPECT_EQ(table.At(0)->m_adEval[24], 2.5);
  int i, j;
  EXPECT_EQ(table.FindElement(3, i, j), table.At(0));
  EXPECT_EQ(i, 12);
  ASSERT_EQ(table.Redo(cell), 1);
  EXPECT_EQ(table.At(0)->m_nNodeI, 99);
}

class ElementsMerge : public MergeFixture {
 protected:
  // The base set-up runs first. The two rows added here play the existing elements, so rows from
  // index 2 on are the imported ones.
  void SetUp() override {
    MergeFixture::SetUp();
    m_elements.AddRow(Element(3, 0, 0, 1, 2, 1));
    m_elements.AddRow(Element(4, 0, 0, 1, 2, 3));
  }
  CElementsTable m_elements;
};

TEST_F(ElementsMerge, MatchAndRebuild) {
  m_elements.AddRow(Element(5, 0, 0, 2, 1, 2));      // joins 1 and 2 like element 3
  m_elements.AddRow(Comment("imp"));
  m_elements.AddRow(Element(10, 14, 2, 2, 5, 20));   // i node 7 of element 12 lies on node 2
  m_elements.AddRow(nullptr);
  m_elements.AddRow(Element(30, 0, 0, 2, 10, 2));    // node 10 lies on node 3: joins 3 and 2
  m_elements.AddRow(Element(40, 44, 2, 2, 100, 101));

  // Elements 5 and 30 are the two matches. Neither the order of the two nodes nor a different
  // property keeps an element from being a duplicate.
  EXPECT_EQ(m_elements.ImportMatch(2), 2);
  const ElementImportMap& map = g_ElementImportMap;
  EXPECT_TRUE(map.IsDuplicate(5));
  EXPECT_TRUE(map.IsDuplicate(30));
  EXPECT_FALSE(map.IsDuplicate(12));

  EXPECT_EQ(m_elements.ImportRebuild(2), 0);
  EXPECT_FALSE(g_ElementImportMap.IsMatched());
  struct Expected {
    int no, end, inc, property, i, j;
  };
  // Node 7 becomes 2 in element 12 only, so the nodes of the series 10 to 14 no longer move evenly
  // and it is split into single rows. The series 40 to 44 is untouched and stays one row. The line
  // of zeros is the comment row; the duplicates and the empty slot are gone.
  const Expected expected[] = {{3, 0, 0, 1, 2, 1},    {4, 0, 0, 1, 2, 3},    {0, 0, 0, 0, 0, 0},
                               {10, 0, 0, 2, 5, 20},  {12, 0, 0, 2, 2, 22},  {14, 0, 0, 2, 9, 24},
                               {40, 44, 2, 2, 100, 101}};
  ASSERT_EQ(m_elements.GetRowCount(), 7);
  for (int r = 0; r < 7; ++r) {
    const CMxElement* row = m_elements.At(r);
    ASSERT_NE(row, nullptr) << r;
    const Expected& e = expected[r];
    EXPECT_EQ(row->m_nNo, e.no) << r;
    EXPECT_EQ(row->m_nEnd, e.end) << r;
    EXPECT_EQ(row->m_nInc, e.inc) << r;
    EXPECT_EQ(row->m_nProperty, e.property) << r;
    EXPECT_EQ(row->m_nNodeI, e.i) << r;
    EXPECT_EQ(row->m_nNodeJ, e.j) << r;
  }
  EXPECT_EQ(m_elements.At(2)->GetComment(), "imp");
}

TEST_F(ElementsMerge, DuplicateOfSeveralExistingElementsCountsOnce) {
  m_elements.AddRow(Element(6, 0, 0, 1, 1, 2));
  m_elements.AddRow(Element(9, 0, 0, 1, 2, 1));
  // Element 9 joins the same nodes as elements 3 and 6, but it is one imported element and counts
  // as one.
  EXPECT_EQ(m_elements.ImportMatch(3), 1);
  m_elements.ImportRebuild(3);
  EXPECT_EQ(m_elements.GetRowCount(), 3);
}

TEST_F(ElementsMerge, UnmergedRowComesBackWhole) {
  m_elements.AddRow(Element(10, 14, 2, 2, 50, 60));
  EXPECT_EQ(m_elements.ImportMatch(2), 0);
  m_elements.ImportRebuild(2);
  ASSERT_EQ(m_elements.GetRowCount(), 3);
  EXPECT_EQ(m_elements.At(2)->m_nNo, 10);
  EXPECT_EQ(m_elements.At(2)->m_nEnd, 14);
  EXPECT_EQ(m_elements.At(2)->m_nInc, 2);
}

// An imported reference is replaced once: a merged node's existing number is
// never taken again for an imported node that happens to carry it.
TEST_F(ElementsMerge, MergedNumberIsTakenOnce) {
  AddNode(2, 2.0);  // imported node 2 lies on existing node 3
  // The nodes are matched after the new one is added and before the elements, whose references are
  // replaced by way of the node matches.
  ASSERT_EQ(m_nodes.ImportMatch(1, 1e-6), 3);
  m_elements.AddRow(Element(50, 0, 0, 2, 7, 20));
  m_elements.ImportMatch(2);
  m_elements.ImportRebuild(2);
  ASSERT_EQ(m_elements.GetRowCount(), 3);
  // Node 7 becomes 2. Looking that 2 up again would find the imported node 2 and wrongly give 3.
  EXPECT_EQ(m_elements.At(2)->m_nNodeI, 2);
  EXPECT_EQ(m_elements.At(2)->m_nNodeJ, 20);
}

TEST_F(ElementsMerge, ImportedRowWithANegativeNumberIsNoComment) {
  m_elements.AddRow(Comment("imp"));
  m_elements.AddRow(Element(1, 9, -2, 2, 50, 60));  // runs against its increment: 1, -1, ..., -7
  EXPECT_EQ(m_elements.ImportMatch(2), 0);
  m_elements.ImportRebuild(2);
  ASSERT_EQ(m_elements.GetRowCount(), 4);
  EXPECT_EQ(m_elements.At(2)->GetComment(), "imp");
  EXPECT_FALSE(m_elements.At(3)->IsComment());
  EXPECT_EQ(m_elements.At(3)->m_nNo, 1);
  // From 1 to 9 are four steps of 2, taken downwards because Inc is negative. The rebuilt row
  // names the number really reached, -7, as its End.
  EXPECT_EQ(m_elements.At(3)->m_nEnd, -7);
  EXPECT_EQ(m_elements.At(3)->m_nInc, -2);
}

TEST_F(ElementsMerge, RebuildWithoutAMatchKeepsTheRows) {
  m_elements.AddRow(Element(10, 0, 0, 2, 50, 60));
  EXPECT_EQ(m_elements.ImportRebuild(2), 0);
  EXPECT_EQ(m_elements.GetRowCount(), 3);
}
