/*
 * Checks single influence-line rows through their grid columns: which cells are shown, which
 * entries are taken and which fields keep a row from counting as empty. Data goes in through
 * SetField as text and comes back through GetFieldValue in the cell's own format, so what is typed
 * and what is shown often differ. Most kinds have a fixed set of columns, while skelton and line
 * rows carry lists that grow as later columns are set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auxdata/MxInfRecord.h"

namespace {

void Set(CMxInfRecord& row, int column, const std::string& text, int expected = 1) {
  EXPECT_EQ(row.SetField(column, text), expected) << row.Info().keyword << " column " << column;
}

// Runs over the row's titled columns. List entries beyond them have to be read by column number.
std::vector<std::string> CellsOf(CMxInfRecord& row) {
  std::vector<std::string> cells;
  for (int column = 0; column < row.m_nColumns; ++column) cells.push_back(row.GetFieldValue(column));
  return cells;
}

}  // namespace

TEST(MxInfRecord, NodeCells) {
  CMxInfNode node;
  EXPECT_EQ(CellsOf(node), std::vector<std::string>(9, ""));
  EXPECT_TRUE(node.IsEmpty());
  Set(node, 0, "3");
  // A number shows the coordinates, an increment the coordinate steps.
  EXPECT_EQ(CellsOf(node), (std::vector<std::string>{"3", "", "", "    0.0000", "    0.0000", "    0.0000", "", "", ""}));
  // With an increment set, columns 6 to 8 appear, showing zeros until a step is entered.
  Set(node, 2, "1");
  Set(node, 7, "1.25");
  EXPECT_EQ(node.GetFieldValue(6), "    0.0000");
  EXPECT_EQ(node.GetFieldValue(7), "    1.2500");
  EXPECT_EQ(node.GetFieldValue(9), "");
  EXPECT_EQ(node.SetField(9, "1"), 0);
}

TEST(MxInfRecord, GeneratedItemCounts) {
  struct Case {
    const char* first;
    const char* end;
    const char* inc;
    int count;
  };
  // The counts agree with (end - first + 1) / inc, cut to a whole number and without its sign. For
  // 1, 10, 2 that is 10 / 2 = 5, for 9, 1, -2 it is -7 / -2 = 3, and for 5, 0, 1 it is 4. An
  // increment of 0 gives 1, and the last case is held at the largest int.
  const Case cases[] = {{"1", "9", "2", 4},  {"1", "10", "2", 5}, {"1", "77", "0", 1},
                        {"5", "0", "1", 4},  {"9", "1", "-2", 3}, {"-2000000000", "2000000000", "1", 2147483647}};
  for (const Case& c : cases) {
    CMxInfNode node;
    CMxInfElement element;
    CMxInfSupport support;
    for (CMxInfRecord* row : {static_cast<CMxInfRecord*>(&node), static_cast<CMxInfRecord*>(&element)}) {
      Set(*row, 0, c.first);
      Set(*row, 1, c.end);
      Set(*row, 2, c.inc);
      EXPECT_EQ(row->GetCount(), c.count) << row->Info().keyword << " " << c.first << " " << c.end << " " << c.inc;
    }
    // A support row has its end and increment in columns 7 and 8, behind the six flags, not in 1
    // and 2.
    Set(support, 0, c.first);
    Set(support, 7, c.end);
    Set(support, 8, c.inc);
    EXPECT_EQ(support.GetCount(), c.count);
  }
  CMxInfProperty property;
  Set(property, 0, "5");
  Set(property, 1, "9");
  // Column 1 is no end number in a property row, so 5 and 9 do not span a range.
  EXPECT_EQ(property.GetCount(), 1);
}

TEST(MxInfRecord, SupportFlags) {
  CMxInfSupport row;
  // Cleared flags show "0", while a zero number, end or increment shows as empty.
  EXPECT_EQ(CellsOf(row), (std::vector<std::string>{"", "0", "0", "0", "0", "0", "0", "", ""}));
  Set(row, 3, "1");
  EXPECT_EQ(row.GetFieldValue(3), "1");
  EXPECT_FALSE(row.IsEmpty());
  Set(row, 6, "1x");
  // An empty text is accepted but leaves the flag set. "x" is read as 0 and does clear it.
  Set(row, 3, "");
  EXPECT_EQ(row.GetFieldValue(3), "1");
  Set(row, 3, "x");
  EXPECT_EQ(row.GetFieldValue(3), "0");
  EXPECT_EQ(CellsOf(row), (std::vector<std::string>{"", "0", "0", "0", "0", "0", "1", "", ""}));
  Set(row, 6, "0");
  EXPECT_TRUE(row.IsEmpty());
}

TEST(MxInfRecord, AxisVectorsAlwaysShown) {
  CMxInfProperty property;
  Set(property, 0, "4");
  EXPECT_EQ(CellsOf(property),
            (std::vector<std::string>{"4", "", "", "", "", "", "     0.0000", "     0.0000", "     0.0000"}));
  CMxInfScalar scalar;
  EXPECT_EQ(scalar.GetFieldValue(2), "");
  EXPECT_EQ(scalar.GetFieldValue(8), "     0.0000");
  EXPECT_EQ(scalar.GetFieldValue(10), "     0.0000");
  EXPECT_EQ(scalar.GetFieldValue(11), "");
  EXPECT_EQ(scalar.SetField(11, "1"), 0);
  Set(scalar, 10, "2.5");
  // An axis component alone does not count as data, so the row still reports itself empty.
  EXPECT_TRUE(scalar.IsEmpty());
}

TEST(MxInfRecord, ImpactRows) {
  CMxInfDImpact d;
  CMxInfRImpact r;
  CMxInfFImpact f;
  // The three kinds share one layout: a factor in column 0 and twelve numbers after it.
  for (CMxInfRecord* row : {static_cast<CMxInfRecord*>(&d), static_cast<CMxInfRecord*>(&r),
                            static_cast<CMxInfRecord*>(&f)}) {
    Set(*row, 0, "1.2");
    EXPECT_EQ(row->GetFieldValue(0), "     1.2000");
    // The factor by itself does not keep the row; a number in column 1 does.
    EXPECT_TRUE(row->IsEmpty());
    Set(*row, 1, "101");
    EXPECT_FALSE(row->IsEmpty());
    Set(*row, 3, "2");
    Set(*row, 12, "5");
    EXPECT_EQ(row->SetField(13, "7"), 0);
    EXPECT_EQ(CellsOf(*row), (std::vector<std::string>{"     1.2000", "101", "", "2", "", "", "", "", "", "", "",
                                                        "", "5"}));
    Set(*row, 1, "0");
    Set(*row, 10, "9");
    // Column 1 is back to 0, but numbers in later columns still hold the row.
    EXPECT_FALSE(row->IsEmpty());
  }
}

TEST(MxInfRecord, SkeltonLists) {
  CMxInfSkelton row;
  EXPECT_EQ(row.GetCapacity(), 12);
  Set(row, 13, "4");
  EXPECT_EQ(row.GetFieldValue(13), "4");
  EXPECT_EQ(row.GetFieldValue(12), "");
  EXPECT_EQ(row.GetCapacity(), 12);
  // Entry 12, the last of the first capacity, stays inside the list.
  Set(row, 24, "12");
  Set(row, 25, "1");
  EXPECT_EQ(row.GetCapacity(), 12);
  EXPECT_EQ(row.GetFieldValue(24), "12");
  Set(row, 30, "9");
  // Setting column 30 grows the list from 12 to 15, and the earlier entries survive the move.
  EXPECT_EQ(row.GetCapacity(), 15);
  EXPECT_EQ(row.GetFieldValue(30), "9");
  EXPECT_EQ(row.GetFieldValue(31), "");
  EXPECT_EQ(row.GetFieldValue(13), "4");
  EXPECT_EQ(row.GetFieldValue(40), "");
  // A request below the present capacity changes nothing, while Grow(0) doubles it from 15 to 30.
  row.Grow(3);
  EXPECT_EQ(row.GetCapacity(), 15);
  row.Grow(0);
  EXPECT_EQ(row.GetCapacity(), 30);
  EXPECT_EQ(row.GetFieldValue(24), "12");
  // The list entries alone do not keep a row: its first cross line does.
  EXPECT_TRUE(row.IsEmpty());
  // A column far beyond any list is refused rather than grown to.
  EXPECT_EQ(row.SetField(2147483647, "1"), 0);
  EXPECT_EQ(row.GetCapacity(), 30);
}

TEST(MxInfRecord, LineOffsets) {
  CMxInfLine row;
  // The first seven offsets are columns 3 to 9, so column 9 still fits and column 10, the eighth,
  // grows the list by one.
  EXPECT_EQ(row.GetCapacity(), 7);
  Set(row, 9, "2.5");
  EXPECT_EQ(row.GetCapacity(), 7);
  EXPECT_EQ(row.GetFieldValue(9), "     2.5000");
  Set(row, 10, "-1");
  EXPECT_EQ(row.GetCapacity(), 8);
  EXPECT_EQ(row.GetFieldValue(10), "    -1.0000");
  EXPECT_EQ(row.GetFieldValue(11), "");
  Set(row, 2, "3");
  EXPECT_EQ(row.GetFieldValue(2), "3");
}

TEST(MxInfRecord, CommentAndRefusedColumns) {
  CMxInfMaterial row;
  EXPECT_EQ(row.SetField(-1, "steel"), 1);
  EXPECT_EQ(row.SetField(-1, "steel"), 0);
  // A comment row stays in its table.
  EXPECT_FALSE(row.IsEmpty());
  // Any column from 0 removes the comment, even one the row refuses.
  EXPECT_EQ(row.SetField(5, "1"), 0);
  EXPECT_EQ(row.GetComment(), "");
  EXPECT_TRUE(row.IsEmpty());
  Set(row, 4, "2.0e5abc");
  // Parsing takes the longest leading number, 2.0e5, and drops the rest. The result fills the
  // eleven-character cell exactly.
  EXPECT_EQ(row.GetFieldValue(4), "200000.0000");
  Set(row, 0, "12abc");
  EXPECT_EQ(row.GetFieldValue(0), "12");
  Set(row, 0, "abc");
  // Without its number the row is empty, although column 4 still holds 200000.
  EXPECT_TRUE(row.IsEmpty());

  CMxInfLName name;
  Set(name, 1, "Ｌ荷重 1 ");
  EXPECT_EQ(name.GetFieldValue(1), "Ｌ荷重 1 ");
  // A name without a number does not keep the row either.
  EXPECT_TRUE(name.IsEmpty());
  EXPECT_EQ(name.SetField(2, "x"), 0);

  std::string out;
  // These rows write neither a card nor an exchange line; both calls return 0 and leave the output
  // alone.
  EXPECT_EQ(name.WriteCard(out), 0);
  EXPECT_EQ(name.WriteExchange(out), 0);
  EXPECT_EQ(out, "");
}

TEST(MxInfRecord, TakenColumns) {
  // In InfKind order, the last column a kind accepts. The two -1 entries are skelton and line,
  // which are skipped because their lists take further columns.
  const int lastColumn[kInfKindCount] = {8, 8, 5, 8, 10, 4, 1, -1, -1, 4, 4, 5, 12, 12, 12, 5};
  for (int k = 0; k < kInfKindCount; ++k) {
    if (lastColumn[k] < 0) continue;
    CMxInfRecord row(static_cast<InfKind>(k));
    EXPECT_EQ(row.SetField(lastColumn[k], "1"), 1) << row.Info().keyword;
    EXPECT_EQ(row.SetField(lastColumn[k] + 1, "1"), 0) << row.Info().keyword;
    EXPECT_EQ(row.m_nColumns, static_cast<int>(row.Info().titles.size()));
  }
}
