/*
 * Covers an element row in its outside forms: cards in two layouts, comma-separated exchange
 * lines, grid cells, and two separate archive records. One row can stand for a run of elements,
 * from its number to End in steps of Inc, and the exchange, cell and lookup tests rely on that
 * expansion. The main record holds the row's own data, while the 228-byte extension record adds
 * the region and evaluation results. Property links are plain addresses held in memory, and Copy
 * leaves them and the results behind.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "records/MxElement.h"
#include "support/CardTestSupport.h"

using namespace std::literals;

namespace {

// Takes its arguments in card column order; the region, results and links stay as the constructor
// leaves them.
CMxElement Element(int no, int end, int inc, int property, int i, int j) {
  CMxElement row;
  row.m_nNo = no;
  row.m_nEnd = end;
  row.m_nInc = inc;
  row.m_nProperty = property;
  row.m_nNodeI = i;
  row.m_nNodeJ = j;
  return row;
}

}  // namespace

TEST(MxElement, CardsInBothLayouts) {
  struct Case {
    int longFormat;
    CMxElement row;
    const char* card;
  };
  // The short layout keeps a gap of five blanks between increment and property, which the long one
  // lacks. In the last case 12345 and 99999 fill their five columns and touch, so the fields can
  // be found by position alone.
  const Case cases[] = {
      {0, Element(1, 9, 2, 3, 10, 11), "    1    9    2" "     " "    3   10   11" "\n"},
      {1, Element(1, 9, 2, 3, 10, 11), "         1         9         2         3        10        11\n"},
      {0, Element(7, 0, 0, 12345, 99999, 1), "    7    0    0" "     " "12345" "99999" "    1" "\n"},
  };
  for (const Case& c : cases) {
    LayoutScope layout(c.longFormat);
    CMxElement row = c.row;
    // The old text must be gone afterwards: WriteCard replaces the output and does not append to
    // it.
    std::string out = "stale";
    EXPECT_EQ(row.WriteCard(out), 1);
    EXPECT_EQ(out, c.card);

    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(c.card);
    CMxElement back;
    std::string line;
    EXPECT_EQ(back.ReadCard(ar, line), 1);
    EXPECT_EQ(back.m_nNo, c.row.m_nNo);
    EXPECT_EQ(back.m_nEnd, c.row.m_nEnd);
    EXPECT_EQ(back.m_nInc, c.row.m_nInc);
    EXPECT_EQ(back.m_nProperty, c.row.m_nProperty);
    EXPECT_EQ(back.m_nNodeI, c.row.m_nNodeI);
    EXPECT_EQ(back.m_nNodeJ, c.row.m_nNodeJ);
  }
}

TEST(MxElement, ReadCardSkipsTheGapAndStopsAtTheNextSection) {
  LayoutScope layout(0);
  // The gap is filled with xxxxx to show that its columns are skipped, and the last field "  11x"
  // reads as 11 because the number ends at the first other character.
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("    1    0    0xxxxx    3   10  11x\n$ beam\n\n/support\n");
  std::string line;
  CMxElement row;
  EXPECT_EQ(row.ReadCard(ar, line), 1);
  EXPECT_EQ(row.m_nProperty, 3);
  EXPECT_EQ(row.m_nNodeJ, 11);
  CMxElement comment;
  EXPECT_EQ(comment.ReadCard(ar, line), 1);
  EXPECT_EQ(comment.GetComment(), " beam");
  CMxElement empty;
  // An empty line counts as a row of its own; the section ends at the line with the slash, which
  // stays in line for the caller.
  EXPECT_EQ(empty.ReadCard(ar, line), 1);
  EXPECT_TRUE(empty.IsEmpty());
  CMxElement next;
  EXPECT_EQ(next.ReadCard(ar, line), 0);
  EXPECT_EQ(line, "/support");
}

TEST(MxElement, ExchangeLines) {
  struct Case {
    CMxElement row;
    int result;
    const char* text;
  };
  // Both nodes step by Inc together with the number, while the property stays: number 1, 3, 5 with
  // nodes 10-11, 12-13, 14-15. A run downwards from 9 to 1 succeeds but writes no text, whereas a
  // step leading away from End returns 0 and leaves the output untouched.
  const Case cases[] = {
      {Element(1, 5, 2, 3, 10, 11), 1,
       "         1,        10,        11,         3\n"
       "         3,        12,        13,         3\n"
       "         5,        14,        15,         3\n"},
      {Element(4, 0, 0, 2, 7, 8), 1, "         4,         7,         8,         2\n"},
      {Element(9, 1, -2, 3, 10, 11), 1, ""},
      {Element(1, 9, -2, 3, 10, 11), 0, "stale"},
  };
  for (const Case& c : cases) {
    CMxElement row = c.row;
    std::string out = "stale";
    EXPECT_EQ(row.WriteExchange(out), c.result);
    EXPECT_EQ(out, c.text);
  }
  CMxElement comment = Element(4, 0, 0, 2, 7, 8);
  comment.SetComment("removed");
  std::string out;
  EXPECT_EQ(comment.WriteExchange(out), 0);
}

TEST(MxElement, ReadsExchangeLines) {
  // Exchange lines run number, i node, j node, property, which is not the card order.
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("  4,  7,8,2\n5,6\n\"FIX\"\n");
  std::string line;
  CMxElement row;
  // Set beforehand to show that reading resets End, which an exchange line does not carry.
  row.m_nEnd = 9;
  EXPECT_EQ(row.ReadExchange(ar, line), 1);
  EXPECT_EQ(row.m_nNo, 4);
  EXPECT_EQ(row.m_nNodeI, 7);
  EXPECT_EQ(row.m_nNodeJ, 8);
  EXPECT_EQ(row.m_nProperty, 2);
  EXPECT_EQ(row.m_nEnd, 0);
  // Without further commas the last value repeats.
  CMxElement shortLine;
  EXPECT_EQ(shortLine.ReadExchange(ar, line), 1);
  EXPECT_EQ(shortLine.m_nNodeI, 6);
  EXPECT_EQ(shortLine.m_nNodeJ, 6);
  EXPECT_EQ(shortLine.m_nProperty, 6);
  CMxElement next;
  // A line that opens with a quotation mark ends the section and is handed back in line.
  EXPECT_EQ(next.ReadExchange(ar, line), 0);
  EXPECT_EQ(line, "\"FIX\"");
}

TEST(MxElement, Cells) {
  CMxElement row = Element(1, 9, 3, 4, 10, 0);
  // Index 2 is the third element: i node 10 + 2 * 3 = 16 and number 1 + 2 * 3 = 7. The property
  // stays 4.
  EXPECT_EQ(row.GetFieldText(2, 2), "16");
  EXPECT_EQ(row.GetFieldText(0, 2), "7");
  EXPECT_EQ(row.GetFieldText(3, 2), "");  // a j node of 0 stays empty
  EXPECT_EQ(row.GetFieldText(1, 2), "4");
  EXPECT_EQ(row.GetFieldValue(4), "9");
  EXPECT_EQ(row.GetFieldValue(6), "");
  EXPECT_EQ(row.SetField(6, "12"), 1);
  EXPECT_EQ(row.m_nRegion, 12);
  EXPECT_EQ(row.SetField(7, "1"), 0);

  CMxElement regionOnly;
  // A region alone makes the row count as filled, but an evaluation result does not, as the last
  // check shows.
  regionOnly.SetField(6, "3");
  EXPECT_FALSE(regionOnly.IsEmpty());
  regionOnly.SetField(6, "0");
  regionOnly.m_anEval[0] = 5;
  EXPECT_TRUE(regionOnly.IsEmpty());
}

TEST(MxElement, GeneratedElements) {
  CMxElement row = Element(1, 5, 2, 3, 10, 11);
  // The run has i nodes 10, 12, 14 and j nodes 11, 13, 15, so 14 matches as an i node and 13 as a
  // j node, while 16 would belong to a fourth element.
  EXPECT_EQ(row.UsesNode(14), 1);
  EXPECT_EQ(row.UsesNode(13), 1);
  EXPECT_EQ(row.UsesNode(16), 0);
  EXPECT_EQ(row.Covers(3), 1);
  // Number 4 falls between the steps 1, 3, 5; number 7 would be the next step but lies past End.
  EXPECT_EQ(row.Covers(4), 0);
  EXPECT_EQ(row.Covers(7), 0);
  EXPECT_EQ(row.GetCount(), 3);

  // An increment without an End yields no element at all, not even the first. With both at 0 the
  // row is a single element.
  CMxElement noEnd = Element(1, 0, 2, 3, 10, 11);
  EXPECT_EQ(noEnd.UsesNode(10), 0);
  EXPECT_EQ(noEnd.Covers(1), 0);
  CMxElement single = Element(1, 0, 0, 3, 10, 11);
  EXPECT_EQ(single.UsesNode(11), 1);
  single.SetComment("off");
  EXPECT_EQ(single.UsesNode(11), 0);
  EXPECT_EQ(single.Covers(1), 0);

  struct Case {
    CMxElement row;
    int k, number;
  };
  // The index counts from 0 and 0 means no such element. For 1 to 9 by 2, index 4 gives 1 + 4 * 2
  // = 9, and index 5 would give 11, past End. Downward runs work the same way: 9 - 4 * 2 = 1.
  const Case cases[] = {
      {Element(1, 9, 2, 0, 0, 0), 0, 1},  {Element(1, 9, 2, 0, 0, 0), 4, 9},  {Element(1, 9, 2, 0, 0, 0), 5, 0},
      {Element(9, 1, -2, 0, 0, 0), 4, 1}, {Element(9, 1, -2, 0, 0, 0), 5, 0}, {Element(1, 9, -2, 0, 0, 0), 1, 0},
      {Element(5, 0, 0, 0, 0, 0), 0, 5},  {Element(5, 0, 0, 0, 0, 0), 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.row.GetNumberAt(c.k), c.number) << c.row.m_nNo << " " << c.k;
}

TEST(MxElement, Archive) {
  CMxElement row = Element(1, 9, 2, 3, 10, 11);
  row.m_nRegion = 4;  // extension data, not part of the row archive
  vorn::CArchive store;
  row.Serialize(store);
  // After eight bytes of the record base come number, i node, j node, property, End and Inc, as
  // 32-bit integers with the low byte first. Saved data depends on this order.
  EXPECT_EQ(store.Bytes(), "\0\0\0\0"sv
                           "\0\0\0\0"sv
                           "\x01\0\0\0"sv
                           "\x0a\0\0\0"sv
                           "\x0b\0\0\0"sv
                           "\x03\0\0\0"sv
                           "\x09\0\0\0"sv
                           "\x02\0\0\0"sv);
  vorn::CArchive load(store.Bytes());
  CMxElement back;
  back.Serialize(load);
  EXPECT_EQ(back.m_nNodeJ, 11);
  EXPECT_EQ(back.m_nInc, 2);
  EXPECT_EQ(back.m_nRegion, 0);
}

TEST(MxElement, ExtensionRecordIs228Bytes) {
  CMxElement row = Element(6, 0, 0, 0, 0, 0);
  row.m_nRegion = 3;
  row.m_anEval = {1, 2, 3, 4, -1};
  row.m_adEval[0] = 1.5;
  row.m_adEval[24] = -2.0;
  vorn::CArchive store;
  row.SerializeExt(store);
  // Number, region, five integer results and 25 real results: 4 + 4 + 5 * 4 + 25 * 8 = 228 bytes.
  const std::string expected = std::string("\x06\0\0\0" "\x03\0\0\0" "\x01\0\0\0" "\x02\0\0\0" "\x03\0\0\0"
                                           "\x04\0\0\0" "\xff\xff\xff\xff"sv) +
                               std::string("\0\0\0\0\0\0\xf8\x3f"sv) + std::string(23 * 8, '\0') +
                               std::string("\0\0\0\0\0\0\0\xc0"sv);
  ASSERT_EQ(expected.size(), 228u);
  EXPECT_EQ(store.Bytes(), expected);

  vorn::CArchive load(expected);
  CMxElement back = Element(99, 0, 0, 0, 0, 0);
  back.SerializeExt(load);
  EXPECT_EQ(back.m_nNo, 99);  // the stored number is dropped
  EXPECT_EQ(back.m_nRegion, 3);
  EXPECT_EQ(back.m_anEval[4], -1);
  EXPECT_EQ(back.m_adEval[24], -2.0);
}

// Results of all zero bits take no memory; any other bits, a negative zero
// among them, are kept and written back as they were read.
TEST(MxElement, ExtensionResultsKeepTheirBitsAndTakeMemoryOnlyWhenSet) {
  const std::string head("\x06\0\0\0" "\x02\0\0\0"sv);
  const std::string zeroInts(5 * 4, '\0');
  const std::string zeroReals(25 * 8, '\0');
  // The second record differs from zero in the sign bit of real 7 alone, and the third in its last
  // integer alone. A comparison by value would miss the negative zero.
  const struct {
    std::string record;
    bool held;
  } cases[] = {
      {head + zeroInts + zeroReals, false},
      {head + zeroInts + std::string(7 * 8, '\0') + std::string("\0\0\0\0\0\0\0\x80"sv) + std::string(17 * 8, '\0'),
       true},
      {head + std::string(16, '\0') + std::string("\x01\0\0\0"sv) + zeroReals, true},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.record.size(), 228u);
    vorn::CArchive load(c.record);
    CMxElement row = Element(6, 0, 0, 0, 0, 0);
    row.m_anEval[0] = 9;  // a row's earlier results do not survive a read
    row.SerializeExt(load);
    EXPECT_EQ(row.m_nRegion, 2);
    // Both arrays are held or not held together: a single set bit in either one is enough for
    // both.
    EXPECT_EQ(row.m_anEval.IsHeld(), c.held);
    EXPECT_EQ(row.m_adEval.IsHeld(), c.held);
    vorn::CArchive store;
    row.SerializeExt(store);
    EXPECT_EQ(store.Bytes(), c.record);
  }
}

// Evaluation results that are no number, as earlier builds saved them, are
// read as not evaluated (0); the rest of the record stands. A record cut
// short is still refused, as data that ends early.
TEST(MxElement, ExtensionResultsThatAreNoNumberReadAsNotEvaluated) {
  const std::string inf("\0\0\0\0\0\0\xf0\x7f"sv);
  const std::string nan("\0\0\0\0\0\0\xf8\x7f"sv);
  const std::string zero(8, '\0');
  const std::string width("\x9a\x99\x99\x99\x99\x99\xf9\x3f"sv);  // 1.6
  // Reals in order: a, B, ..., rho (13), lambda (14), ..., k (20), ..., tau_u (24).
  std::string reals = zero + width;
  // Reals 0 and 1 are already in place, so the loop starts at 2 and adds the other 23, with NaN at
  // 13 and 14 and infinity at 20 and 24.
  for (int k = 2; k < 25; ++k) reals += k == 13 || k == 14 ? nan : k == 20 || k == 24 ? inf : zero;
  const std::string record = std::string("\x06\0\0\0" "\x02\0\0\0" "\x03\0\0\0" "\0\0\0\0" "\x01\0\0\0"
                                         "\x02\0\0\0" "\x02\0\0\0"sv) +
                             reals;
  ASSERT_EQ(record.size(), 228u);

  vorn::CArchive load(record);
  CMxElement row;
  row.SerializeExt(load);
  EXPECT_TRUE(load.AtEnd());
  EXPECT_EQ(row.m_nRegion, 2);
  EXPECT_EQ(row.m_anEval[0], 3);
  EXPECT_EQ(row.m_anEval[4], 2);
  EXPECT_EQ(row.m_adEval[1], 1.6);
  for (int k : {13, 14, 20, 24}) EXPECT_EQ(row.m_adEval[k], 0.0) << k;
  // Reading drops the stored number, so it has to be set to 6 again before the written bytes can
  // match.
  row.m_nNo = 6;
  vorn::CArchive store;
  row.SerializeExt(store);
  std::string written = record;
  // The reals start at byte 28, after seven 4-byte integers, so real 24 lies at 28 + 8 * 24 = 220.
  for (int k : {13, 14, 20, 24}) written.replace(28 + 8 * k, 8, zero);
  EXPECT_EQ(store.Bytes(), written);

  // Cut in its last real, read field by field: refused where the data ends,
  // not at a real that is no number.
  vorn::CArchive cut(record.substr(0, 227));
  // Of the last real, 7 of 8 bytes are left. Handlers are tried in order, so the one for
  // ArchiveNotFiniteError stays first to catch that error separately.
  try {
    row.SerializeExt(cut);
    ADD_FAILURE() << "read";
  } catch (const vorn::ArchiveNotFiniteError& e) {
    ADD_FAILURE() << e.what();
  } catch (const vorn::ArchiveError& e) {
    // A search with rfind from position 0 can match at the start alone, so this compares the
    // beginning of the message and leaves its tail open.
    EXPECT_EQ(std::string(e.what()).rfind("the data ends too early (8 bytes needed at offset 220", 0), 0u) << e.what();
  }
}

TEST(MxElement, CopyLeavesEvaluationAndLinks) {
  CMxElement from = Element(1, 9, 2, 3, 10, 11);
  from.m_nRegion = 5;
  from.m_anEval[0] = 8;
  from.m_adEval[0] = 2.5;
  from.SetComment("c");
  CMxRecord property;
  from.BindProperty(15, &property);
  CMxElement to;
  to.Copy(from);
  EXPECT_EQ(to.m_nNo, 1);
  EXPECT_EQ(to.m_nEnd, 9);
  EXPECT_EQ(to.m_nProperty, 3);
  EXPECT_EQ(to.m_nNodeJ, 11);
  EXPECT_EQ(to.m_nRegion, 5);
  EXPECT_EQ(to.GetComment(), "c");
  EXPECT_EQ(to.m_anEval[0], 0);
  EXPECT_EQ(to.m_adEval[0], 0.0);
  EXPECT_EQ(to.GetPropertyLink(15), nullptr);
}

TEST(MxElement, BindingOneLinkClearsTheOthers) {
  CMxRecord a, b;
  CMxElement row;
  row.BindProperty(7, &a);
  EXPECT_EQ(row.GetPropertyLink(7), &a);
  // A row has one property link at a time, so binding link 1 drops link 7.
  row.BindProperty(1, &b);
  EXPECT_EQ(row.GetPropertyLink(7), nullptr);
  EXPECT_EQ(row.GetPropertyLink(1), &b);
  row.BindProperty(1, nullptr);
  for (int link = 1; link <= CMxElement::kPropertyLinks; ++link) EXPECT_EQ(row.GetPropertyLink(link), nullptr);
  // Link number 17 is ignored, and asking for it gives null.
  row.BindProperty(17, &a);
  EXPECT_EQ(row.GetPropertyLink(17), nullptr);
}
