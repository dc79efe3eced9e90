/*
 * Covers the mass table in its card form, its exchange form, its summing of masses and its node
 * renumbering on import, and then the older nodal-force table that shares the row family. A row
 * holds one mass with a bit mask of directions: the card form spreads it over one card per
 * direction and folds such cards together again on reading, while the exchange form writes the
 * mask as six digits. The tests build rows with a helper or read them from text, then look at
 * slots, since the position of a row matters as much as its values.
 */
#include <gtest/gtest.h>

#include "tables/MassTable.h"
#include "tables/NodesTable.h"
#include "support/CardTestSupport.h"
#include "support/MergeFixture.h"
#include "support/TestBytes.h"

namespace {

// In dirs, bit 0 is direction 1 and bit 5 is direction 6, so 0x21 means directions 1 and 6.
CMxMass* Mass(int node, int dirs, double mass) {
  auto* row = new CMxMass();
  row->m_nNode = node;
  row->m_nDirs = dirs;
  row->m_dMass = mass;
  return row;
}

// The text starts after the keyword line. If line is given, it receives the last line read, such
// as the keyword that ended the section.
int ReadSection(CMassTable& table, const std::string& text, std::string* line = nullptr) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
  std::string buffer;
  const int result = table.ReadText(ar, buffer);
  if (line) *line = buffer;
  return result;
}

}  // namespace

TEST(MassTable, IdentityAndColumns) {
  LayoutScope layout(0);
  CMassTable table;
  g_bLongFormat = 1;  // switching later changes nothing
  EXPECT_EQ(table.m_strKeyword, "/mass");
  EXPECT_EQ(table.m_strTag, "\"MASS\"");
  EXPECT_EQ(table.GetColumnWidth(0), 5);
  EXPECT_EQ(table.GetColumnTitle(4), "RX 回転載荷");
  EXPECT_EQ(table.GetTotalWidth(), 5 + 6 * 12 + 10);
  // The print column count follows the latest ColumnLayout call: argument 1 gives 10 columns,
  // argument 0 goes back to 8. The order of these checks therefore matters.
  EXPECT_EQ(table.ColumnLayout(1), 87 + 10);
  EXPECT_EQ(table.GetPrintColumnCount(), 10);
  EXPECT_EQ(table.ColumnLayout(0), 87);
  EXPECT_EQ(table.GetPrintColumnCount(), 8);
}

TEST(MassTable, CardsOfOneMassFoldBackIntoOneRow) {
  LayoutScope layout(0);
  CMassTable table;
  std::string line;
  EXPECT_EQ(ReadSection(table,
                        "    3    0    0    1  5.000000\n    3    0    0    2  5.000000\n"  // one row, X and Y
                        "    3    0    0    3  5.000000\n$note\n    3    0    0    6  5.000000\n"
                        "\n\n"                                         // blank lines add no row
                        "    4    0    0    1  5.000000\n    4    0    0    1  6.000000\n/quake\n",
                        &line),
            1);
  EXPECT_EQ(line, "/quake");
  // Cards join while node and mass stay the same: directions 1, 2 and 3 become 0x07. The comment
  // breaks the run, so direction 6 starts a row of its own with 0x20, and the two cards of node 4
  // differ in mass and stay apart.
  ASSERT_EQ(table.GetRowCount(), 5);
  EXPECT_EQ(table.At(0)->m_nDirs, 0x07);
  EXPECT_TRUE(table.At(1)->IsComment());
  EXPECT_EQ(table.At(2)->m_nDirs, 0x20);
  EXPECT_EQ(table.At(3)->m_dMass, 5.0);
  EXPECT_EQ(table.At(4)->m_dMass, 6.0);

  vorn::CTextArchive out;
  table.WriteText(out);
  EXPECT_EQ(out.Text(),
            "/mass\n    3    0    0    1  5.000000\n    3    0    0    2  5.000000\n    3    0    0    3  5.000000\n"
            "$note\n    3    0    0    6  5.000000\n    4    0    0    1  5.000000\n    4    0    0    1  6.000000\n");

  // Reading appends; the first card read is not joined to a row read before.
  EXPECT_EQ(ReadSection(table, "    4    0    0    2  6.000000\n"), 0);
  // The new card matches the last row in node and mass, and would have been joined within one
  // reading.
  EXPECT_EQ(table.GetRowCount(), 6);
}

TEST(MassTable, ExchangeSection) {
  CMassTable table;
  table.AddRow(Mass(3, 0x21, 2.5));
  vorn::CTextArchive out;
  table.WriteTagged(out);
  // The mask is written with bit 0 first, so 0x21 gives 100001.
  EXPECT_EQ(out.Text(), "\"MASS\"\n         3,100001,  2.500000e+000\n");
  CMassTable read;
  // Seven characters are cut, the tag and its line end. The added line has the same node and mass
  // as the first.
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(out.Text().substr(7) + "         3,010000,  2.5\n\"NODE\"\n");
  std::string line;
  EXPECT_EQ(read.ReadTagged(in, line), 1);
  ASSERT_EQ(read.GetRowCount(), 2);
  EXPECT_EQ(read.At(0)->m_nDirs, 0x21);
  EXPECT_EQ(read.At(1)->m_nDirs, 0x02);  // no joining in the exchange form
}

namespace {

// A mass row that fails the test when its lines are asked for as one text.
class StreamedMass : public CMxMass {
 public:
  int WriteExchange(std::string& out) override {
    // ADD_FAILURE records the failure but lets the test run on, so the base method is still called
    // and the written text can be compared as well.
    ADD_FAILURE() << "the row's lines were built in one text";
    return CMxMass::WriteExchange(out);
  }
};

}  // namespace

TEST(MassTable, ExchangeSectionWritesAGeneratedRowLineByLine) {
  CMassTable table;
  auto* row = new StreamedMass;
  // Nodes 10 to 14 in steps of 2 are 10, 12 and 14, which gives three lines from one row.
  row->m_nNode = 10;
  row->m_nEnd = 14;
  row->m_nInc = 2;
  row->m_nDirs = 0x07;
  row->m_dMass = 1.5;
  table.AddRow(row);
  table.AddRow(Mass(3, 0x21, 2.5));
  vorn::CTextArchive out;
  table.WriteTagged(out);
  EXPECT_EQ(out.Text(),
            "\"MASS\"\n"
            "        10,111000,  1.500000e+000\n"
            "        12,111000,  1.500000e+000\n"
            "        14,111000,  1.500000e+000\n"
            "         3,100001,  2.500000e+000\n");
}

// The legacy nodal-force rows, masses by class, write no exchange line.
TEST(MassTable, LegacyNodalForcesWriteNoExchangeLines) {
  CMxOldNodeForce legacy;
  legacy.m_nNode = 4;
  legacy.m_nDirs = 1;
  vorn::CTextArchive out;
  EXPECT_EQ(legacy.WriteExchangeLines(out), 0);
  EXPECT_EQ(out.Text(), "");
}

TEST(MassTable, MaxMass) {
  CMassTable table;
  EXPECT_EQ(table.GetMaxMass(0, table.GetRowCount()), 0.0);
  table.AddRow(Mass(1, 1, -2.0));
  table.AddRow(nullptr);
  table.AddRow(Mass(2, 1, 0.0));
  // The maximum starts from 0, so a table with just negative and zero masses gives 0 and not -2.
  EXPECT_EQ(table.GetMaxMass(0, table.GetRowCount()), 0.0);
  CMxMass* comment = Mass(0, 0, 9.0);
  comment->SetComment("c");
  table.AddRow(comment);
  table.AddRow(Mass(3, 1, 4.0));
  // A comment row's mass is counted too.
  EXPECT_EQ(table.GetMaxMass(0, table.GetRowCount()), 9.0);
  // Within the rows asked for, and no row past the table's.
  EXPECT_EQ(table.GetMaxMass(4, table.GetRowCount()), 4.0);
  // The end row is not included: rows 0 to 2 are searched and the 9.0 in row 3 is left out. Bounds
  // outside the table are cut to it.
  EXPECT_EQ(table.GetMaxMass(0, 3), 0.0);
  EXPECT_EQ(table.GetMaxMass(-5, 100), 9.0);
}

TEST(MassTable, AddMassAndAddComment) {
  CMassTable table;
  table.AddRow(Mass(5, 1, 1.0));  // before the search range: never changed
  table.AddRow(Mass(6, 1, 1.0));
  const int first = table.GetRowCount();
  // With first at 2, node 5 in row 0 is out of reach and a new row 2 is made. The later 3.0 for
  // node 5 goes into that row, giving 5.0, and its directions stay 0x03 although 0x04 was passed.
  ASSERT_TRUE(table.AddMass(first, 5, 0x03, 2.0));
  ASSERT_TRUE(table.AddMass(first, 7, 0x03, 1.5));
  ASSERT_TRUE(table.AddComment("注記"));
  ASSERT_TRUE(table.AddMass(first, 5, 0x04, 3.0));  // other directions: added all the same
  ASSERT_TRUE(table.AddMass(first, 7, 0x03, 0.5));
  ASSERT_TRUE(table.AddMass(1, 6, 0x01, 4.0));
  ASSERT_EQ(table.GetRowCount(), 5);
  EXPECT_EQ(table.At(0)->m_dMass, 1.0);
  EXPECT_EQ(table.At(1)->m_dMass, 5.0);
  EXPECT_EQ(table.At(2)->m_nNode, 5);
  EXPECT_EQ(table.At(2)->m_nDirs, 0x03);
  EXPECT_EQ(table.At(2)->m_dMass, 5.0);
  EXPECT_EQ(table.At(3)->m_nNode, 7);
  EXPECT_EQ(table.At(3)->m_dMass, 2.0);
  EXPECT_EQ(table.At(4)->GetComment(), "注記");

  // A new row goes right after the last occupied slot, even when that slot
  // lies before the search range; it is then not found again.
  CMassTable gaps;
  gaps.AddRow(Mass(1, 1, 1.0));
  gaps.AddRow(nullptr);
  gaps.AddRow(nullptr);
  // The search from slot 3 finds nothing, so the mass goes to slot 1, and the same call again
  // fills slot 2. Searching from slot 2 later finds that row and raises it to 2.0.
  ASSERT_TRUE(gaps.AddMass(3, 2, 1, 1.0));
  ASSERT_TRUE(gaps.AddMass(3, 2, 1, 1.0));
  EXPECT_EQ(gaps.At(1)->m_nNode, 2);
  EXPECT_EQ(gaps.At(2)->m_nNode, 2);
  EXPECT_EQ(gaps.GetRowCount(), 3);
  ASSERT_TRUE(gaps.AddMass(2, 2, 1, 1.0));
  EXPECT_EQ(gaps.At(2)->m_dMass, 2.0);

  // A full table stores nothing and says so.
  CMassTable full;
  // One row in the last slot is enough to make the table full, because new rows go after the last
  // occupied slot and the gaps before it are not used.
  full.SetRow(CDataTable::kMaxRows - 1, Mass(1, 1, 1.0));
  EXPECT_FALSE(full.AddMass(0, 2, 1, 1.0));
  EXPECT_FALSE(full.AddComment("c"));
  EXPECT_EQ(full.GetRowCount(), CDataTable::kMaxRows);
}

TEST(MassTable, ImportRenumberDropsMergedNodes) {
  g_NodeImportMap.Clear();
  CMassTable table;
  auto* row = Mass(1, 0x21, 2.5);
  row->m_nEnd = 9;
  row->m_nInc = 2;
  table.AddRow(row);
  // The row covers nodes 1, 3, 5, 7 and 9. Taking out 9 and 3 leaves node 1 alone, written with
  // end 0, and 5 to 7 in steps of 2, so one row becomes two.
  SetMergedNodes({{9, 1}, {3, 2}});
  table.ImportRenumber(0);
  // The map is global. It is cleared before the first ASSERT, which would leave the test on
  // failure and let the entries reach later tests.
  g_NodeImportMap.Clear();
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.At(0)->m_nNode, 1);
  EXPECT_EQ(table.At(0)->m_nEnd, 0);
  EXPECT_EQ(table.At(1)->m_nNode, 5);
  EXPECT_EQ(table.At(1)->m_nEnd, 7);
  EXPECT_EQ(table.At(1)->m_nInc, 2);
  EXPECT_EQ(table.At(1)->m_nDirs, 0x21);
  EXPECT_EQ(table.At(1)->m_dMass, 2.5);
}

TEST(OldNodeForceTable, LoadedStoredAndClearedOnly) {
  // Two slots: the first is empty, the second holds node 3, directions 0x21, mass 2.5 and a last
  // integer 7 that has to survive loading and storing.
  const std::string block = Hex(
      "02000000 00000000 01000000"
      "00000000 00000000 03000000 21000000 0000000000000440 00000000 00000000 07000000");
  COldNodeForceTable table;
  vorn::CArchive in(block);
  table.Serialize(in);
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.At(1)->m_nLegacy, 7);
  vorn::CArchive out;
  table.Serialize(out);
  EXPECT_EQ(out.Bytes(), block);

  EXPECT_EQ(table.SetCell(0, 0, "5"), 0);
  EXPECT_EQ(table.GetRow(0), nullptr);
  // DeleteRows answers 1 although both slots remain; Clear is the call that empties this table.
  EXPECT_EQ(table.DeleteRows(0, 2, 1), 1);
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.ColumnLayout(1), 1);
  EXPECT_EQ(table.GetPrintColumnCount(), 0);
  vorn::CTextArchive text;
  EXPECT_EQ(table.WriteText(text), 0);  // its rows write nothing
  table.Clear();
  EXPECT_EQ(table.GetRowCount(), 0);
}
