/*
 * Checks a row with a node, three more integers and a multiplier through its card, grid, copy and
 * archive. The card test reads several rows from one text in sequence, so each call has to stop
 * exactly where the next one begins. The second test changes a single row step by step, and its
 * later checks depend on the values set earlier.
 */
#include <gtest/gtest.h>

#include "records/MxQuake.h"
#include "support/CardTestSupport.h"

TEST(MxQuake, CardsInBothLayouts) {
  CMxQuake quake;
  quake.m_nNode = 101;
  quake.m_nWave = 1;
  quake.m_nDir = 1;
  const struct {
    int longFormat;
    const char* card;
  } cases[] = {
      {0, "  101    1    1    1  1.000000\n"},
      {1, "       101         1         1         1  1.000000\n"},
  };
  for (const auto& c : cases) {
    LayoutScope layout(c.longFormat);
    std::string out = "old";
    EXPECT_EQ(quake.WriteCard(out), 1);
    EXPECT_EQ(out, c.card);

    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(std::string(c.card) + "$ note\n\n/next\n");
    std::string line;
    CMxQuake back, comment, empty, end;
    // A new row already holds 1 here, so it is cleared first to show that the 1 comes from the
    // card.
    back.m_nSecond = 0;
    EXPECT_EQ(back.ReadCard(ar, line), 1);
    EXPECT_EQ(back.m_nNode, 101);
    EXPECT_EQ(back.m_nSecond, 1);
    EXPECT_EQ(back.m_nWave, 1);
    EXPECT_EQ(back.m_nDir, 1);
    EXPECT_EQ(back.m_dMult, 1.0);
    // A "$" line is a row of its own and is not joined to what follows. The empty line after it is
    // a row too, and the keyword then ends the reading.
    EXPECT_EQ(comment.ReadCard(ar, line), 1);
    EXPECT_EQ(comment.GetComment(), " note");
    EXPECT_EQ(empty.ReadCard(ar, line), 1);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(end.ReadCard(ar, line), 0);
    EXPECT_EQ(line, "/next");
  }
  quake.SetComment("c");
  std::string out;
  quake.WriteCard(out);
  EXPECT_EQ(out, "$c\n");
}

TEST(MxQuake, GridCellsEmptinessCopyAndArchive) {
  CMxQuake quake;
  EXPECT_TRUE(quake.IsEmpty());
  EXPECT_EQ(quake.GetFieldValue(0), "0");
  EXPECT_EQ(quake.GetFieldValue(1), "");
  EXPECT_EQ(quake.GetFieldValue(3), "    1.0000");
  EXPECT_EQ(quake.SetField(3, "-0.5"), 1);
  EXPECT_FALSE(quake.IsEmpty());
  EXPECT_EQ(quake.GetFieldText(3, 5), "   -0.5000");
  EXPECT_EQ(quake.SetField(4, "1"), 0);
  // A text starting with "$" in the first cell turns the row into a comment, and other cells then
  // refuse input. A number in that same cell turns it back.
  EXPECT_EQ(quake.SetField(0, "$name"), 1);
  EXPECT_EQ(quake.SetField(1, "3"), 0);
  EXPECT_EQ(quake.SetField(0, "7"), 1);
  EXPECT_FALSE(quake.IsComment());
  quake.m_nSecond = 4;

  CMxQuake copy;
  copy.m_nSecond = 9;
  copy.Copy(quake);
  EXPECT_EQ(copy.m_nNode, 7);
  EXPECT_EQ(copy.m_dMult, -0.5);
  // Copy leaves this field of the target alone, although the archive below stores it as the second
  // integer.
  EXPECT_EQ(copy.m_nSecond, 9);

  vorn::CArchive ar;
  quake.Serialize(ar);
  // The text contains zero bytes, so the length of 32 is given: eight for the record base, four
  // integers and one double.
  const std::string expected(
      "\0\0\0\0\0\0\0\0"
      "\7\0\0\0\4\0\0\0\0\0\0\0\0\0\0\0"
      "\0\0\0\0\0\0\xE0\xBF",
      32);
  EXPECT_EQ(ar.Bytes(), expected);
  vorn::CArchive in(expected);
  CMxQuake back;
  back.Serialize(in);
  EXPECT_EQ(back.m_nSecond, 4);
  EXPECT_EQ(back.m_dMult, -0.5);
}
