/*
 * Checks rows for four-node and three-node elements: their cards in both layouts, their grid
 * cells, their archives and the link from a curved element to its section. A row can stand for a
 * series of elements: its number runs up to End in steps of the increment, and the node numbers
 * move by the same step. Queries such as UsesNode and HasNumber therefore look at the generated
 * elements, not just at the numbers typed in the row.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "records/MxCQLine.h"
#include "records/MxCQuad.h"
#include "records/MxSection.h"
#include "support/CardTestSupport.h"

using namespace std::literals;

namespace {

CMxCQuad Quad(int no, int end, int inc, int section, int n1, int n2, int n3, int n4) {
  CMxCQuad row;
  row.m_nNo = no;
  row.m_nEnd = end;
  row.m_nInc = inc;
  row.m_nSection = section;
  row.m_nNode1 = n1;
  row.m_nNode2 = n2;
  row.m_nNode3 = n3;
  row.m_nNode4 = n4;
  return row;
}

CMxCQLine Curve(int no, int end, int inc, int section, int i, int j, int k) {
  CMxCQLine row;
  row.m_nNo = no;
  row.m_nEnd = end;
  row.m_nInc = inc;
  row.m_nSection = section;
  row.m_nNodeI = i;
  row.m_nNodeJ = j;
  row.m_nNodeK = k;
  return row;
}

}  // namespace

TEST(MxCQuad, Cards) {
  struct Case {
    int longFormat;
    CMxCQuad row;
    const char* card;
  };
  const Case cases[] = {
      {0, Quad(1, 0, 0, 2, 10, 11, 21, 20), "    1    0    0    2   10   11   21   20\n"},
      {1, Quad(1, 0, 0, 2, 10, 11, 21, 20),
       "         1         0         0         2        10        11        21        20\n"},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    CMxCQuad back = ReadRow<CMxCQuad>(c.card);
    EXPECT_EQ(back.m_nNo, 1);
    EXPECT_EQ(back.m_nSection, 2);
    EXPECT_EQ(back.m_nNode1, 10);
    EXPECT_EQ(back.m_nNode4, 20);
    // Starts with stale text to show that WriteCard replaces the string instead of adding to it.
    std::string out = "stale";
    EXPECT_EQ(back.WriteCard(out), 1);
    EXPECT_EQ(out, c.card);
  }
  LayoutScope layout(0);
  // A bare "$" is kept as a comment of one blank, so the row remains a comment row and is written
  // back as "$ ".
  CMxCQuad comment = ReadRow<CMxCQuad>("$");
  EXPECT_EQ(comment.GetComment(), " ");
  std::string out;
  comment.WriteCard(out);
  EXPECT_EQ(out, "$ \n");
}

// The row stands for elements 1, 11 and 21. The second argument of GetFieldText picks the element
// from 0: column 3 of element 1 is node 11 + 10 = 21, while the section stays 2. UsesNode(41)
// holds because the third node ends at 21 + 20.
TEST(MxCQuad, CellsAndNodes) {
  CMxCQuad row = Quad(1, 21, 10, 2, 10, 11, 21, 20);
  EXPECT_EQ(row.GetFieldText(3, 1), "21");
  EXPECT_EQ(row.GetFieldText(1, 1), "2");
  EXPECT_EQ(row.GetFieldText(0, 2), "21");
  EXPECT_EQ(row.GetFieldValue(6), "21");
  EXPECT_EQ(row.GetFieldValue(7), "10");
  EXPECT_EQ(row.GetFieldValue(8), "");
  EXPECT_EQ(row.GetCount(), 1);
  EXPECT_EQ(row.UsesNode(41), 1);
  EXPECT_EQ(row.UsesNode(40), 1);
  EXPECT_EQ(row.UsesNode(50), 0);

  // With an increment of 1 and End 0 the row uses no node, not even its own. An increment of 0
  // means a single element, and a row numbered 0 uses none.
  EXPECT_EQ(Quad(1, 0, 1, 2, 10, 11, 21, 20).UsesNode(10), 0);
  EXPECT_EQ(Quad(1, 0, 0, 2, 10, 11, 21, 20).UsesNode(21), 1);
  EXPECT_EQ(Quad(0, 0, 0, 2, 10, 11, 21, 20).UsesNode(21), 0);

  CMxCQuad edited;
  EXPECT_EQ(edited.SetField(5, "20"), 1);
  EXPECT_EQ(edited.m_nNode4, 20);
  EXPECT_EQ(edited.SetField(8, "1"), 0);
  // A node number of 0 counts as unset, so the row is empty again.
  edited.SetField(5, "0");
  EXPECT_TRUE(edited.IsEmpty());
}

TEST(MxCQuad, ArchiveAndCopy) {
  CMxCQuad row = Quad(1, 0, 0, 2, 10, 11, 21, 20);
  vorn::CArchive store;
  row.Serialize(store);
  // Two words of the base record come first, then the eight numbers in little-endian order, such
  // as 0x15 for node 21. The sv suffix is needed because a plain C string would end at the first
  // zero byte.
  EXPECT_EQ(store.Bytes(), "\0\0\0\0"sv
                           "\0\0\0\0"sv
                           "\x01\0\0\0"sv
                           "\0\0\0\0"sv
                           "\0\0\0\0"sv
                           "\x02\0\0\0"sv
                           "\x0a\0\0\0"sv
                           "\x0b\0\0\0"sv
                           "\x15\0\0\0"sv
                           "\x14\0\0\0"sv);
  vorn::CArchive load(store.Bytes());
  CMxCQuad back;
  back.Serialize(load);
  CMxCQuad copy;
  copy.Copy(back);
  EXPECT_EQ(copy.m_nNode3, 21);
  EXPECT_TRUE(load.AtEnd());
}

TEST(MxCQLine, CardsAndQueries) {
  LayoutScope layout(0);
  CMxCQLine row = Curve(5, 9, 2, 3, 10, 11, 12);
  std::string out;
  row.WriteCard(out);
  EXPECT_EQ(out, "    5    9    2    3   10   11   12\n");
  CMxCQLine back = ReadRow<CMxCQLine>(out);
  EXPECT_EQ(back.m_nNodeK, 12);
  EXPECT_EQ(back.m_nEnd, 9);

  // Elements 5, 7 and 9 move the nodes by 0, 2 and 4, so 13 is 11 + 2 and 16 is 12 + 4. 17 lies
  // past the last.
  EXPECT_EQ(row.UsesNode(13), 1);
  EXPECT_EQ(row.UsesNode(16), 1);
  EXPECT_EQ(row.UsesNode(17), 0);
  EXPECT_EQ(row.HasNumber(7), 1);
  // 8 falls between two steps, and 11 is past End 9.
  EXPECT_EQ(row.HasNumber(8), 0);
  EXPECT_EQ(row.HasNumber(11), 0);
  EXPECT_EQ(row.GetFieldText(4, 2), "16");
  EXPECT_EQ(row.GetFieldValue(5), "9");
  EXPECT_EQ(row.GetFieldValue(6), "2");
  // A comment row stands for no element, so even its own number is no longer found.
  row.SetComment("c");
  EXPECT_EQ(row.HasNumber(5), 0);

  LayoutScope longLayout(1);
  Curve(5, 9, 2, 3, 10, 11, 12).WriteCard(out);
  EXPECT_EQ(out, "         5         9         2         3        10        11        12\n");
}

// The section is a borrowed pointer that the row does not own. Copy leaves it null, so a copied
// row must be linked again with SetSection.
TEST(MxCQLine, LinksAreNotCopiedOrStored) {
  CMxRecord section;
  section.SetComment("S1");
  CMxCQLine row = Curve(5, 0, 0, 3, 10, 11, 12);
  EXPECT_EQ(row.GetSectionComment(), "");
  row.SetSection(&section);
  EXPECT_EQ(row.GetSectionComment(), "S1");
  CMxCQLine copy;
  copy.Copy(row);
  EXPECT_EQ(copy.m_pSection, nullptr);
  EXPECT_EQ(copy.m_nNodeK, 12);

  vorn::CArchive store;
  row.Serialize(store);
  // Eight bytes of the base record and seven four-byte numbers, which leaves no room for the link.
  EXPECT_EQ(store.Bytes().size(), 8u + 7 * 4);
}

TEST(MxCQLine, SectionNumberAndVectorThroughTheLink) {
  CMxCQLine row = Curve(5, 0, 0, 3, 10, 11, 12);
  // Starting from 9 shows that a row without a link writes zeros and does not leave the caller's
  // values standing.
  double v[3] = {9, 9, 9};
  row.GetSectionVector(v[0], v[1], v[2]);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[1], 0.0);
  EXPECT_EQ(v[2], 0.0);
  EXPECT_EQ(row.GetSectionNumber(), 0);  // the row's own number 3 is not the link's

  CMxSection section;
  section.m_nNo = 7;
  section.m_dVx = 0.5, section.m_dVy = -1, section.m_dVz = 2;
  row.SetSection(&section);
  row.GetSectionVector(v[0], v[1], v[2]);
  EXPECT_EQ(v[0], 0.5);
  EXPECT_EQ(v[1], -1.0);
  EXPECT_EQ(v[2], 2.0);
  EXPECT_EQ(row.GetSectionNumber(), 7);
}
