/*
 * Checks a member load row with two load values and two positions through its card, its grid cells
 * and its archive bytes. PLoad builds a row from plain values, and ExpectSameFields compares what
 * comes back after reading a card or loading an archive. The card and the archive keep the fields
 * in different orders, so each has its own literal text or bytes.
 */
#include <gtest/gtest.h>

#include "records/MxPLoad.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

CMxPLoad PLoad(int load, int elem, int end, int inc, int dir, double qi, double qj, double ai, double aj) {
  CMxPLoad row;
  row.m_nLoad = load;
  row.m_nElem = elem;
  row.m_nEnd = end;
  row.m_nInc = inc;
  row.m_nDir = dir;
  row.m_dLoadI = qi;
  row.m_dLoadJ = qj;
  row.m_dPosI = ai;
  row.m_dPosJ = aj;
  return row;
}

// Doubles are compared exactly, so the rows used here hold values that survive six decimals on a
// card.
void ExpectSameFields(const CMxPLoad& a, const CMxPLoad& b) {
  EXPECT_EQ(a.m_nLoad, b.m_nLoad);
  EXPECT_EQ(a.m_nElem, b.m_nElem);
  EXPECT_EQ(a.m_nEnd, b.m_nEnd);
  EXPECT_EQ(a.m_nInc, b.m_nInc);
  EXPECT_EQ(a.m_nDir, b.m_nDir);
  EXPECT_EQ(a.m_dLoadI, b.m_dLoadI);
  EXPECT_EQ(a.m_dLoadJ, b.m_dLoadJ);
  EXPECT_EQ(a.m_dPosI, b.m_dPosI);
  EXPECT_EQ(a.m_dPosJ, b.m_dPosJ);
  EXPECT_EQ(a.GetComment(), b.GetComment());
}

}  // namespace

TEST(MxPLoad, CardsInBothLayoutsReadBack) {
  struct Case {
    int longFormat;
    CMxPLoad row;
    const char* card;
  };
  // A default row has its second position at 1, as the first card shows.
  const Case cases[] = {
      {0, CMxPLoad(), "    0    0    0    0    0         0         0         0  1.000000\n"},
      {0, PLoad(3, 101, 109, 2, 3, -12.5, -6.25, 0.25, 0.75),
       "    3  101  109    2    3-12.500000 -6.250000  0.250000  0.750000\n"},
      {1, PLoad(3, 101, 109, 2, 3, -12.5, -6.25, 0.25, 0.75),
       "         3       101       109         2         3-12.500000 -6.250000  0.250000  0.750000\n"},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    CMxPLoad row = c.row;
    EXPECT_EQ(Card(row), c.card);
    CMxPLoad read;
    EXPECT_EQ(ReadOne(read, c.card), 1);
    ExpectSameFields(read, c.row);
  }
}

TEST(MxPLoad, BlankPositionsReadAsZero) {
  LayoutScope layout(0);
  CMxPLoad row;
  // The line ends before the positions. The second one starts at 1 in a new row, so reading has to
  // overwrite it with 0, not leave it alone.
  EXPECT_EQ(ReadOne(row, "    3  101    0    0    3-12.500000 -6.250000"), 1);
  EXPECT_EQ(row.m_dLoadJ, -6.25);
  EXPECT_EQ(row.m_dPosI, 0.0);
  EXPECT_EQ(row.m_dPosJ, 0.0);
}

TEST(MxPLoad, GridPrintAndEmptiness) {
  CMxPLoad row = PLoad(0, 0, 0, 0, 0, 0, 0, 0.3, 1.0);
  EXPECT_EQ(row.GetFieldValue(5), "");
  EXPECT_TRUE(row.IsEmpty());  // the positions are not looked at
  // A load number alone does not fill the position cell; it stays blank until the element number
  // is set.
  row.m_nLoad = 1;
  EXPECT_EQ(row.GetFieldValue(5), "");
  row.m_nElem = 10;
  row.m_nEnd = 14;
  row.m_nInc = 2;
  const char* cells[] = {"1", "10", "", "    0.0000", "    0.0000", "    0.3000", "    1.0000", "14", "2", ""};
  for (int column = 0; column < 10; ++column) EXPECT_EQ(row.GetFieldValue(column), cells[column]) << column;
  // Item 1 of the generated range is 10 + 1 * 2 = 12, and 10, 12 and 14 make the count of 3.
  EXPECT_EQ(row.GetFieldText(1, 1), "12");
  EXPECT_EQ(row.GetCount(), 3);
  EXPECT_EQ(row.SetField(6, "0.5"), 1);
  EXPECT_EQ(row.m_dPosJ, 0.5);
  EXPECT_EQ(row.SetField(9, "1"), 0);
}

TEST(MxPLoad, ArchiveBytes) {
  CMxPLoad row = PLoad(1, 2, 6, 2, 3, 2.5, 2.5, 0.0, 1.0);
  // After eight bytes of record base come load, element and direction, then the four reals. End
  // and increment, which stand third and fourth on the card, are stored last.
  const std::string stored = Hex(
      "00000000 00000000"
      "01000000 02000000 03000000"
      "0000000000000440 0000000000000440 0000000000000000 000000000000F03F"
      "06000000 02000000");
  EXPECT_EQ(Stored(row), stored);
  ExpectSameFields(Loaded<CMxPLoad>(stored), row);
}
