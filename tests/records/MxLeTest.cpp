/*
 * Checks two small row types, CMxLe and CMxCp, through cards, cells and Copy, and CMxLe through
 * its versioned archive as well. The card layout comes from the global g_bLongFormat, which the
 * tests change under a ScopedValue. Cards, archive and Copy carry different sets of fields, and
 * the tests fix which ones.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ScopedValue.h"
#include "records/CardFormat.h"
#include "records/MxCp.h"
#include "records/MxLe.h"

TEST(MxLe, CardCellsAndCommentEntry) {
  vorn::ScopedValue<int> layout(g_bLongFormat, 0);
  CMxLe le;
  le.m_nNo = 3;
  le.m_dA = 2.5;
  std::string out;
  le.WriteCard(out);
  EXPECT_EQ(out, "    3  2.500000  1.000000\n");
  g_bLongFormat = 1;
  le.WriteCard(out);
  EXPECT_EQ(out, "         3  2.500000  1.000000\n");

  EXPECT_EQ(le.GetFieldValue(1), "  2.5000");
  EXPECT_EQ(le.GetFieldText(2, 0), "  1.0000");
  // Setting the comment reports 1, and repeating the same text reports 0 because nothing changes.
  EXPECT_EQ(le.SetField(-1, "区間"), 1);
  EXPECT_EQ(le.SetField(-1, "区間"), 0);
  EXPECT_EQ(le.SetField(2, "2"), 1);  // a comment row takes its cells and loses its comment
  EXPECT_FALSE(le.IsComment());
  le.SetComment("x");
  // Unlike in CMxForce, a $ in column 0 makes no comment here: the text is parsed as a number and
  // gives 0.
  EXPECT_EQ(le.SetField(0, "$abc"), 1);
  EXPECT_EQ(le.m_nNo, 0);
  EXPECT_FALSE(le.IsComment());
  EXPECT_EQ(le.SetField(3, "1"), 0);

  le.m_dA = 0;
  EXPECT_TRUE(le.IsEmpty());  // D = 2 is not looked at
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("    3  2.500000\n");
  std::string line;
  EXPECT_EQ(le.ReadCard(ar, line), 0);
}

TEST(MxLe, ArchiveKeepsDataAndLosesComment) {
  CMxLe le;
  le.m_nNo = 2;
  le.m_dA = 0.5;
  le.m_dSecond = -1;
  le.m_dD = 2;
  le.m_nExtra = 7;
  le.SetComment("lost");
  vorn::CArchive ar;
  le.Serialize(ar);
  // Number, version 201, extra, then three reals: 3 * 4 + 3 * 8 = 36 bytes. The comment has no
  // place in it.
  const std::string expected(
      "\2\0\0\0"
      "\xC9\0\0\0"
      "\7\0\0\0"
      "\0\0\0\0\0\0\xE0\x3F"
      "\0\0\0\0\0\0\xF0\xBF"
      "\0\0\0\0\0\0\0\x40",
      36);
  EXPECT_EQ(ar.Bytes(), expected);
  vorn::CArchive in(expected);
  CMxLe back;
  back.Serialize(in);
  EXPECT_EQ(back.m_nNo, 2);
  EXPECT_EQ(back.m_nExtra, 7);
  EXPECT_EQ(back.m_dSecond, -1);
  EXPECT_EQ(back.m_dD, 2);
  EXPECT_FALSE(back.IsComment());

  // Version 200 carries no D.
  vorn::CArchive old(
      std::string("\2\0\0\0"
                  "\xC8\0\0\0"
                  "\7\0\0\0"
                  "\0\0\0\0\0\0\xE0\x3F"
                  "\0\0\0\0\0\0\0\0",
                  28));
  CMxLe older;
  // Preset to 5 to show that loading the older version puts back the default 1.0.
  older.m_dD = 5;
  older.Serialize(old);
  EXPECT_EQ(older.m_dD, 1.0);
  EXPECT_TRUE(old.AtEnd());

  CMxLe copy;
  copy.m_nExtra = 3;
  copy.Copy(le);
  // Copy keeps the target's own m_nExtra, yet takes the comment that the archive drops.
  EXPECT_EQ(copy.m_nExtra, 3);
  EXPECT_EQ(copy.m_dSecond, -1);
  EXPECT_EQ(copy.GetComment(), "lost");
}

TEST(MxCp, CardAndCells) {
  // Held in an optional so that reset can end the short layout before the test does.
  std::optional<vorn::ScopedValue<int>> layout(std::in_place, g_bLongFormat, 0);
  CMxCp cp;
  EXPECT_TRUE(cp.IsEmpty());
  cp.SetField(0, "1");
  cp.SetField(1, "20");
  cp.SetField(2, "0.5");
  cp.SetField(3, "3");
  cp.SetField(4, "9");
  std::string out;
  cp.WriteCard(out);
  // The fifth value, 9, is absent from the card, though the grid and Copy carry it.
  EXPECT_EQ(out, "    1   20  0.500000  3.000000\n");
  layout.reset();
  EXPECT_EQ(cp.GetFieldValue(4), "  9.0000");
  EXPECT_EQ(cp.SetField(5, "1"), 0);
  CMxCp copy;
  copy.Copy(cp);
  EXPECT_EQ(copy.m_dFifth, 9);
  cp.SetComment("c");
  cp.WriteCard(out);
  EXPECT_EQ(out, "$c\n");
}
