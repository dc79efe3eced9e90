/*
 * Checks a support row, which names a node, a six-bit restraint and an optional End and Inc that
 * stretch it over a series of nodes. The same row goes through fixed-column cards, comma-separated
 * exchange lines, grid cells, the binary archive and a history copy. Cards and the archive keep
 * End and Inc as they are, while exchange lines spell the series out node by node, so reading
 * those back gives single-node rows.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "records/MxSupport.h"
#include "support/CardTestSupport.h"

using namespace std::literals;

namespace {

CMxSupport Support(int node, int restraint, int end, int inc) {
  CMxSupport row;
  row.m_nNode = node;
  row.m_nRestraint = restraint;
  row.m_nEnd = end;
  row.m_nInc = inc;
  return row;
}

}  // namespace

TEST(MxSupport, CardsInBothLayouts) {
  struct Case {
    int longFormat;
    CMxSupport row;
    const char* card;
  };
  // The lowest bit is the first character of the restraint text: 0x07 gives "111000" and 0x38
  // gives "000111". The layout widens the node, End and Inc from 5 to 10 columns but leaves the
  // restraint at 6.
  const Case cases[] = {
      {0, Support(5, 0x07, 10, 1), "    5" "111000" "    " "   10" "    1" "\n"},
      {1, Support(5, 0x07, 10, 1), "         5" "111000" "    " "        10" "         1" "\n"},
      {0, Support(123, 0x38, 0, 0), "  123" "000111" "    " "    0" "    0" "\n"},
      {1, Support(100000, 0x3F, 0, 0), "    100000" "111111" "    " "         0" "         0" "\n"},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    CMxSupport row = c.row;
    // Old text in the buffer shows that WriteCard replaces it rather than appending.
    std::string out = "stale";
    EXPECT_EQ(row.WriteCard(out), 1);
    EXPECT_EQ(out, c.card);
    CMxSupport back = ReadRow<CMxSupport>(c.card);
    EXPECT_EQ(back.m_nNode, c.row.m_nNode);
    EXPECT_EQ(back.m_nRestraint, c.row.m_nRestraint);
    EXPECT_EQ(back.m_nEnd, c.row.m_nEnd);
    EXPECT_EQ(back.m_nInc, c.row.m_nInc);
  }
}

TEST(MxSupport, RestraintFieldsThatAreShortOrOdd) {
  LayoutScope layout(0);
  // A blank or a missing character counts as a clear bit: "1 1" sets bits 0 and 2, which is 0x05.
  // A digit other than 1, as in the next line, sets nothing.
  EXPECT_EQ(ReadRow<CMxSupport>("    51 1").m_nRestraint, 0x05);
  EXPECT_EQ(ReadRow<CMxSupport>("    5222222    9").m_nRestraint, 0);
  EXPECT_EQ(ReadRow<CMxSupport>("    5").m_nRestraint, 0);
  // The four characters between the restraint text and End are not read.
  EXPECT_EQ(ReadRow<CMxSupport>("    5100000xxxx    9    2").m_nEnd, 9);

  CMxSupport comment = ReadRow<CMxSupport>("$");
  // A bare "$" reads as a comment of one space, not as an empty one.
  EXPECT_EQ(comment.GetComment(), " ");
  std::string out;
  // The text is written in CP932, so these two characters become four bytes.
  comment.SetComment("支点");
  comment.WriteCard(out);
  EXPECT_EQ(out, "$\x8e\x78\x93\x5f\n");
}

TEST(MxSupport, ExchangeLines) {
  struct Case {
    CMxSupport row;
    int result;
    const char* text;
  };
  // One line is written for each node: 1 to 5 by 2 gives 1, 3 and 5. Result 0 leaves the caller's
  // text untouched, hence "stale", while result 1 with no lines empties it. The outcomes agree
  // with NumberSeries::ExchangeLines, which gives -1 for 1, 9, -2 and 0 for 9, 1, -2.
  const Case cases[] = {
      {Support(1, 0x03, 5, 2), 1,
       "         1,    110000\n"
       "         3,    110000\n"
       "         5,    110000\n"},
      {Support(7, 0x3F, 0, 0), 1, "         7,    111111\n"},
      {Support(1, 0x01, 9, -2), 0, "stale"},  // runs against its increment
      {Support(9, 0x01, 1, -2), 1, ""},        // above End with a negative increment
      {Support(4, 0x01, 4, -1), 1, "         4,    100000\n"},
  };
  for (const Case& c : cases) {
    CMxSupport row = c.row;
    std::string out = "stale";
    EXPECT_EQ(row.WriteExchange(out), c.result);
    EXPECT_EQ(out, c.text);
  }
  CMxSupport comment = Support(1, 0x3F, 0, 0);
  comment.SetComment("old");
  std::string out = "stale";
  // A comment row is refused even though its node and restraint are still filled in.
  EXPECT_EQ(comment.WriteExchange(out), 0);
}

TEST(MxSupport, ReadsExchangeLines) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("3,    101010\n\n12\n\"NODE\"\n");
  std::string line;
  CMxSupport row;
  // Preset so that the read has to reset both: an exchange line carries no series, and old values
  // would spread the new node over others.
  row.m_nEnd = 4;
  row.m_nInc = 1;
  EXPECT_EQ(row.ReadExchange(ar, line), 1);
  EXPECT_EQ(row.m_nNode, 3);
  EXPECT_EQ(row.m_nRestraint, 0x15);
  EXPECT_EQ(row.m_nEnd, 0);
  EXPECT_EQ(row.m_nInc, 0);
  CMxSupport empty;
  // A blank line is not the end of the block; it reads as an empty row with result 1.
  EXPECT_EQ(empty.ReadExchange(ar, line), 1);
  EXPECT_TRUE(empty.IsEmpty());
  CMxSupport noComma;
  EXPECT_EQ(noComma.ReadExchange(ar, line), 1);
  EXPECT_EQ(noComma.m_nNode, 12);
  EXPECT_EQ(noComma.m_nRestraint, 0);
  CMxSupport next;
  // A quoted heading ends the rows. It stays in line so that the caller can go on from it, whereas
  // the end of the text leaves line empty.
  EXPECT_EQ(next.ReadExchange(ar, line), 0);
  EXPECT_EQ(line, "\"NODE\"");
  EXPECT_EQ(next.ReadExchange(ar, line), 0);
  EXPECT_EQ(line, "");
}

TEST(MxSupport, Cells) {
  CMxSupport row;
  EXPECT_EQ(row.GetFieldValue(4), "0");
  EXPECT_EQ(row.GetFieldValue(0), "");
  // Columns 1 to 6 are the restraint bits, so column 2 is bit 1, or 0x02. Both "0" and an empty
  // text clear the bit.
  EXPECT_EQ(row.SetField(2, "1"), 1);
  EXPECT_EQ(row.m_nRestraint, 0x02);
  EXPECT_EQ(row.GetFieldValue(2), "1");
  EXPECT_EQ(row.SetField(2, "0"), 1);
  EXPECT_EQ(row.m_nRestraint, 0);
  row.SetField(2, "1");
  EXPECT_EQ(row.SetField(2, ""), 1);
  EXPECT_EQ(row.m_nRestraint, 0);
  EXPECT_EQ(row.SetField(9, "1"), 0);

  CMxSupport series = Support(10, 0x01, 20, 5);
  // With 2 as the second argument, the node column gives End. Columns 7 and 8 give End and Inc,
  // and the restraint column still gives its own bit.
  EXPECT_EQ(series.GetFieldText(0, 2), "20");
  EXPECT_EQ(series.GetFieldText(7, 2), "20");
  EXPECT_EQ(series.GetFieldText(8, 2), "5");
  EXPECT_EQ(series.GetFieldText(1, 2), "1");
  EXPECT_EQ(series.GetCount(), 3);

  // A "$" text in column 0 turns the row into a comment, whose other cells then refuse input. A
  // number in column 0 turns it back.
  EXPECT_EQ(series.SetField(0, "$gone"), 1);
  EXPECT_EQ(series.SetField(1, "1"), 0);
  EXPECT_EQ(series.SetField(0, "11"), 1);
  EXPECT_FALSE(series.IsComment());
  EXPECT_EQ(series.m_nNode, 11);
}

TEST(MxSupport, Covers) {
  CMxSupport series = Support(10, 0, 20, 5);
  EXPECT_EQ(series.Covers(15), 1);
  EXPECT_EQ(series.Covers(20), 1);
  EXPECT_EQ(series.Covers(12), 0);
  EXPECT_EQ(series.Covers(25), 0);
  // An Inc without an End covers nothing, not even the row's own node; with both at 0 the node
  // stands alone. Node 0 and falling series cover nothing either.
  EXPECT_EQ(Support(10, 0, 0, 2).Covers(10), 0);
  EXPECT_EQ(Support(10, 0, 0, 0).Covers(10), 1);
  EXPECT_EQ(Support(0, 0, 0, 0).Covers(0), 0);
  EXPECT_EQ(Support(20, 0, 10, -5).Covers(15), 0);
  CMxSupport comment = Support(10, 0, 0, 0);
  comment.SetComment("x");
  EXPECT_EQ(comment.Covers(10), 1);  // comment rows are not set apart
}

TEST(MxSupport, Archive) {
  CMxSupport row = Support(5, 0x07, 10, 1);
  vorn::CArchive store;
  row.Serialize(store);
  // Little-endian words: the item integer, a comment flag of 0, then node, restraint, End and Inc.
  EXPECT_EQ(store.Bytes(), "\0\0\0\0"sv
                           "\0\0\0\0"sv
                           "\x05\0\0\0"sv
                           "\x07\0\0\0"sv
                           "\x0a\0\0\0"sv
                           "\x01\0\0\0"sv);

  // A comment flag of 1 is followed by a length byte and the text. "\x02" and "ab" are separate
  // literals because a and b are hex digits and would otherwise become part of the escape. The sv
  // suffix keeps the zero bytes.
  vorn::CArchive load(std::string("\0\0\0\0" "\x01\0\0\0" "\x02" "ab" "\x09\0\0\0" "\x3f\0\0\0" "\0\0\0\0" "\0\0\0\0"sv));
  CMxSupport back;
  back.Serialize(load);
  EXPECT_EQ(back.GetComment(), "ab");
  EXPECT_EQ(back.m_nNode, 9);
  EXPECT_EQ(back.m_nRestraint, 0x3F);
  EXPECT_TRUE(load.AtEnd());
}

TEST(MxSupport, HistoryCopyTakesTheWholeRow) {
  CMxSupport from = Support(5, 0x07, 10, 1);
  from.SetComment("c");
  CMxSupport to;
  RecordCopyFourWords(to, from);
  EXPECT_EQ(to.m_nNode, 5);
  EXPECT_EQ(to.m_nRestraint, 7);
  EXPECT_EQ(to.m_nEnd, 10);
  EXPECT_EQ(to.m_nInc, 1);
  // The comment text has to travel with the four numbers.
  EXPECT_EQ(to.GetComment(), "c");
}
