/*
 * Checks a material row against its text card, its binary archive form and its derived values.
 * Sample builds a row for a given type and CardCases pairs types and layouts with exact card text;
 * the first test sends each pair through WriteCard and back through ReadRow. The tests after it
 * feed hand-made text to the reader to fix which lines are read past, which end a section and what
 * is left pending. The archive tests compare Serialize output with bytes put together field by
 * field, then load older forms told apart by a marker. Each card test sets its layout through a
 * LayoutScope before it writes or reads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "records/MxMaterial.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

// Material 3 with p(k) = k + 1 for the parameters its type uses.
CMxMaterial Sample(int type) {
  CMxMaterial m;
  m.m_nNo = 3;
  m.m_nType = type;
  // These two values, with the header value left at 0, are spelled out in kS, so a change here
  // needs the same change there.
  m.m_dShearCoef = 0.833;
  m.m_dUnitWeight = 77;
  for (int k = 0; k < CMxMaterial::ParamCountOf(type); ++k) m.m_dP[k] = k + 1;
  // The sixth value of type 5 is written as a bare integer, and its card in CardCases ends in 1,
  // not in the running number 6.
  if (type == 5) m.m_dP[5] = 1;                                     // isotropic hardening
  // Overrides the seventh to ninth values. The running numbers go on after them, which is why the
  // last line of the type 7 card starts at 10.
  if (type == 7) m.m_dP[6] = 0.85, m.m_dP[7] = 1.2, m.m_dP[8] = 2;  // alpha, beta, type II
  // Written as an integer after a blank ten-character column that follows the six reals.
  if (type == 10) m.m_dP[6] = 3;
  // The cards of these three types carry E at the end of the header line. The other sample rows
  // leave it at 0 so that they still compare equal after a card that does not hold it.
  if (type == 10 || type == 11 || type == 999) m.m_dE = 200000;
  return m;
}

const char kR6[] = "  1.000000  2.000000  3.000000  4.000000  5.000000  6.000000";
const char kS[] = "  0.833000 77.000000         0";  // shear coefficient, unit weight, header value 3
// 200000 with six decimals would need thirteen characters, so the ten-character field keeps three.
const char kE[] = "200000.000";

// The card text serves twice, as the expected output of WriteCard and as the input that must give
// the same row back.
struct CardCase {
  int type;
  int longFormat;
  std::string card;
};

// Integer fields are five characters wide in the short layout and ten in the long one, while these
// reals take ten in both, so kR6, kS and kE fit either. Type 7 differs: its 0.85 and 1.2 take five
// characters each in the short layout and ten in the long. Type 999 is written as -1 and has no
// parameter line.
std::vector<CardCase> CardCases() {
  const std::string r6 = kR6, s = kS, e = kE;
  // The caller passes number and type already padded for the layout, because that is the part of
  // the header that changes width.
  auto head = [&](const char* number, bool withE) { return std::string(number) + s + (withE ? e : "") + "\n"; };
  return {
      {0, 0, head("    3    0", false) + r6 + "\n"},
      {0, 1, head("         3         0", false) + r6 + "\n"},
      {1, 0, head("    3    1", false) + "  1.000000  2.000000  3.000000\n  4.000000  5.000000  6.000000  7.000000\n"},
      {2, 1,
       head("         3         2", false) + r6 + "\n  7.000000  8.000000  9.000000 10.000000\n"},
      {3, 0, head("    3    3", false) + "  1.000000  2.000000\n  3.000000  4.000000  5.000000  6.000000\n"},
      {4, 1, head("         3         4", false) + "  1.000000  2.000000  3.000000  4.000000\n"},
      {5, 0, head("    3    5", false) + "  1.000000  2.000000  3.000000  4.000000  5.000000         1\n"},
      {6, 0, head("    3    6", false) + r6 + "\n  7.000000  8.000000  9.000000 10.000000\n"},
      {7, 0, head("    3    7", false) + r6 + "0.8501.200    2\n 10.000000 11.000000 12.000000 13.000000\n"},
      {7, 1,
       head("         3         7", false) + r6 +
           "  0.850000  1.200000         2\n 10.000000 11.000000 12.000000 13.000000\n"},
      {8, 1,
       head("         3         8", false) + r6 + "  7.000000  8.000000\n  9.000000 10.000000 11.000000 12.000000\n"},
      {10, 0, head("    3   10", true) + r6 + "              3\n"},
      {10, 1, head("         3        10", true) + r6 + "                   3\n"},
      {11, 0, head("    3   11", true) + "  1.000000  2.000000  3.000000\n"},
      {21, 0, head("    3   21", false) + r6 + "\n"},
      {30, 1, head("         3        30", false) + r6 + "\n"},
      {999, 0, head("    3   -1", true)},
      {999, 1, head("         3        -1", true)},
  };
}

}  // namespace

TEST(MxMaterial, CardsOfEveryTypeInBothLayouts) {
  for (const CardCase& c : CardCases()) {
    LayoutScope layout(c.longFormat);
    CMxMaterial m = Sample(c.type);
    // Starts with text in it, so the comparison fails if WriteCard appends instead of replacing.
    std::string out = "junk";
    EXPECT_EQ(m.WriteCard(out), 1);
    EXPECT_EQ(out, c.card) << "type " << c.type << " long " << c.longFormat;
    // The keyword line after the card shows that the reader stops at the card's own last line. A
    // type 999 card has to be complete after its header.
    CMxMaterial read = ReadRow<CMxMaterial>(c.card + "/sections\n", 1);
    // For type 999 this also needs the -1 on the card to be turned back into 999.
    EXPECT_TRUE(read.IsEqual(&m)) << "type " << c.type << " long " << c.longFormat;
  }
}

TEST(MxMaterial, NameLines) {
  LayoutScope layout(0);
  CMxMaterial m = Sample(4);
  m.SetComment("Mat A");
  std::string out;
  m.WriteCard(out);
  EXPECT_EQ(out.substr(0, 7), "$Mat A\n");
  // Two name lines are joined and the second keeps its "$", giving "A$B". The header stops after
  // the type and the parameter line after one value, and both are still accepted.
  CMxMaterial read = ReadRow<CMxMaterial>("$A\n$B\n    3    4\n  1.000000\n", 1);
  EXPECT_EQ(read.GetComment(), "A$B");
  EXPECT_EQ(read.m_dP[0], 1);
}

// A type 0 card is written without E, yet ten more characters on its header are read as E. The
// parameter line after it is read as usual, so p[5] is still 6.
TEST(MxMaterial, HeaderLongerThanItsFieldsCarriesE) {
  LayoutScope layout(1);
  CMxMaterial m = ReadRow<CMxMaterial>(std::string("         3         0") + kS + "123.000000\n" + kR6 + "\n", 1);
  EXPECT_EQ(m.m_dE, 123);
  EXPECT_EQ(m.m_dP[5], 6);
}

TEST(MxMaterial, UnknownTypeIsDroppedWithItsParameterLine) {
  LayoutScope layout(0);
  // Type 12 is not a type of the card: its header and its one parameter line
  // (the "$" line between them read past) go, and the next material is read.
  const std::string text = std::string("$odd\n    3   12") + kS + "\n$x\n  9.000000  9.000000\n$next\n    4    4" + kS +
                           "\n  1.000000  2.000000  3.000000  4.000000\n/sections\n";
  auto ar = vorn::CTextArchive::ForReading(text);
  std::string line;
  CMxMaterial next, none;
  // One call covers both materials: it drops the first and returns the second. The name "odd" must
  // go with the dropped row, or it would show up in the comment checked next.
  ASSERT_EQ(next.ReadCard(ar, line), 1);
  EXPECT_EQ(next.GetComment(), "next");
  EXPECT_EQ(next.m_nNo, 4);
  EXPECT_EQ(next.m_nType, 4);
  EXPECT_EQ(next.m_dP[0], 1);
  EXPECT_EQ(next.m_dP[3], 4);
  // The keyword is not used up as a row. It is handed back in line for whoever reads the next
  // section.
  EXPECT_EQ(none.ReadCard(ar, line), 0);
  EXPECT_EQ(line, "/sections");

  // Where its parameter line should be, a keyword ends the section, and the
  // end of the input ends it with nothing pending.
  std::string pending;
  ReadRow<CMxMaterial>("    3   12\n/sections\n", 0, &pending);
  EXPECT_EQ(pending, "/sections");
  ReadRow<CMxMaterial>("    3   12\n", 0, &pending);
  EXPECT_EQ(pending, "");
  // A row of an unknown type is written with one parameter line, so that a
  // reader drops exactly that line and keeps the material after it.
  CMxMaterial unknown = Sample(12);
  std::string out;
  unknown.WriteCard(out);
  EXPECT_EQ(out, std::string("    3   12") + kS + "\n         0\n");
  // Without the lone 0 written as a parameter line, the reader would drop the header of material 4
  // in its place.
  auto back = vorn::CTextArchive::ForReading(out + "    4    4" + kS + "\n  1.000000  2.000000  3.000000  4.000000\n");
  CMxMaterial kept;
  ASSERT_EQ(kept.ReadCard(back, line), 1);
  EXPECT_EQ(kept.m_nNo, 4);
}

TEST(MxMaterial, LineRulesOfTheCard) {
  LayoutScope layout(0);
  std::string pending;
  // An empty line counts as a row of its own, one with nothing in it.
  EXPECT_TRUE(ReadRow<CMxMaterial>("\n", 1).IsEmpty());
  ReadRow<CMxMaterial>("", 0, &pending);
  EXPECT_EQ(pending, "");
  // A name with no header after it makes no row, whether the input ends there or a keyword
  // follows.
  ReadRow<CMxMaterial>("$name\n", 0, &pending);
  EXPECT_EQ(pending, "");
  ReadRow<CMxMaterial>("$name\n/sections\n", 0, &pending);
  EXPECT_EQ(pending, "/sections");
  // A keyword where a parameter line was expected ends the section.
  ReadRow<CMxMaterial>("    3    1\n  1.000000\n/sections\n", 0, &pending);
  EXPECT_EQ(pending, "/sections");
  // "$" lines between parameter lines are read past and not added to the name.
  CMxMaterial m = ReadRow<CMxMaterial>("    3    1\n$x\n  1.000000\n$y\n  4.000000\n", 1);
  EXPECT_EQ(m.m_dP[3], 4);
  EXPECT_EQ(m.GetComment(), "");
  // An empty line cuts the card short and leaves the row as read so far.
  m = ReadRow<CMxMaterial>("    3    1\n  1.000000\n\n", 1);
  EXPECT_EQ(m.m_dP[0], 1);
}

TEST(MxMaterial, LinearGivenAs999ReadsOneLineAndNoParameters) {
  LayoutScope layout(0);
  // The line after the header would fill p[0] if it were taken as parameters. The zero checked
  // below shows that it was left alone.
  CMxMaterial m = ReadRow<CMxMaterial>(std::string("    3  999") + kS + kE + "\n  1.000000\n", 1);
  EXPECT_EQ(m.m_nType, 999);
  EXPECT_EQ(m.m_dE, 200000);
  EXPECT_EQ(m.m_dP[0], 0);
}

TEST(MxMaterial, LongLayoutReadsShortConfinedFields) {
  LayoutScope layout(1);
  // After the six reals come two five-character fields and a ten-character integer. WriteCard
  // gives those two reals ten characters each in this layout, so the reader has to accept both
  // widths.
  CMxMaterial m = ReadRow<CMxMaterial>(std::string("         3         7\n") + kR6 +
                              "0.8501.200         2\n 10.000000 11.000000 12.000000 13.000000\n",
                          1);
  EXPECT_EQ(m.m_dP[6], 0.85);
  EXPECT_EQ(m.m_dP[7], 1.2);
  EXPECT_EQ(m.m_dP[8], 2);
  EXPECT_EQ(m.m_dP[12], 13);
}

TEST(MxMaterial, Categories) {
  // 12 is no card type and -1 is how a card spells 999; both fall into the same group as 999.
  const int concrete[] = {1, 2, 3, 7}, steel[] = {0, 5, 6, 8, 30}, other[] = {4, 11, 21, 999, 12, -1};
  for (int t : concrete) EXPECT_EQ(CMxMaterial::CategoryOf(t), CMxMaterial::concrete) << t;
  for (int t : steel) EXPECT_EQ(CMxMaterial::CategoryOf(t), CMxMaterial::steel) << t;
  for (int t : other) EXPECT_EQ(CMxMaterial::CategoryOf(t), CMxMaterial::other) << t;
  EXPECT_EQ(CMxMaterial::CategoryOf(10), CMxMaterial::shear);
}

TEST(MxMaterial, LabelAssignAndEquality) {
  CMxMaterial m;
  // A row numbered 0 has an empty label. Otherwise the number is used until a name takes its
  // place.
  EXPECT_EQ(m.GetLabel(), "");
  m.m_nNo = 12;
  EXPECT_EQ(m.GetLabel(), "12");
  m.SetComment("SD345");
  EXPECT_EQ(m.GetLabel(), "SD345");

  CMxMaterial a = Sample(7);
  a.SetComment("C");
  a.m_dHeader3 = 4;
  CMxMaterial b;
  b.Assign(&a);
  EXPECT_TRUE(b.IsEqual(&a));
  EXPECT_FALSE(b.IsEqual(nullptr));
  // The twentieth parameter lies beyond those type 7 uses, and the change is tiny. Equality
  // therefore takes in the whole array and allows no tolerance.
  b.m_dP[19] = 1e-300;
  EXPECT_FALSE(b.IsEqual(&a));
  // Assigning null clears the row instead of leaving it as it was.
  b.Assign(nullptr);
  EXPECT_TRUE(b.IsEmpty());
  b.Copy(a);
  EXPECT_TRUE(b.IsEqual(&a));
}

namespace {

// The start shared by the marked archive forms: the record base, number 3, then the marker that
// tells which form follows.
ByteBuilder Head(int marker) { return ByteBuilder().Base().I(3).I(marker); }

}  // namespace

TEST(MxMaterial, ArchiveBytes) {
  CMxMaterial m;
  m.m_nNo = 3;
  m.m_dShearCoef = 0.5;
  m.m_dP[0] = 200;
  // The divisor is 2 to the power -10, so 200 / p1 has no rounding and the bytes can be compared
  // exactly.
  m.m_dP[1] = 0.0009765625;  // E = 204800 exactly
  vorn::CArchive ar;
  m.Serialize(ar);
  ByteBuilder expected = Head(-501).I(0).D(0.5).D(0).D(0).D(204800).D(200).D(0.0009765625);
  // The archive holds twenty parameters even though type 0 uses six.
  for (int k = 2; k < 20; ++k) expected.D(0);
  EXPECT_EQ(ar.Bytes(), expected.bytes);
  EXPECT_EQ(m.m_dE, 204800);  // left in the row
}

TEST(MxMaterial, ModulusIsNeverDerivedAsInfinity) {
  CMxMaterial m;
  m.m_dP[0] = 235;  // p1 = 0: the quotient is not a number
  vorn::CArchive ar;
  m.Serialize(ar);
  EXPECT_EQ(m.m_dE, 0);
  ByteBuilder expected = Head(-501).I(0).D(0).D(0).D(0).D(0).D(235);
  for (int k = 1; k < 20; ++k) expected.D(0);
  // Head writes number 3, but this row was not numbered. The number sits right after the eight
  // bytes of the record base.
  expected.bytes.replace(8, 4, std::string(4, '\0'));  // number 0
  EXPECT_EQ(ar.Bytes(), expected.bytes);

  // 235 / 1e-320 is beyond the largest double, so testing p1 against zero alone would not keep
  // infinity out of E.
  m.m_dP[1] = 1e-320;  // finite divisor, infinite quotient
  m.Serialize(ar);
  EXPECT_EQ(m.m_dE, 0);
  m.m_dP[1] = 0.001175;
  m.Serialize(ar);
  EXPECT_DOUBLE_EQ(m.m_dE, 200000);
}

TEST(MxMaterial, ArchivesWithOldMarkersLoad) {
  // Parameter k holds k + 1, so the last one a form carries equals its count, which the loop below
  // relies on.
  auto params = [](ByteBuilder b, int count) {
    for (int k = 0; k < count; ++k) b.D(k + 1);
    return b.bytes;
  };
  struct Case {
    std::string bytes;
    int type;
    double e;
    int params;  // how many parameters the form carries
  };
  // A stored E is kept, 4 here, though p0 / p1 would give 0.5; forms without it get 1 / 2 = 0.5.
  // Under -500 a type of -1 becomes 999 and 11 stays, while under -201 an 11 becomes 999. The last
  // case has no marker: the type itself stands in that place.
  const Case cases[] = {
      {params(Head(-501).I(0).D(0.5).D(7).D(9).D(4), 20), 0, 4, 20},
      {params(Head(-500).I(-1).D(0.5).D(7).D(9).D(4), 20), 999, 4, 20},
      {params(Head(-500).I(11).D(0.5).D(7).D(9).D(4), 20), 11, 4, 20},
      {params(Head(-201).I(11).D(0.5).D(7).D(9).D(4), 20), 999, 4, 20},
      {params(Head(-200).I(2).D(0.5).D(7).D(9), 20), 2, 0.5, 20},  // E from p0 / p1
      {params(Head(100).I(6).D(0.5).D(7).D(9), 12), 6, 0.5, 12},
      {params(ByteBuilder().Base().I(3).I(5).D(0.5).D(7).D(9), 10), 5, 0.5, 10},
  };
  for (const Case& c : cases) {
    vorn::CArchive ar(c.bytes);
    CMxMaterial m;
    m.Serialize(ar);
    // Catches a form read with the wrong number of parameters, which would leave bytes over.
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(m.m_nNo, 3);
    EXPECT_EQ(m.m_nType, c.type);
    EXPECT_EQ(m.m_dShearCoef, 0.5);
    EXPECT_EQ(m.m_dHeader3, 9);
    EXPECT_EQ(m.m_dE, c.e);
    EXPECT_EQ(m.m_dP[c.params - 1], c.params);
    // Parameters beyond a shorter form stay 0. With twenty there is no next element to look at.
    if (c.params < 20) {
      EXPECT_EQ(m.m_dP[c.params], 0);
    }
  }
}

TEST(MxMaterial, UnknownMarkerFailsTheLoad) {
  // The data is as long as a full record, with 160 bytes for twenty parameters, so the throw comes
  // from the marker and not from running out of input.
  vorn::CArchive ar(Head(-300).I(0).D(0).D(0).D(0).D(0).bytes + std::string(160, '\0'));
  CMxMaterial m;
  EXPECT_THROW(m.Serialize(ar), vorn::ArchiveError);
}
