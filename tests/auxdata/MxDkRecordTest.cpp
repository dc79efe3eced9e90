/*
 * Checks one inspection row in each of its forms: grid cells, the fixed-width card, the
 * tab-separated inspection line and the binary document record. The same fields stand in a
 * different order in each form, so most tests fill a row through its grid columns and compare the
 * other form byte for byte, or load bytes and look at the cells. A comment shares the row with the
 * data: it replaces the data on the card, is left out of the binary form and vanishes at the next
 * accepted cell edit.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "auxdata/MxDkRecord.h"

using namespace std::literals;

namespace {

using Cells = std::vector<std::pair<int, std::string>>;

// Fills the row in the order given and expects each cell to be accepted, so a refused cell fails
// here and not later as a puzzling card difference.
CMxDkRecord RowOf(DkKind kind, const Cells& cells) {
  CMxDkRecord row(kind);
  for (const auto& [column, text] : cells) EXPECT_EQ(row.SetField(column, text), 1) << column;
  return row;
}

std::string CardOf(CMxDkRecord& row) {
  std::string out;
  EXPECT_EQ(row.WriteCard(out), 1);
  return out;
}

// Hands back the line variable as ReadCard leaves it. A caller passes 0 for `expected` where the
// text holds no card for the row, that is, a keyword line or the end of the text.
std::string ReadOne(CMxDkRecord& row, std::string text, int expected = 1) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(std::move(text));
  std::string line;
  EXPECT_EQ(row.ReadCard(ar, line), expected);
  return line;
}

// A default-constructed archive stores, while one built from bytes loads; the same Serialize call
// serves both directions.
std::string Stored(CMxDkRecord& row) {
  vorn::CArchive ar;
  row.Serialize(ar);
  return ar.Bytes();
}

// Besides loading, this checks that the row consumed its bytes exactly. A leftover would shift
// whatever row follows in a real document.
CMxDkRecord Loaded(DkKind kind, std::string_view bytes) {
  vorn::CArchive ar{std::string(bytes)};
  CMxDkRecord row(kind);
  row.Serialize(ar);
  EXPECT_TRUE(ar.AtEnd());
  return row;
}

}  // namespace

// Card line and inspection-file line of every kind, set through the grid columns.
TEST(MxDkRecord, CardsAndInspectionLines) {
  // A card is made of ten-character fields, with numbers set to the right. An inspection line
  // starts with the kind's letter and separates its fields by tabs. An empty `line` marks a kind
  // that has none, here k.
  struct Case {
    DkKind kind;
    Cells cells;
    std::string card;
    std::string line;
  };
  // A real fills its ten characters with as many decimals as fit, six at most: 0.85 gives "
  // 0.850000" and 250 gives "250.000000", but 1000 gives "1000.00000" with five. Texts go out in
  // Shift-JIS, so 路線A takes five bytes.
  const Case cases[] = {
      {DkKind::t, {{0, "1"}, {1, "路線A"}}, "         1\x98\x48\x90\xFC\x41\r\n", "t\t\x98\x48\x90\xFC\x41\r\n"},
      {DkKind::h, {{0, "2"}, {1, "Viaduct 1 "}}, "         2Viaduct 1 \r\n", "h\tViaduct 1 \r\n"},
      {DkKind::u, {{0, "3"}, {1, "U"}}, "         3         0U\r\n", "u\t3\tU\t0\r\n"},
      {DkKind::n,
       {{0, "10"}, {1, "P10"}, {2, "5"}, {3, "1.5"}, {4, "-2.25"}},
       "        10         5  1.500000 -2.250000P10\r\n",
       "n\t10\tP10\t  1.500000\t -2.250000\t5\r\n"},
      {DkKind::a,
       {{0, "10"}, {1, "101"}, {2, "1000"}, {3, "102"}, {4, "2000"}},
       "        10       1011000.000002000.00000       102\r\n",
       "a\t10\t101\t1000.00000\t102\t2000.00000\r\n"},
      {DkKind::d, {{0, "3"}, {1, "120"}, {2, "0.85"}}, "         3       120  0.850000\r\n", "d\t3\t120\t  0.850000\r\n"},
      {DkKind::c,
       {{0, "10"}, {1, "5"}, {2, "6"}, {3, "0.1"}},
       "        10         5         6  0.100000\r\n",
       "c\t10\t5\t6\t  0.100000\r\n"},
      // The card holds Elem before AD and Type last; the grid and the line put Type first.
      {DkKind::p,
       {{0, "10"}, {1, "3"}, {2, "12"}, {3, "1.5"}},
       "        10        12  1.500000         3\r\n",
       "p\t10\t3\t12\t  1.500000\r\n"},
      {DkKind::r,
       {{0, "10"}, {1, "7"}, {2, "y"}, {3, "250"}},
       "        10         7         y250.000000\r\n",
       "r\t10\t7\ty\t250.000000\r\n"},
      // A direction longer than its field is cut to ten bytes, never inside a character.
      {DkKind::s,
       {{0, "10"}, {1, "8"}, {2, "zとても長い"}, {3, "3.5"}},
       "        10         8 \x7A\x82\xC6\x82\xC4\x82\xE0\x92\xB7  3.500000\r\n",
       "s\t10\t8\t\x7A\x82\xC6\x82\xC4\x82\xE0\x92\xB7\x82\xA2\t  3.500000\r\n"},
      {DkKind::k, {{0, "10"}, {1, "9"}, {2, "100"}}, "        10         9100.000000\r\n", ""},
      {DkKind::m,
       {{0, "4"}, {1, "2"}, {2, "5"}, {4, "7"}},
       "         4         2         5         0         7         0         0         0\r\n",
       "m\t4\t2\t5\t7\r\n"},
      {DkKind::m,
       {{0, "4"}, {1, "2"}, {3, "-3"}},
       "         4         2         0        -3         0         0         0         0\r\n",
       "m\t4\t2\r\n"},
  };
  for (const Case& c : cases) {
    CMxDkRecord row = RowOf(c.kind, c.cells);
    SCOPED_TRACE(row.Info().keyword);
    // In the s case the direction is z plus five two-byte characters, 11 bytes. Ten bytes would
    // split the last character, so the card keeps nine and puts one space in front, while the
    // inspection line carries the full text.
    EXPECT_EQ(CardOf(row), c.card);
    // The old text shows that the line is replaced, not appended to, and that it is cleared even
    // when the call returns 0.
    std::string line = "old";
    // For kind m the line lists just the positive elements, closed up: 5, 0, 7 becomes 5 and 7,
    // and a lone -3 leaves none. The card keeps the six positions, zeros and negatives included.
    EXPECT_EQ(row.WriteInspectionLine(line), c.line.empty() ? 0 : 1);
    EXPECT_EQ(line, c.line);
  }
}

TEST(MxDkRecord, CardsReadBack) {
  struct Case {
    DkKind kind;
    std::string line;
    std::vector<std::string> cells;  // grid columns from 0
  };
  // Cells are given in grid order, which differs from the card: kind a has both reals before
  // Node2, and p has Type last. A short card leaves its missing fields at zero, which the grid
  // shows as empty. Spaces around a number are ignored, so "  1.5     " reads as 1.5, but spaces
  // in a name are kept.
  const Case cases[] = {
      {DkKind::t, "         5", {"5", ""}},
      {DkKind::t, "  7", {"7", ""}},
      {DkKind::t, "         1  A name  ", {"1", "  A name  "}},
      {DkKind::t, "         1\x98\x48\x90\xFC\x41", {"1", "路線A"}},
      {DkKind::r, "        10         7         y  2.500000", {"10", "7", "y", "  2.5000"}},
      {DkKind::p, "        10        12  1.500000         3", {"10", "3", "12", "  1.5000"}},
      {DkKind::a, "        10       101  1.500000  2.000000       102", {"10", "101", "  1.5000", "102", "  2.0000"}},
      {DkKind::m, "         4         2         5         0         7", {"4", "2", "5", "", "7", "", "", ""}},
      {DkKind::n,
       "        10"
       "         5"
       "  1.5     "
       " -2.25    "
       "P 10",
       {"10", "P 10", "5", "  1.5000", " -2.2500"}},
  };
  for (const Case& c : cases) {
    CMxDkRecord row(c.kind);
    ReadOne(row, c.line);
    for (size_t column = 0; column < c.cells.size(); ++column)
      EXPECT_EQ(row.GetFieldValue(static_cast<int>(column)), c.cells[column]) << c.line << " column " << column;
  }
  // Writing a read direction puts the same ten characters back.
  CMxDkRecord dir(DkKind::r);
  ReadOne(dir, "        10         7         y  2.500000");
  EXPECT_EQ(CardOf(dir), "        10         7         y  2.500000\r\n");
}

TEST(MxDkRecord, CardLinesThatAreNoData) {
  CMxDkRecord row(DkKind::d);
  // A blank line counts as a card that was read, so the result is 1 and the row stays empty. The
  // text after it is not touched.
  EXPECT_EQ(ReadOne(row, "\nnext"), "");
  EXPECT_TRUE(row.IsEmpty());
  // The keyword stays in the line variable, so the caller can match it against the next table.
  EXPECT_EQ(ReadOne(row, "/tenken-c\n", 0), "/tenken-c");
  EXPECT_EQ(ReadOne(row, "", 0), "");

  CMxDkRecord single(DkKind::m);
  ReadOne(single, "$");
  // A bare "$" gives a comment of one space, not an empty text, so it can still be told from a row
  // without a comment.
  EXPECT_EQ(single.GetComment(), " ");

  CMxDkRecord region(DkKind::m);
  ASSERT_EQ(region.SetField(0, "4"), 1);
  ASSERT_EQ(region.SetField(-1, "region 表"), 1);
  // The comment takes the whole card and the number 4 is not written, so reading it back gives an
  // empty number. The second byte of 表 in Shift-JIS is 5C, the ASCII backslash, and has to pass
  // unchanged.
  EXPECT_EQ(CardOf(region), "$region \x95\x5C\r\n");
  CMxDkRecord back(DkKind::m);
  ReadOne(back, CardOf(region));
  EXPECT_EQ(back.GetComment(), "region 表");
  EXPECT_EQ(back.GetFieldValue(0), "");
}

TEST(MxDkRecord, GridCells) {
  CMxDkRecord row(DkKind::d);
  EXPECT_EQ(row.SetField(2, "2.5"), 1);
  // The grid shows a real in eight characters with four decimals, where the card uses ten
  // characters.
  EXPECT_EQ(row.GetFieldValue(2), "  2.5000");
  EXPECT_EQ(row.GetFieldText(2, 7), "  2.5000");
  // The leading digits count and the rest is dropped. A text without digits gives 0, which shows
  // as an empty cell, and the entry is still accepted.
  EXPECT_EQ(row.SetField(1, "12abc"), 1);
  EXPECT_EQ(row.GetFieldValue(1), "12");
  EXPECT_EQ(row.SetField(1, "abc"), 1);
  EXPECT_EQ(row.GetFieldValue(1), "");
  EXPECT_EQ(row.SetField(2, "0"), 1);
  EXPECT_EQ(row.GetFieldValue(2), "");
  // Kind d ends at column 2, so column 3 is refused on entry and reads as empty.
  EXPECT_EQ(row.SetField(3, "1"), 0);
  EXPECT_EQ(row.GetFieldValue(3), "");
  EXPECT_EQ(row.GetCount(), 1);

  CMxDku mesh;
  // The mesh number alone is enough to keep a u row; setting it back to 0 makes the row empty
  // again.
  ASSERT_EQ(mesh.SetField(2, "7"), 1);
  EXPECT_FALSE(mesh.IsEmpty());
  EXPECT_EQ(mesh.SetField(2, "0"), 1);
  EXPECT_TRUE(mesh.IsEmpty());

  // Texts are kept as typed; Dir takes any text.
  CMxDkr dir;
  EXPECT_EQ(dir.SetField(2, " Y "), 1);
  EXPECT_EQ(dir.GetFieldValue(2), " Y ");
  EXPECT_FALSE(dir.IsEmpty());
  // A character the files cannot hold is refused and changes nothing.
  EXPECT_EQ(dir.SetField(2, "\xF0\x9F\x98\x80"), 0);
  EXPECT_EQ(dir.GetFieldValue(2), " Y ");
}

TEST(MxDkRecord, CommentRules) {
  CMxDkt row;
  EXPECT_EQ(row.SetField(-1, "note"), 1);
  // Entering the same comment again returns 0, since nothing changes.
  EXPECT_EQ(row.SetField(-1, "note"), 0);
  EXPECT_FALSE(row.IsEmpty());
  // A column the class lacks changes nothing, not even the comment.
  EXPECT_EQ(row.SetField(2, "x"), 0);
  EXPECT_EQ(row.GetComment(), "note");
  // Any cell edit turns the comment row into a data row.
  EXPECT_EQ(row.SetField(1, "Route"), 1);
  EXPECT_EQ(row.GetComment(), "");
  EXPECT_EQ(row.GetFieldValue(1), "Route");
  // Column 0 takes a number, even from a text that begins with "$".
  EXPECT_EQ(row.SetField(-1, "again"), 1);
  EXPECT_EQ(row.SetField(0, "$5"), 1);
  EXPECT_FALSE(row.IsComment());
  // Number parsing stops at the "$", so the value is 0 and the cell shows nothing.
  EXPECT_EQ(row.GetFieldValue(0), "");
}

TEST(MxDkRecord, CopyTakesFieldsAndComment) {
  CMxDkn from;
  for (auto [column, text] : Cells{{0, "10"}, {1, "P"}, {2, "5"}, {3, "1.5"}, {4, "2"}}) from.SetField(column, text);
  CMxDkn to;
  to.Copy(from);
  // Comparing the cards compares the five fields at once. This must come before the comment is
  // set, because a comment would hide the fields on the card.
  EXPECT_EQ(CardOf(to), CardOf(from));
  from.SetField(-1, "c");
  to.Copy(from);
  EXPECT_EQ(to.GetComment(), "c");
}

// The document form of each shape, and the earlier forms without the marker.
TEST(MxDkRecord, DocumentForms) {
  struct Case {
    DkKind kind;
    Cells cells;
    std::string_view bytes;
  };
  // Integers take four little-endian bytes, reals are eight-byte doubles, and a text has its
  // length in one byte before it. Kinds a, p and r carry the marker -1, four FF bytes, right after
  // the number. Kind m stores an element count of 6 and then the six elements, zeros included.
  const Case cases[] = {
      {DkKind::t, {{0, "5"}, {1, "路線A"}}, "\x05\x00\x00\x00\x05\x98\x48\x90\xFC\x41"sv},
      {DkKind::n,
       {{0, "1"}, {1, "P"}, {2, "2"}, {3, "1.5"}, {4, "-2.25"}},
       "\x01\x00\x00\x00\x02\x00\x00\x00\x01P"
       "\x00\x00\x00\x00\x00\x00\xF8\x3F\x00\x00\x00\x00\x00\x00\x02\xC0"sv},
      {DkKind::a,
       {{0, "1"}, {1, "2"}, {2, "1.5"}, {3, "3"}, {4, "2"}},
       "\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x02\x00\x00\x00\x03\x00\x00\x00"
       "\x00\x00\x00\x00\x00\x00\xF8\x3F\x00\x00\x00\x00\x00\x00\x00\x40"sv},
      {DkKind::p,
       {{0, "1"}, {1, "3"}, {2, "12"}, {3, "0.5"}},
       "\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x03\x00\x00\x00\x0C\x00\x00\x00\x00\x00\x00\x00\x00\x00\xE0\x3F"sv},
      {DkKind::r,
       {{0, "1"}, {1, "7"}, {2, "y"}, {3, "0.5"}},
       "\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x07\x00\x00\x00\x00\x00\x00\x00\x00\x00\xE0\x3F\x01y"sv},
      {DkKind::d, {{0, "3"}, {1, "120"}, {2, "0.5"}}, "\x03\x00\x00\x00\x78\x00\x00\x00\x00\x00\x00\x00\x00\x00\xE0\x3F"sv},
      {DkKind::m,
       {{0, "4"}, {1, "2"}, {2, "5"}, {7, "9"}},
       "\x04\x00\x00\x00\x02\x00\x00\x00\x06\x00\x00\x00\x05\x00\x00\x00"
       "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x09\x00\x00\x00"sv},
  };
  for (const Case& c : cases) {
    CMxDkRecord row = RowOf(c.kind, c.cells);
    // The comment must change neither the stored bytes nor the field values beneath it, and the
    // row loaded back has none.
    row.SetField(-1, "not stored");
    SCOPED_TRACE(row.Info().keyword);
    EXPECT_EQ(Stored(row), c.bytes);
    CMxDkRecord back = Loaded(c.kind, c.bytes);
    EXPECT_FALSE(back.IsComment());
    EXPECT_EQ(Stored(back), c.bytes);
  }
}

TEST(MxDkRecord, EarlierDocumentForms) {
  struct Case {
    DkKind kind;
    std::string_view bytes;
    std::vector<std::string> cells;
  };
  // Without the marker, the word after the number is already the first field: in the a case it is
  // 2 and becomes Node1. Kind m has no marker in either form; its element count decides how much
  // is read, and with a count of 1 the other five elements stay 0.
  const Case cases[] = {
      // number, Node1, AM1, AM2: Node2 becomes 0.
      {DkKind::a,
       "\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\xF8\x3F\x00\x00\x00\x00\x00\x00\x00\x40"sv,
       {"1", "2", "  1.5000", "", "  2.0000"}},
      // number, Elem, AD: Type stays 0.
      {DkKind::p, "\x01\x00\x00\x00\x0C\x00\x00\x00\x00\x00\x00\x00\x00\x00\xE0\x3F"sv, {"1", "", "12", "  0.5000"}},
      // number, Elem, an unused word, AD: Dir stays empty.
      {DkKind::r,
       "\x01\x00\x00\x00\x07\x00\x00\x00\x63\x00\x00\x00\x00\x00\x00\x00\x00\x00\xE0\x3F"sv,
       {"1", "7", "", "  0.5000"}},
      {DkKind::s,
       "\x01\x00\x00\x00\x07\x00\x00\x00\x63\x00\x00\x00\x00\x00\x00\x00\x00\x00\xE0\x3F"sv,
       {"1", "7", "", "  0.5000"}},
      // A count beyond six elements is read through and the surplus dropped.
      {DkKind::m,
       "\x04\x00\x00\x00\x02\x00\x00\x00\x08\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00"
       "\x04\x00\x00\x00\x05\x00\x00\x00\x06\x00\x00\x00\x07\x00\x00\x00\x08\x00\x00\x00"sv,
       {"4", "2", "1", "2", "3", "4", "5", "6"}},
      {DkKind::m, "\x04\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x09\x00\x00\x00"sv, {"4", "2", "9", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    // Loaded also expects the end of the data, so the seventh and eighth elements of kind m must
    // be read even though they are dropped.
    CMxDkRecord row = Loaded(c.kind, c.bytes);
    for (size_t column = 0; column < c.cells.size(); ++column)
      EXPECT_EQ(row.GetFieldValue(static_cast<int>(column)), c.cells[column])
          << row.Info().keyword << " column " << column;
  }
}

TEST(MxDkRecord, DamagedDocumentRows) {
  // In the second entry the count bytes 00 00 01 00 mean 65536 elements, but two bytes follow.
  const std::string_view damaged[] = {
      "\x04\x00\x00\x00\x02\x00\x00\x00\xFF\xFF\xFF\xFF"sv,          // negative element count
      "\x04\x00\x00\x00\x02\x00\x00\x00\x00\x00\x01\x00\x01\x00"sv,  // count beyond the data
      "\x04\x00\x00\x00\x02\x00"sv,                                  // cut short
  };
  for (std::string_view bytes : damaged) {
    vorn::CArchive ar{std::string(bytes)};
    CMxDkm row;
    EXPECT_THROW(row.Serialize(ar), vorn::ArchiveError);
  }
}
