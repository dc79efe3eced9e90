/*
 * Checks mass rows, whose directions are kept as bits: bit 0 for direction 1 up to bit 5 for
 * direction 6. The same bits appear as one card per direction, as a six-digit text in exchange
 * lines, and as separate grid cells, so the tests mostly compare conversions between these forms.
 * The last test covers an old row type that is still loaded and stored but otherwise takes no
 * part.
 */
#include <gtest/gtest.h>

#include "records/MxMass.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

CMxMass Mass(int node, int end, int inc, int dirs, double mass) {
  CMxMass row;
  row.m_nNode = node;
  row.m_nEnd = end;
  row.m_nInc = inc;
  row.m_nDirs = dirs;
  row.m_dMass = mass;
  return row;
}

// Takes the row by value so that temporaries can be passed to WriteExchange; the return code is
// handed out on request.
std::string Exchange(CMxMass row, int* result = nullptr) {
  std::string out;
  const int r = row.WriteExchange(out);
  if (result) *result = r;
  return out;
}

}  // namespace

TEST(MxMass, OneCardPerDirection) {
  struct Case {
    int longFormat;
    CMxMass row;
    const char* cards;
  };
  // 0x21 has bits 0 and 5 set, which gives cards for directions 1 and 6. A row without directions
  // writes no card, even though it has a mass.
  const Case cases[] = {
      {0, Mass(7, 0, 0, 0x21, 5.5), "    7    0    0    1  5.500000\n    7    0    0    6  5.500000\n"},
      {1, Mass(7, 11, 2, 0x04, 5.5), "         7        11         2         3  5.500000\n"},
      {0, Mass(7, 0, 0, 0, 5.5), ""},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    CMxMass row = c.row;
    EXPECT_EQ(Card(row), c.cards);
  }
}

TEST(MxMass, DirectionCodesOnReading) {
  LayoutScope layout(0);
  struct Case {
    const char* card;
    int bits;
  };
  // Each decimal digit names a direction: 36 sets bits 2 and 5, 0x04 | 0x20 = 0x24. A digit 0 sets
  // nothing, so 106 gives 0x01 | 0x20 = 0x21.
  const Case cases[] = {
      {"    3    0    0   36  5.000000", 0x24}, {"    3    0    0    3  5.000000", 0x04},
      {"    3    0    0  123  5.000000", 0x07}, {"    3    0    0  106  5.000000", 0x21},
      {"    3    0    0    0  5.000000", 0x00},
  };
  for (const Case& c : cases) {
    CMxMass row;
    EXPECT_EQ(ReadOne(row, c.card), 1);
    EXPECT_EQ(row.m_nDirs, c.bits) << c.card;
    EXPECT_EQ(row.m_nNode, 3);
    EXPECT_EQ(row.m_dMass, 5.0);
  }
  CMxMass longRow;
  // Takes over from the short layout above for the rest of the test.
  LayoutScope longLayout(1);
  EXPECT_EQ(ReadOne(longRow, "         7        11         2         3  5.500000"), 1);
  EXPECT_EQ(longRow.m_nEnd, 11);
  EXPECT_EQ(longRow.m_nInc, 2);
  EXPECT_EQ(longRow.m_nDirs, 0x04);
}

TEST(MxMass, ExchangeLines) {
  int result = -1;
  // One line per node 1, 3 and 5. The direction text starts with direction 1 on the left, so 0x21
  // becomes 100001.
  EXPECT_EQ(Exchange(Mass(1, 5, 2, 0x21, 2.5), &result),
            "         1,100001,  2.500000e+000\n"
            "         3,100001,  2.500000e+000\n"
            "         5,100001,  2.500000e+000\n");
  EXPECT_EQ(result, 1);
  // A step away from End fails with 0, whereas the downward run below returns 1 but also writes
  // nothing.
  EXPECT_EQ(Exchange(Mass(5, 1, 2, 1, 1.0), &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Exchange(Mass(5, 1, -2, 1, 1.0), &result), "");
  EXPECT_EQ(result, 1);
  // Stepping down from End itself: the node alone, and the walk ends.
  EXPECT_EQ(Exchange(Mass(5, 5, -2, 1, 1.0), &result), "         5,100000,  1.000000e+000\n");
  EXPECT_EQ(result, 1);
  // A comment does not keep a mass row out of the exchange text, whereas an element row returns 0
  // there.
  CMxMass comment = Mass(4, 0, 0, 0, 0);
  comment.SetComment("c");
  EXPECT_EQ(Exchange(comment), "         4,000000,  0.000000e+000\n");

  // In the second line the direction text is just "11". It is read from the left, so it means
  // directions 1 and 2, the same as 110000.
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(
      "        12, 110000,  2.500000e+000\n9,11,3\n\n\"NEXT\"\n");
  std::string line;
  CMxMass first, shortText, empty, tag;
  EXPECT_EQ(first.ReadExchange(ar, line), 1);
  EXPECT_EQ(first.m_nNode, 12);
  EXPECT_EQ(first.m_nDirs, 0x03);
  EXPECT_EQ(first.m_dMass, 2.5);
  EXPECT_EQ(shortText.ReadExchange(ar, line), 1);
  EXPECT_EQ(shortText.m_nDirs, 0x03);
  EXPECT_EQ(shortText.m_dMass, 3.0);
  // The empty line yields an empty row; the quoted tag is what ends the section.
  EXPECT_EQ(empty.ReadExchange(ar, line), 1);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(tag.ReadExchange(ar, line), 0);
  EXPECT_EQ(line, "\"NEXT\"");
}

TEST(MxMass, GridCells) {
  CMxMass row = Mass(0, 0, 0, 0x05, 3.0);
  // Columns 1 to 6 show the direction bits and column 7 the mass; 0x05 marks directions 1 and 3.
  // The node cell is blank at 0.
  const char* cells[] = {"", "1", "0", "1", "0", "0", "0", "    3.0000", "", "", ""};
  for (int column = 0; column < 11; ++column) EXPECT_EQ(row.GetFieldValue(column), cells[column]) << column;
  row = Mass(4, 8, 2, 0, 0);
  EXPECT_EQ(row.GetFieldText(0, 2), "8");
  EXPECT_EQ(row.GetFieldValue(7), "");
  // The cell text is taken as a number, so "1.0" sets the bit, while "0" and an empty text both
  // clear it.
  EXPECT_EQ(row.SetField(3, "1.0"), 1);
  EXPECT_EQ(row.m_nDirs, 0x04);
  EXPECT_EQ(row.SetField(3, "0"), 1);
  EXPECT_EQ(row.m_nDirs, 0);
  // Set again by hand, so that the empty text has a bit to clear.
  row.m_nDirs = 0x04;
  EXPECT_EQ(row.SetField(3, ""), 1);
  EXPECT_EQ(row.m_nDirs, 0);
  EXPECT_EQ(row.SetField(6, "1"), 1);
  EXPECT_EQ(row.GetDirText(), "000001");
  EXPECT_EQ(row.SetField(10, "1"), 0);
}

TEST(MxMass, MergeDir) {
  CMxMass x = Mass(3, 0, 0, 0x01, 5.0);
  CMxMass y = Mass(3, 0, 0, 0x02, 5.0);
  EXPECT_EQ(x.MergeDir(&y), 1);
  EXPECT_EQ(x.m_nDirs, 0x03);
  CMxMass otherMass = Mass(3, 0, 0, 0x04, 6.0);
  // A different mass, a null pointer or a comment row refuses the merge and leaves the bits as
  // they were.
  EXPECT_EQ(x.MergeDir(&otherMass), 0);
  EXPECT_EQ(x.MergeDir(nullptr), 0);
  CMxMass comment = Mass(3, 0, 0, 0x04, 5.0);
  comment.SetComment("c");
  EXPECT_EQ(x.MergeDir(&comment), 0);
  EXPECT_EQ(x.m_nDirs, 0x03);
}

TEST(MxMass, ArchiveBytes) {
  CMxMass row = Mass(3, 9, 2, 0x21, 2.5);
  // After eight base bytes come node, direction bits, mass, End and Inc.
  const std::string stored = Hex("00000000 00000000 03000000 21000000 0000000000000440 09000000 02000000");
  EXPECT_EQ(Stored(row), stored);
  CMxMass loaded = Loaded<CMxMass>(stored);
  EXPECT_EQ(loaded.m_nDirs, 0x21);
  EXPECT_EQ(loaded.m_nEnd, 9);
}

TEST(MxOldNodeForce, StoredOnlyAndOtherwiseInert) {
  // The layout of a mass row with one more integer at the end, here 7.
  const std::string stored =
      Hex("00000000 00000000 03000000 21000000 0000000000000440 09000000 02000000 07000000");
  bool allTaken = false;
  CMxOldNodeForce row = Loaded<CMxOldNodeForce>(stored, &allTaken);
  EXPECT_TRUE(allTaken);
  EXPECT_EQ(row.m_nLegacy, 7);
  EXPECT_EQ(row.m_nNode, 3);
  EXPECT_EQ(Stored(row), stored);

  std::string out = "kept";
  EXPECT_EQ(row.WriteCard(out), 0);
  EXPECT_EQ(row.WriteExchange(out), 0);
  EXPECT_EQ(ReadOne(row, "    1    0    0    1  1.000000\n"), 0);
  EXPECT_EQ(row.GetFieldValue(0), "");
  EXPECT_EQ(row.GetFieldText(7, 0), "");
  // The edit is reported as accepted, yet the node stays 3.
  EXPECT_EQ(row.SetField(0, "99"), 1);
  EXPECT_EQ(row.m_nNode, 3);
  // Even a newly made row does not count as empty.
  EXPECT_EQ(CMxOldNodeForce().IsEmpty(), 0);
  row.m_nInc = 1;
  // Nodes 3 to 9 in steps of 1 would be 7 items, but this type counts as one.
  EXPECT_EQ(row.GetCount(), 1);
}
