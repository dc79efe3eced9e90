/*
 * Follows a force row through cards, grid cells, the node lookup and its archive records, mostly
 * by writing or loading a literal form and comparing the fields. A row can cover several nodes,
 * from its node to End in steps of Inc, with the same direction and value on all of them. The
 * extra flag travels apart from the rest: it is missing from cards and from the main record, and
 * the extension record carries it.
 */
#include <gtest/gtest.h>

#include "records/MxForce.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

// Arguments follow the card columns; m_nExtra keeps its default of 1.
CMxForce Force(int load, int node, int end, int inc, int dir, double value) {
  CMxForce row;
  row.m_nLoad = load;
  row.m_nNode = node;
  row.m_nEnd = end;
  row.m_nInc = inc;
  row.m_nDir = dir;
  row.m_dValue = value;
  return row;
}

// Leaves out m_nExtra, because neither a card nor the main record brings it back.
void ExpectSameFields(const CMxForce& a, const CMxForce& b) {
  EXPECT_EQ(a.m_nLoad, b.m_nLoad);
  EXPECT_EQ(a.m_nNode, b.m_nNode);
  EXPECT_EQ(a.m_nEnd, b.m_nEnd);
  EXPECT_EQ(a.m_nInc, b.m_nInc);
  EXPECT_EQ(a.m_nDir, b.m_nDir);
  EXPECT_EQ(a.m_dValue, b.m_dValue);
  EXPECT_EQ(a.GetComment(), b.GetComment());
}

}  // namespace

TEST(MxForce, CardsInBothLayoutsReadBack) {
  CMxForce comment;
  // One blank is the text that a bare $ reads as, so this row survives writing and reading
  // unchanged.
  comment.SetComment(" ");
  struct Case {
    int longFormat;
    CMxForce row;
    const char* card;
  };
  // Values take exactly ten columns: -10.500000 touches the direction 3, and 0.001 becomes
  // 1.00000E-3 and touches the 6.
  const Case cases[] = {
      {0, Force(1, 12, 20, 2, 3, -10.5), "    1   12   20    2    3-10.500000\n"},
      {1, Force(1, 12, 20, 2, 3, -10.5), "         1        12        20         2         3-10.500000\n"},
      {0, Force(2, 7, 0, 0, 6, 0.001), "    2    7    0    0    61.00000E-3\n"},
      {1, Force(0, 0, 0, 0, 0, 0), "         0         0         0         0         0         0\n"},
      {0, comment, "$ \n"},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    CMxForce row = c.row;
    EXPECT_EQ(Card(row), c.card);
    CMxForce read;
    EXPECT_EQ(ReadOne(read, c.card), 1);
    ExpectSameFields(read, c.row);
  }
}

TEST(MxForce, ReadsShortLinesCommentsAndSectionEnds) {
  LayoutScope layout(0);
  CMxForce noValue, noDirection, dollar, empty, keyword, end;
  // Fields missing at the end of a short line read as 0, and the card is still accepted.
  EXPECT_EQ(ReadOne(noValue, "    1   12   20    2    3"), 1);
  EXPECT_EQ(noValue.m_nDir, 3);
  EXPECT_EQ(noValue.m_dValue, 0.0);
  EXPECT_EQ(ReadOne(noDirection, "    1   12   20"), 1);
  EXPECT_EQ(noDirection.m_nEnd, 20);
  EXPECT_EQ(noDirection.m_nDir, 0);
  EXPECT_EQ(ReadOne(dollar, "$"), 1);
  EXPECT_EQ(dollar.GetComment(), " ");
  EXPECT_EQ(Card(dollar), "$ \n");
  // A blank line is an empty row, but the end of the text returns 0, as the last check shows.
  EXPECT_EQ(ReadOne(empty, "\n"), 1);
  EXPECT_TRUE(empty.IsEmpty());
  std::string line;
  EXPECT_EQ(ReadOne(keyword, "/pload\n", &line), 0);
  EXPECT_EQ(line, "/pload");
  EXPECT_EQ(ReadOne(end, "", &line), 0);
  EXPECT_EQ(line, "");
}

TEST(MxForce, GridAndPrintTexts) {
  CMxForce row = Force(1, 10, 20, 5, 3, 5.0);
  row.m_nExtra = 0;
  // The grid order is load, node, direction, value, End, Inc, extra flag. The flag's cell is blank
  // at 0, and column 7 does not exist.
  const char* cells[] = {"1", "10", "3", "    5.0000", "20", "5", "", ""};
  for (int column = 0; column < 8; ++column) EXPECT_EQ(row.GetFieldValue(column), cells[column]) << column;
  // Index 2 gives node 10 + 2 * 5 = 20, while the value is the same for each generated node.
  EXPECT_EQ(row.GetFieldText(1, 2), "20");
  EXPECT_EQ(row.GetFieldText(3, 2), "    5.0000");
  EXPECT_EQ(row.GetCount(), 3);
  CMxForce noNode = Force(1, 0, 0, 0, 0, 5.0);
  EXPECT_EQ(noNode.GetFieldValue(3), "");
  EXPECT_EQ(noNode.GetFieldText(1, 0), "");
}

TEST(MxForce, SetFieldByColumn) {
  CMxForce row;
  // Parsing stops at the first character that does not fit, so "2.5x" gives 2.5 and "abc" below
  // gives 0, both accepted.
  EXPECT_EQ(row.SetField(3, "2.5x"), 1);
  EXPECT_EQ(row.SetField(6, "0"), 1);
  EXPECT_EQ(row.SetField(4, "abc"), 1);
  EXPECT_EQ(row.SetField(7, "1"), 0);
  EXPECT_EQ(row.m_dValue, 2.5);
  EXPECT_EQ(row.m_nExtra, 0);
  EXPECT_EQ(row.m_nEnd, 0);
  // A leading $ in column 0 turns the row into a comment, whose text ends at the line break.
  EXPECT_EQ(row.SetField(0, "$note\nmore"), 1);
  EXPECT_EQ(row.GetComment(), "note");
  // A comment row refuses a direction, but a number in column 0 turns it back into a data row.
  EXPECT_EQ(row.SetField(2, "3"), 0);
  EXPECT_EQ(row.SetField(-1, "note"), 0);
  EXPECT_EQ(row.SetField(0, "4"), 1);
  EXPECT_FALSE(row.IsComment());
  EXPECT_EQ(row.m_nLoad, 4);
}

TEST(MxForce, EmptyIgnoresTheExtraFlag) {
  CMxForce fresh;
  EXPECT_EQ(fresh.m_nExtra, 1);
  EXPECT_TRUE(fresh.IsEmpty());
  fresh.m_nExtra = 7;
  EXPECT_TRUE(fresh.IsEmpty());
  // Even the tiniest value counts, so the test for empty must not round or use a tolerance.
  fresh.m_dValue = 1e-300;
  EXPECT_FALSE(fresh.IsEmpty());
}

TEST(MxForce, Covers) {
  struct Case {
    int node, end, inc, askNode, askDir, covers;
  };
  // A node matches on a step within End: 14 is 10 + 2 * 2, 15 falls between steps and 22 lies past
  // 20. End and Inc must both be 0 or both be usable, and node 0 is never covered here. In the
  // last case one more step would give 3000000010, beyond a 32-bit int, so the check must not
  // overflow.
  const Case cases[] = {
      {10, 20, 2, 14, 3, 1}, {10, 20, 2, 15, 3, 0}, {10, 20, 2, 14, 2, 0}, {10, 20, 2, 20, 3, 1},
      {10, 20, 2, 22, 3, 0}, {10, 0, 2, 10, 3, 0},  {10, 0, 0, 10, 3, 1},  {10, 5, 1, 10, 3, 0},
      {10, 20, 0, 10, 3, 0}, {0, 0, 0, 0, 3, 0},    {10, 2147483647, 1000000000, 2000000010, 3, 1},
  };
  for (const Case& c : cases) {
    CMxForce row = Force(1, c.node, c.end, c.inc, 3, 1.0);
    EXPECT_EQ(row.Covers(c.askNode, 1, c.askDir), c.covers) << c.node << " " << c.end << " " << c.askNode;
  }
  // The row belongs to load 1, so asking for load 2 finds nothing.
  EXPECT_EQ(Force(1, 10, 0, 0, 3, 1.0).Covers(10, 2, 3), 0);
}

TEST(MxForce, ArchiveAndExtensionBytes) {
  CMxForce row = Force(1, 12, 20, 2, 3, 2.5);
  row.m_nExtra = 0;
  const std::string stored = Hex(
      "00000000 00000000"          // record base: stored integer, no comment
      "01000000 0C000000 03000000"  // load number, node, direction
      "0000000000000440"            // 2.5
      "14000000 02000000");         // End, Inc
  EXPECT_EQ(Stored(row), stored);
  bool allTaken = false;
  CMxForce loaded = Loaded<CMxForce>(stored, &allTaken);
  EXPECT_TRUE(allTaken);
  ExpectSameFields(loaded, row);
  EXPECT_EQ(loaded.m_nExtra, 1);

  vorn::CArchive ext;
  row.SerializeExt(ext);
  // The extension record puts the node before the load, the reverse of the main record.
  EXPECT_EQ(ext.Bytes(), Hex("0C000000 01000000 00000000"));

  CMxForce named = row;
  named.SetComment("荷重");
  // With a comment, the second integer becomes 1 and is followed by a length byte and the text in
  // Shift-JIS, here two characters in 4 bytes.
  EXPECT_EQ(Stored(named).substr(0, 13), Hex("00000000 01000000 04 89D78F64"));
  // The first 20 bytes end right after the direction, so the value is missing and loading must
  // throw.
  EXPECT_THROW(Loaded<CMxForce>(stored.substr(0, 20)), vorn::ArchiveError);
}

TEST(MxForce, CopyTakesEveryField) {
  CMxForce from = Force(1, 12, 20, 2, 3, 2.5);
  from.m_nExtra = 0;
  from.SetComment("x");
  CMxForce to;
  to.Copy(from);
  ExpectSameFields(to, from);
  EXPECT_EQ(to.m_nExtra, 0);
}
