/*
 * Checks that a load row survives the trip through its text card, its grid cells and its binary
 * archive. The helper fills a row, Card and ReadOne turn it into text and back, and ExpectLoads
 * compares the four load values exactly. Card tests first fix the layout with LayoutScope, because
 * the column widths depend on it.
 */
#include <gtest/gtest.h>

#include "records/MxSufLoad.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

CMxSufLoad SufLoad(int load, int elem, int end, int inc, double q1, double q2, double q3, double q4) {
  CMxSufLoad row;
  row.m_nLoad = load;
  row.m_nElem = elem;
  row.m_nEnd = end;
  row.m_nInc = inc;
  row.m_dLoad1 = q1;
  row.m_dLoad2 = q2;
  row.m_dLoad3 = q3;
  row.m_dLoad4 = q4;
  return row;
}

void ExpectLoads(const CMxSufLoad& row, double q1, double q2, double q3, double q4) {
  EXPECT_EQ(row.m_dLoad1, q1);
  EXPECT_EQ(row.m_dLoad2, q2);
  EXPECT_EQ(row.m_dLoad3, q3);
  EXPECT_EQ(row.m_dLoad4, q4);
}

}  // namespace

// The continuation mark stands in column 75 in both layouts, where the reader
// looks for it, so that every row reads back as written.
TEST(MxSufLoad, TwoLineCardsInBothLayoutsReadBack) {
  const std::string shortCard = "    1   10   16    2  2.000000" + std::string(44, ' ') + "1\n" +
                                "  3.000000  4.000000  5.000000\n";
  const std::string longCard = "         1        10        16         2  2.000000" + std::string(24, ' ') + "1\n" +
                               "  3.000000  4.000000  5.000000\n";
  struct Case {
    int longFormat;
    // Binds to the strings declared above, which outlive the loop.
    const std::string& card;
  };
  for (const Case& c : {Case{0, shortCard}, Case{1, longCard}}) {
    LayoutScope layout(c.longFormat);
    CMxSufLoad row = SufLoad(1, 10, 16, 2, 2.0, 3.0, 4.0, 5.0);
    EXPECT_EQ(Card(row), c.card);
    CMxSufLoad read;
    EXPECT_EQ(ReadOne(read, c.card), 1);
    EXPECT_EQ(read.m_nLoad, 1);
    EXPECT_EQ(read.m_nElem, 10);
    EXPECT_EQ(read.m_nEnd, 16);
    EXPECT_EQ(read.m_nInc, 2);
    ExpectLoads(read, 2.0, 3.0, 4.0, 5.0);
  }
  CMxSufLoad comment;
  comment.SetComment("c");
  EXPECT_EQ(Card(comment), "$c\n");
}

TEST(MxSufLoad, ContinuationLine) {
  LayoutScope layout(1);
  const std::string first = "         1        10         0         0  2.000000";
  const std::string marked = first + std::string(24, ' ') + "1\n";

  // No mark: four equal loads, the next line left to the next row.
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(first + "\n  3.000000\n");
  // Shared by both reads: the first row has to look at the following line and, finding no mark on
  // its own, must leave that line for the next row.
  std::string line;
  CMxSufLoad plain, next;
  EXPECT_EQ(plain.ReadCard(ar, line), 1);
  ExpectLoads(plain, 2.0, 2.0, 2.0, 2.0);
  EXPECT_EQ(next.ReadCard(ar, line), 1);
  EXPECT_EQ(next.m_nLoad, 3);  // the line went to the next row

  // "$" lines between the two lines are read past and give no comment.
  CMxSufLoad skipped;
  EXPECT_EQ(ReadOne(skipped, marked + "$ between\n$\n  3.000000  4.000000  5.000000\n"), 1);
  EXPECT_FALSE(skipped.IsComment());
  ExpectLoads(skipped, 2.0, 3.0, 4.0, 5.0);

  // A mark promises a second line. If the text ends or a keyword comes instead, the read returns
  // 0, and the line that stopped it stays in line for the caller.
  CMxSufLoad atEnd, atKeyword;
  EXPECT_EQ(ReadOne(atEnd, marked, &line), 0);
  EXPECT_EQ(line, "");
  EXPECT_EQ(ReadOne(atKeyword, marked + "/nodes\n", &line), 0);
  EXPECT_EQ(line, "/nodes");
}

TEST(MxSufLoad, GridAndArchive) {
  CMxSufLoad row = SufLoad(1, 0, 0, 0, 2.0, 0, 0, 0);
  // With element, End and Inc at 0 the load cell is blank, although m_dLoad1 holds 2.0.
  EXPECT_EQ(row.GetFieldValue(2), "");
  row.m_nElem = 5;
  row.m_nEnd = 9;
  row.m_nInc = 2;
  // End and Inc are the last two cells, after the loads; column 8 is past the end and gives an
  // empty text.
  const char* cells[] = {"1", "5", "    2.0000", "    0.0000", "    0.0000", "    0.0000", "9", "2", ""};
  for (int column = 0; column < 9; ++column) EXPECT_EQ(row.GetFieldValue(column), cells[column]) << column;
  // With 2 as the second argument, column 1 gives End, 9, instead of the element 5.
  EXPECT_EQ(row.GetFieldText(1, 2), "9");
  EXPECT_EQ(row.SetField(5, "7"), 1);
  EXPECT_EQ(row.m_dLoad4, 7.0);
  EXPECT_EQ(row.SetField(8, "7"), 0);

  // Little-endian: two zero words, load 1, element 5, the four loads, then End 9 and Inc 2. The
  // fourth load is the 7.0 set through the grid above.
  const std::string stored = Hex(
      "00000000 00000000 01000000 05000000"
      "0000000000000040 0000000000000000 0000000000000000 0000000000001C40"
      "09000000 02000000");
  EXPECT_EQ(Stored(row), stored);
  ExpectLoads(Loaded<CMxSufLoad>(stored), 2.0, 0, 0, 7.0);
}
