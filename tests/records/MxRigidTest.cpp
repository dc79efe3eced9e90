/*
 * Tests two row classes, CMxRigid and CMxNdEqual, by writing cards, reading them back and
 * comparing archive bytes. The LayoutScope in force decides the field width for both writing and
 * reading, so one has to be alive around any card work. CMxRigid archives its comment with the
 * base part, while CMxNdEqual archives its five numbers only.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "records/MxNdEqual.h"
#include "records/MxRigid.h"
#include "support/CardTestSupport.h"

using namespace std::literals;

TEST(MxRigid, NameLineAndDataLine) {
  LayoutScope layout(0);
  CMxRigid row;
  row.m_nNo = 3;
  row.m_nMaster = 120;
  row.SetComment("P1");
  // The old text has to disappear: WriteCard replaces the string and does not append to it.
  std::string out = "stale";
  EXPECT_EQ(row.WriteCard(out), 1);
  EXPECT_EQ(out, "$P1\n    3  120\n");

  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(out);
  CMxRigid back;
  std::string line;
  EXPECT_EQ(back.ReadCard(ar, line), 1);
  EXPECT_EQ(back.GetComment(), "P1");
  EXPECT_EQ(back.m_nNo, 3);
  EXPECT_EQ(back.m_nMaster, 120);

  // From here on fields are ten characters wide instead of five. A row without a comment writes no
  // "$" line.
  LayoutScope longLayout(1);
  CMxRigid unnamed;
  unnamed.m_nNo = 3;
  unnamed.m_nMaster = 120;
  unnamed.WriteCard(out);
  EXPECT_EQ(out, "         3       120\n");
}

TEST(MxRigid, ReadingNames) {
  LayoutScope layout(0);
  std::string line;
  {
    // Name lines are joined until a data line comes. Only the first loses its "$", so "$A" and
    // "$B" give "A$B".
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading("$A\n$B\n    1    2\n");
    CMxRigid row;
    EXPECT_EQ(row.ReadCard(ar, line), 1);
    EXPECT_EQ(row.GetComment(), "A$B");
    EXPECT_EQ(row.m_nMaster, 2);
  }
  {
    // A name without a data line makes no row; the keyword stays for the caller.
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading("$A\n/ndequal\n");
    CMxRigid row;
    EXPECT_EQ(row.ReadCard(ar, line), 0);
    EXPECT_EQ(line, "/ndequal");
  }
  {
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading("$A\n");
    CMxRigid row;
    EXPECT_EQ(row.ReadCard(ar, line), 0);
    EXPECT_EQ(line, "");
  }
  {
    // A blank line counts as a row of its own, so the keyword is met only by the next read.
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading("\n/x\n");
    CMxRigid empty;
    EXPECT_EQ(empty.ReadCard(ar, line), 1);
    EXPECT_TRUE(empty.IsEmpty());
    CMxRigid next;
    EXPECT_EQ(next.ReadCard(ar, line), 0);
    EXPECT_EQ(line, "/x");
  }
}

TEST(MxRigid, NoCellsAndAnArchiveWithTheBase) {
  CMxRigid row;
  // The cell accepts the text with 1 but stores nothing, so the row stays empty.
  EXPECT_EQ(row.SetField(0, "5"), 1);
  EXPECT_TRUE(row.IsEmpty());
  EXPECT_EQ(row.GetFieldText(0, 0), "");

  row.m_nNo = 2;
  row.m_nMaster = 7;
  row.SetComment("R");
  vorn::CArchive store;
  row.Serialize(store);
  // After the base part with its one-byte comment length come the two numbers, low byte first. The
  // sv suffix keeps the zero bytes, at which a plain C string would end.
  EXPECT_EQ(store.Bytes(), "\0\0\0\0"sv
                           "\x01\0\0\0"sv
                           "\x01R"sv
                           "\x02\0\0\0"sv
                           "\x07\0\0\0"sv);
  vorn::CArchive load(store.Bytes());
  CMxRigid back;
  back.Serialize(load);
  CMxRigid copy;
  copy.Copy(back);
  EXPECT_EQ(copy.GetComment(), "R");
  EXPECT_EQ(copy.m_nNo, 2);
  EXPECT_EQ(copy.m_nMaster, 7);
}

namespace {

CMxNdEqual NdEqual(int master, int end, int inc, int slave, int flags) {
  CMxNdEqual row;
  row.m_nMaster = master;
  row.m_nEnd = end;
  row.m_nInc = inc;
  row.m_nSlave = slave;
  row.m_nFlags = flags;
  return row;
}

}  // namespace

TEST(MxNdEqual, CardsAndDirectionDigits) {
  struct Case {
    int longFormat;
    CMxNdEqual row;
    const char* card;
  };
  // Bit k of the flags is written as the digit k + 1: 0x23 has bits 0, 1 and 5, which gives 126.
  // With all six bits the digits are wider than the short field and touch the slave number, yet
  // the card still reads back.
  const Case cases[] = {
      {0, NdEqual(10, 20, 5, 100, 0x23), "   10   20    5  100  126\n"},
      {1, NdEqual(10, 20, 5, 100, 0x23), "        10        20         5       100       126\n"},
      {0, NdEqual(3, 0, 0, 4, 0x3F), "    3    0    0    4123456\n"},
      {0, NdEqual(3, 0, 0, 4, 0), "    3    0    0    4    0\n"},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    CMxNdEqual row = c.row;
    std::string out;
    EXPECT_EQ(row.WriteCard(out), 1);
    EXPECT_EQ(out, c.card);
    CMxNdEqual back = ReadRow<CMxNdEqual>(c.card);
    EXPECT_EQ(back.m_nMaster, c.row.m_nMaster);
    EXPECT_EQ(back.m_nEnd, c.row.m_nEnd);
    EXPECT_EQ(back.m_nInc, c.row.m_nInc);
    EXPECT_EQ(back.m_nSlave, c.row.m_nSlave);
    EXPECT_EQ(back.m_nFlags, c.row.m_nFlags);
  }

  LayoutScope layout(0);
  EXPECT_EQ(ReadRow<CMxNdEqual>("    1    0    0    2    0").m_nFlags, 0);
  CMxNdEqual seven = ReadRow<CMxNdEqual>("    1    0    0    2    7");
  // The digit 7 is read into bit 6, but only the digits 1 to 6 are written, so the card below
  // shows 0.
  EXPECT_EQ(seven.m_nFlags, 0x40);
  std::string out;
  seven.WriteCard(out);
  EXPECT_EQ(out, "    1    0    0    2    0\n");
  EXPECT_EQ(ReadRow<CMxNdEqual>("    1    0    0    2  -12").m_nFlags, 0);
  // Zeros are skipped and a repeated digit sets its bit once, so 303 gives only bit 2.
  EXPECT_EQ(ReadRow<CMxNdEqual>("    1    0    0    2  303").m_nFlags, 0x04);
}

TEST(MxNdEqual, Cells) {
  CMxNdEqual row = NdEqual(10, 20, 5, 100, 0x01);
  // The second argument picks a row of the generated series: 10 + 2 * 5 = 20. The slave number is
  // the same for each of them.
  EXPECT_EQ(row.GetFieldText(0, 2), "20");
  EXPECT_EQ(row.GetFieldText(7, 2), "100");
  EXPECT_EQ(row.GetFieldValue(1), "1");
  EXPECT_EQ(row.GetFieldValue(2), "0");
  EXPECT_EQ(row.GetFieldValue(8), "20");
  EXPECT_EQ(row.GetFieldValue(9), "5");
  EXPECT_EQ(row.GetFieldValue(10), "");
  // Columns 1 to 6 are the direction bits, so column 6 adds 0x20 to the 0x01 already set.
  EXPECT_EQ(row.SetField(6, "1"), 1);
  EXPECT_EQ(row.m_nFlags, 0x21);
  EXPECT_EQ(row.SetField(10, "1"), 0);

  CMxNdEqual slaveOnly;
  slaveOnly.SetField(7, "100");
  // A slave number alone does not make the row count as filled, but a comment does.
  EXPECT_TRUE(slaveOnly.IsEmpty());
  slaveOnly.SetComment("c");
  EXPECT_FALSE(slaveOnly.IsEmpty());
  // The numbers 1 to 9 in steps of 2 would be five, yet the row counts as one.
  EXPECT_EQ(NdEqual(1, 9, 2, 0, 0).GetCount(), 1);
}

TEST(MxNdEqual, ArchiveHoldsTheDataPartOnly) {
  CMxNdEqual row = NdEqual(10, 20, 5, 100, 0x23);
  row.SetComment("lost");
  vorn::CArchive store;
  row.Serialize(store);
  EXPECT_EQ(store.Bytes(), "\x0a\0\0\0"sv
                           "\x14\0\0\0"sv
                           "\x05\0\0\0"sv
                           "\x64\0\0\0"sv
                           "\x23\0\0\0"sv);

  CMxNdEqual comment;
  comment.SetComment("note");
  vorn::CArchive commentStore;
  comment.Serialize(commentStore);
  // These bytes carry no trace of the comment, so a row that had nothing else loads as empty.
  // Copy, in contrast, does take the comment along.
  vorn::CArchive load(commentStore.Bytes());
  CMxNdEqual back;
  back.Serialize(load);
  EXPECT_FALSE(back.IsComment());
  EXPECT_TRUE(back.IsEmpty());

  CMxNdEqual copy;
  copy.Copy(row);
  EXPECT_EQ(copy.GetComment(), "lost");
  EXPECT_EQ(copy.m_nFlags, 0x23);
  EXPECT_EQ(copy.m_nSlave, 100);
}
