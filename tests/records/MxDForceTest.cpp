/*
 * Checks a force row through its cards, its grid cells, Copy and MergeDir. Cards are written and
 * read back under both layouts, and cell edits decide whether the row is empty and how many nodes
 * it generates. MergeDir joins direction bits of rows that otherwise agree.
 */
#include <gtest/gtest.h>

#include "records/MxDForce.h"
#include "support/CardTestSupport.h"

TEST(MxDForce, CardsInBothLayouts) {
  CMxDForce force;
  force.m_nNode = 10;
  force.m_nEnd = 20;
  force.m_nInc = 5;
  force.m_nFunction = 2;
  force.m_nDirBits = 3;
  force.m_dMult = 1.5;
  const struct {
    int longFormat;
    const char* card;
  } cases[] = {
      {0, "   10   20    5    2    3  1.500000\n"},
      {1, "        10        20         5         2         3  1.500000\n"},
  };
  for (const auto& c : cases) {
    LayoutScope layout(c.longFormat);
    std::string out;
    force.WriteCard(out);
    EXPECT_EQ(out, c.card);
    // The bare $ line after the card shows that the first ReadCard takes one line and leaves the
    // next row in place.
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(std::string(c.card) + "$\n");
    std::string line;
    CMxDForce back, dollar;
    EXPECT_EQ(back.ReadCard(ar, line), 1);
    EXPECT_EQ(back.m_nEnd, 20);
    EXPECT_EQ(back.m_nInc, 5);
    EXPECT_EQ(back.m_nFunction, 2);
    EXPECT_EQ(back.m_nDirBits, 3);
    EXPECT_EQ(back.m_dMult, 1.5);
    EXPECT_EQ(dollar.ReadCard(ar, line), 1);
    EXPECT_EQ(dollar.GetComment(), " ");
  }
}

TEST(MxDForce, GeneratedItemsAndCells) {
  CMxDForce force;
  EXPECT_TRUE(force.IsEmpty());
  for (int column = 0; column < 6; ++column) force.SetField(column, "");
  EXPECT_TRUE(force.IsEmpty());
  force.SetField(3, "1");
  EXPECT_FALSE(force.IsEmpty());
  force.SetField(3, "0");
  EXPECT_TRUE(force.IsEmpty());

  force.SetField(0, "10");
  force.SetField(4, "20");
  force.SetField(5, "5");
  force.SetField(3, "2500");
  // Nodes 10, 15 and 20: (20 - 10) / 5 + 1 = 3, so index 2 below is the last item.
  EXPECT_EQ(force.GetCount(), 3);
  EXPECT_EQ(force.GetFieldText(0, 0), "10");
  EXPECT_EQ(force.GetFieldText(0, 1), "15");
  EXPECT_EQ(force.GetFieldText(0, 2), "20");
  EXPECT_EQ(force.GetFieldText(3, 2), "   2.5e+03");
  EXPECT_EQ(force.GetFieldValue(1), "");
  EXPECT_EQ(force.SetField(6, "1"), 0);

  CMxDForce copy;
  copy.Copy(force);
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.m_dMult, 2500);
}

TEST(MxDForce, MergeDir) {
  auto make = [](int node, int bits) {
    CMxDForce f;
    f.m_nNode = node;
    f.m_nFunction = 1;
    f.m_dMult = 2.0;
    f.m_nDirBits = bits;
    return f;
  };
  CMxDForce first = make(5, 1);
  // The rows differ in their direction bits alone, so the bits are joined: 1 | 2 = 3.
  EXPECT_EQ(first.MergeDir(make(5, 2)), 1);
  EXPECT_EQ(first.m_nDirBits, 3);
  EXPECT_EQ(first.MergeDir(make(6, 4)), 0);
  CMxDForce other = make(5, 4);
  // A difference of 0.0000001 in the factor is already enough to refuse the merge.
  other.m_dMult = 2.0000001;
  EXPECT_EQ(first.MergeDir(other), 0);
  CMxDForce comment = make(5, 4);
  comment.SetComment("c");
  EXPECT_EQ(first.MergeDir(comment), 0);
  // The refused merges have left the bits at 3.
  EXPECT_EQ(first.m_nDirBits, 3);
}
