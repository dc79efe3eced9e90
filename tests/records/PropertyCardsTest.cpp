// Cards of the element-property rows in both layouts, read back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ScopedValue.h"
#include "records/MxGProperty.h"
#include "records/MxGSupport.h"
#include "records/MxGTruss.h"
#include "records/MxGap.h"
#include "records/MxHSupport.h"
#include "records/MxNSpring.h"
#include "records/MxNsp2.h"
#include "records/MxPcCable.h"
#include "records/MxRbcks.h"
#include "records/MxScalar.h"

namespace {

// Sets the process-wide card flags for one test and restores them after.
class CardFlags {
 public:
  // Both globals take their values when the object is built and go back when it is destroyed, so
  // it has to be a named local that outlives the writing and the reading of a card. A temporary
  // would put the old flags back at the end of its own statement.
  CardFlags(int longFormat, int form) : m_longFormat(g_bLongFormat, longFormat), m_form(g_nGPropertyForm, form) {}

 private:
  vorn::ScopedValue<int> m_longFormat, m_form;
};

using Factory = std::function<std::unique_ptr<CMxRecord>()>;

// Row must be named by the caller, because it cannot be deduced from a lambda passed as a
// std::function. The lambda takes fill by copy, so the factory stays usable after this call
// returns, as the static table of cases requires.
template <class Row>
Factory Make(std::function<void(Row&)> fill) {
  return [fill] {
    auto row = std::make_unique<Row>();
    fill(*row);
    // Moving the row into a base pointer gives every row class the same Factory type, so one table
    // can hold them side by side.
    return std::unique_ptr<CMxRecord>(std::move(row));
  };
}

// Builds a row with nothing but its constructor defaults. Reading starts from such a row, so a
// default that the card does not overwrite shows up in the second write.
template <class Row>
Factory Fresh() {
  return [] { return std::unique_ptr<CMxRecord>(std::make_unique<Row>()); };
}

// One row, the flags it is written under and the exact text expected. The make factory is called
// once to write; the fresh one is called twice, for the row that reads the card and for the one
// that meets the next keyword.
struct CardCase {
  const char* name;
  // 1 widens the integer fields from five to ten columns. Real fields take ten columns in both
  // layouts, apart from the damping ratio and frequency, which shrink to five in the short one.
  int longFormat;
  // Matters for the elastic beam: with 0 its card goes from J straight to the release text, with 1
  // it also has columns for the three spares, Ky and Kz.
  int form;
  Factory make;
  Factory fresh;
  // Compared character by character, so trailing blanks, the $ name line and the final newline all
  // count.
  std::string card;
  std::string reread;  // what the row read from the card writes; empty: the card itself
};

// Takes the common base, so it serves every row here. Several rows start with the axis (1, 0, 0);
// passing three zeros is how a case reaches the form of the card for a row without an axis.
void Axis(CMxProperty& row, double x, double y, double z) {
  row.m_dVx = x;
  row.m_dVy = y;
  row.m_dVz = z;
}

// Value n gets the number n, so the card shows directly which values a type writes. Type 2 prints
// 1, 3, 4 and 5 and leaves the columns of 2, 6, 7 and 8 blank; type 3 prints 1, 2, 3, 6, 7 and 8.
void FillHSupport(CMxHSupport& r, int no, int dir, int type) {
  r.m_nNo = no;
  r.m_nDirection = dir;
  r.m_nType = type;
  // The values are separate members, so an array of their addresses lets the loop number them in
  // order.
  double* values[] = {&r.m_dValue1, &r.m_dValue2, &r.m_dValue3, &r.m_dValue4,
                      &r.m_dValue5, &r.m_dValue6, &r.m_dValue7, &r.m_dValue8};
  for (int i = 0; i < 8; ++i) *values[i] = i + 1;
}

// The values 1 to 4 show what a type puts on its second line: type 1 writes all four, type 2 stops
// after 3, and type 0 writes that line empty.
void FillGSupport(CMxGSupport& r, int type) {
  r.m_nNo = 21;
  r.m_nDirection = 2;
  r.m_nType = type;
  r.m_dValue1 = 1;
  r.m_dValue2 = 2;
  r.m_dValue3 = 3;
  r.m_dValue4 = 4;
}

void FillRbcks(CMxRbcks& r) {
  r.m_nNo = 31;
  r.m_nDirection = 1;
  r.m_nCableCount = 2;
  r.m_dSlack = 0.5;
  // A negative integer has to keep its sign and its column on the way out and back.
  r.m_nMaker = -1;
  r.m_nDesignation = 3;
  r.m_dCableYield = 100;
  // With six decimals 100 fills ten columns exactly as 100.000000. 2000 would need eleven, so it
  // is written with five decimals as 2000.00000, and the two numbers touch on the card.
  r.m_dCollision = 2000;
  r.m_dReturn = 10;
  r.m_dGirderGap = 0.25;
}

void FillGProperty(CMxGProperty& r) {
  r.m_nNo = 61;
  r.m_nMaterial = 2;
  r.m_dA = 0.5;
  r.m_dIy = 1.5;
  r.m_dIz = 2.5;
  r.m_dJ = 0.25;
  // Bits 0 and 2 are set. The card shows them as characters 0 and 2 of a twelve-character text, "1
  // 1" followed by nine blanks, with a blank for each clear bit.
  r.m_nRelease = 0b101;
}

// Used by the cases of form 1, whose card has room for these fields. The first two spares follow J
// on the first line; the third opens the second line, ahead of Ky and Kz.
void FillGPropertyAll(CMxGProperty& r) {
  FillGProperty(r);
  r.m_dSpare1 = 1.5;
  r.m_dSpare2 = 2.5;
  r.m_dSpare3 = 3.5;
  r.m_dKy = 0.5;
  r.m_dKz = 0.25;
  r.m_nDampingType = 2;
  r.m_dDampingRatio = 0.05;
  // Five columns hold this as 12.50 in the short card, while the long card has ten and writes
  // 12.500000.
  r.m_dFrequency = 12.5;
  Axis(r, 0, 1, 0);
}

// Each entry carries its own flags, so the order of the cases does not matter. Where the last text
// is empty the round trip must be exact; where it is filled, the card leaves out something that
// the reading row supplies itself.
const CardCase kCases[] = {
    {"scalar, Kx only", 0, 1, Make<CMxScalar>([](CMxScalar& r) {
       // With no axis there is neither a flag nor a second line. Zeros are written as a bare 0,
       // other reals with decimals.
       r.m_nNo = 3;
       r.m_dKx = 1.5;
     }),
     Fresh<CMxScalar>(), "    3    0  1.500000         0         0         0         0         0\n", ""},
    {"scalar with name, axis and coupling, long", 1, 1, Make<CMxScalar>([](CMxScalar& r) {
       // The name goes on a line of its own in front of the card, led by a $.
       r.SetComment("AB");
       r.m_nNo = 3;
       r.m_nType = 1;
       r.m_dKx = 1.5;
       r.m_dKMz = 2;
       // A vector other than zero brings the flag 1 at the end of the first line and the second
       // line that it announces.
       r.m_dVz = 1;
       // The couplings share the second line with the axis: KYZ comes first and is 0 here, KZY
       // takes the last ten columns.
       r.m_dKZY = 0.5;
     }),
     Fresh<CMxScalar>(),
     "$AB\n"
     "         3         1  1.500000         0         0         0         0  2.000000    1\n"
     "         0         0  1.000000         0  0.500000\n",
     ""},
    {"scalar with axis, short", 0, 1, Make<CMxScalar>([](CMxScalar& r) {
       r.m_nNo = 3;
       // The second line is written in full for the axis, with zeros for the couplings that were
       // not set.
       r.m_dVz = 1;
     }),
     Fresh<CMxScalar>(),
     "    3    0         0         0         0         0         0         0    1\n"
     "         0         0  1.000000         0         0\n",
     ""},
    {"rubber bearing, fresh", 0, 1, Make<CMxNsp2>([](CMxNsp2& r) { r.m_nNo = 7; }), Fresh<CMxNsp2>(),
     "    7    0    0    0    0         0         0                             1\n"
     "  1.000000         0         0\n",
     ""},
    {"rubber bearing without axis, long", 1, 1, Make<CMxNsp2>([](CMxNsp2& r) {
       r.m_nNo = 7;
       r.m_nDirection = 2;
       r.m_nKind = 1;
       r.m_nGrade = 10;
       r.m_nUnit = 2;
       r.m_dArea = 0.5;
       r.m_dHeight = 0.25;
       Axis(r, 0, 0, 0);
     }),
     Fresh<CMxNsp2>(), "         7         2         1        10         2  0.500000  0.250000\n",
     // A card of one line leaves the new row's axis (1, 0, 0).
     "         7         2         1        10         2  0.500000  0.250000    1\n"
     "  1.000000         0         0\n"},
    {"fixed bearing without axis", 0, 1, Make<CMxHSupport>([](CMxHSupport& r) {
       FillHSupport(r, 11, 1, 2);
       // The line keeps its blank columns for values 6 to 8 even though no flag follows them. Read
       // back, the missing flag leaves the new row's axis in place, so the second write adds the
       // flag and the axis line.
       Axis(r, 0, 0, 0);
     }),
     Fresh<CMxHSupport>(),
     "   11    1    2  1.000000            3.000000  4.000000  5.000000                              \n",
     "   11    1    2  1.000000            3.000000  4.000000  5.000000                                  1\n"
     "  1.000000         0         0\n"},
    {"collision spring, long", 1, 1, Make<CMxHSupport>([](CMxHSupport& r) { FillHSupport(r, 12, 3, 3); }),
     Fresh<CMxHSupport>(),
     "        12         3         3  1.000000  2.000000  3.000000                      6.000000  7.000000  "
     "8.000000    1\n"
     "  1.000000         0         0\n",
     ""},
    {"cable", 0, 1, Make<CMxPcCable>([](CMxPcCable& r) {
       r.m_nNo = 4;
       r.m_nDirection = 1;
       r.m_dSlack = 0.5;
       // 100.000000 leaves no blank after the 0.500000 in front of it, so the card can be split by
       // column but not at spaces.
       r.m_dStiffness1 = 100;
       r.m_dStiffness2 = 10;
       r.m_dYieldForce = 2.5;
     }),
     Fresh<CMxPcCable>(),
     "    4    1  0.500000100.000000 10.000000  2.500000                        1\n"
     "  1.000000         0         0\n",
     ""},
    {"cable without axis, long", 1, 1, Make<CMxPcCable>([](CMxPcCable& r) {
       r.m_nNo = 4;
       r.m_nDirection = 1;
       r.m_dSlack = 0.5;
       r.m_dStiffness1 = 100;
       r.m_dStiffness2 = 10;
       r.m_dYieldForce = 2.5;
       // In the long layout the flag would follow the yield force directly; in the short one of
       // the case above it stands behind a run of blank columns.
       Axis(r, 0, 0, 0);
     }),
     Fresh<CMxPcCable>(), "         4         1  0.500000100.000000 10.000000  2.500000\n",
     "         4         1  0.500000100.000000 10.000000  2.500000    1\n"
     "  1.000000         0         0\n"},
    {"fixed pin without axis", 0, 1, Make<CMxGSupport>([](CMxGSupport& r) {
       FillGSupport(r, 2);
       // The flag stays 1 although the axis is cleared, because the second line of a pin holds its
       // values and not the axis. The vector's columns on the first line are blank and read back
       // as 0, so the round trip is exact.
       Axis(r, 0, 0, 0);
     }),
     Fresh<CMxGSupport>(),
     "   21    2    2                                            1\n"
     "  1.000000  2.000000  3.000000\n",
     ""},
    {"pin-roller, long", 1, 1, Make<CMxGSupport>([](CMxGSupport& r) {
       FillGSupport(r, 1);
       // The axis of a pin stands on the first line, in front of the flag, with zeros written out
       // as soon as one component is set.
       Axis(r, 0, 0, 0.5);
     }),
     Fresh<CMxGSupport>(),
     "        21         2         1                             0         0  0.500000    1\n"
     "  1.000000  2.000000  3.000000  4.000000\n",
     ""},
    {"pin bearing of type 0", 0, 1, Make<CMxGSupport>([](CMxGSupport& r) { FillGSupport(r, 0); }),
     Fresh<CMxGSupport>(),
     "   21    2    0            1.000000         0         0    1\n"
     "\n",
     "   21    2    0            1.000000         0         0    1\n"
     "\n"},
    {"unseating cable without axis", 0, 1, Make<CMxRbcks>([](CMxRbcks& r) {
       FillRbcks(r);
       // As with the pin, the axis columns go blank while the flag and the second line remain,
       // since that line carries the cable data.
       Axis(r, 0, 0, 0);
     }),
     Fresh<CMxRbcks>(),
     "   31    1                                                 1\n"
     "    2  0.500000   -1    3100.0000002000.00000 10.000000  0.250000\n",
     ""},
    {"unseating cable, long", 1, 1, Make<CMxRbcks>(FillRbcks), Fresh<CMxRbcks>(),
     "        31         1                                1.000000         0         0    1\n"
     "         2  0.500000        -1         3100.0000002000.00000 10.000000  0.250000\n",
     ""},
    {"gap", 0, 1, Make<CMxGap>([](CMxGap& r) {
       r.m_nNo = 41;
       r.m_dGap = 0.5;
       r.m_dSpring = 100;
       // The gap row keeps its axis on its one line and needs no flag. Its short card leaves five
       // blank columns after the number, so the gap value stands in columns 11 to 20 in both
       // layouts.
       Axis(r, 0, 1, 0);
     }),
     Fresh<CMxGap>(), "   41       0.500000100.000000         0  1.000000         0\n", ""},
    {"gap, long", 1, 1, Make<CMxGap>([](CMxGap& r) {
       r.m_nNo = 41;
       r.m_dGap = 0.5;
       r.m_dSpring = 100;
       Axis(r, 0, 1, 0);
     }),
     Fresh<CMxGap>(), "        41  0.500000100.000000         0  1.000000         0\n", ""},
    {"truss with one G material", 0, 1, Make<CMxGTruss>([](CMxGTruss& r) {
       r.m_nNo = 51;
       r.m_nMaterialE = 2;
       r.m_nMaterialG1 = 3;
       r.m_dArea = 0.5;
       Axis(r, 1, 0, 0);
       r.m_nDampingType = 1;
       // Type, ratio and frequency are packed as "    1", "0.050" and "2.500", which gives
       // 10.0502.500 on the card.
       r.m_dDampingRatio = 0.05;
       r.m_dFrequency = 2.5;
     }),
     Fresh<CMxGTruss>(),
     "   51    2    3       0.500000         0         0              1\n"
     "  1.000000         0         0    10.0502.500\n",
     // The second G material takes the first.
     "   51    2    3    3  0.500000         0         0              1\n"
     "  1.000000         0         0    10.0502.500\n"},
    {"truss with the second G material only, long", 1, 1, Make<CMxGTruss>([](CMxGTruss& r) {
       r.m_nNo = 51;
       r.m_nMaterialE = 2;
       // The column of the first G material is written blank and stays 0 after reading. The
       // fallback works one way: a missing second material takes the first, but a missing first
       // one is not filled from the second.
       r.m_nMaterialG2 = 5;
       r.m_dArea = 0.5;
       r.m_dFurther1 = 1.5;
       r.m_dFurther2 = 2.5;
       r.m_nDampingType = 2;
       r.m_dDampingRatio = 0.05;
       r.m_dFrequency = 12.5;
     }),
     Fresh<CMxGTruss>(),
     "        51         2                   5  0.500000  1.500000  2.500000              1\n"
     "         0         0         0         2  0.050000 12.500000\n",
     ""},
    {"nonlinear spring, long", 1, 1, Make<CMxNSpring>([](CMxNSpring& r) {
       r.m_nNo = 5;
       r.m_nDirection = 2;
       r.m_dPd = 100;
       r.m_dSlope2 = 2000;
       // No skeleton node is added, yet the card announces two points and writes a line for them:
       // (0, 1, 1) and (100, 1, 1), the 100 being equal to Pd here. Reading turns that line into a
       // real node, which is then written the same way.
       r.m_dSlopeRatio = 10;
     }),
     Fresh<CMxNSpring>(),
     "         5         2100.0000002000.00000 10.000000         2\n"
     "         0  1.000000  1.000000100.000000  1.000000  1.000000\n",
     ""},
    {"nonlinear spring with axis", 0, 1, Make<CMxNSpring>([](CMxNSpring& r) {
       r.m_nNo = 5;
       r.m_nDirection = 2;
       r.m_dPd = 100;
       r.m_dSlope2 = 2000;
       r.m_dSlopeRatio = 10;
       // The axis line comes between the first line and the skeleton, so a reader has to take it
       // before it counts skeleton lines.
       r.m_dVx = 1;
     }),
     Fresh<CMxNSpring>(),
     "    5    2100.0000002000.00000 10.000000    2                             1\n"
     "  1.000000         0         0\n"
     "         0  1.000000  1.000000100.000000  1.000000  1.000000\n",
     ""},
    {"old elastic beam without axis", 0, 0, Make<CMxGProperty>(FillGProperty), Fresh<CMxGProperty>(),
     "   61    2  0.500000  1.500000  2.500000  0.2500001 1         \n", ""},
    {"old elastic beam with axis, long", 1, 0, Make<CMxGProperty>([](CMxGProperty& r) {
       FillGProperty(r);
       r.SetComment("AB");
       // In the old form the second line holds the axis followed by the damping type, ratio and
       // frequency.
       Axis(r, 0, 0, 1);
       r.m_nDampingType = 1;
       r.m_dDampingRatio = 0.05;
       r.m_dFrequency = 2.5;
     }),
     Fresh<CMxGProperty>(),
     "$AB\n"
     "        61         2  0.500000  1.500000  2.500000  0.2500001 1                1\n"
     "         0         0  1.000000         1  0.050000  2.500000\n",
     ""},
    {"elastic beam", 0, 1, Make<CMxGProperty>(FillGPropertyAll), Fresh<CMxGProperty>(),
     "   61    2  0.500000  1.500000  2.500000  0.250000  1.500000  2.500000    1\n"
     "  3.500000  0.500000  0.250000    20.05012.50     1 1                     1\n"
     "         0  1.000000         0\n",
     ""},
    {"elastic beam, long", 1, 1, Make<CMxGProperty>(FillGPropertyAll), Fresh<CMxGProperty>(),
     "        61         2  0.500000  1.500000  2.500000  0.250000  1.500000  2.500000    1\n"
     "  3.500000  0.500000  0.250000         2  0.050000 12.5000001 1                1\n"
     "         0  1.000000         0\n",
     ""},
};

}  // namespace

// Writes each row, reads the text into a new row and writes that again. Comparing the two texts
// covers the fields on the card without a list of members for each class.
TEST(PropertyCards, WriteAndReadBack) {
  for (const CardCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CardFlags flags(c.longFormat, c.form);
    // Text left in the buffer shows that WriteCard replaces its content and does not append.
    std::string out = "old text";
    EXPECT_EQ(c.make()->WriteCard(out), 1);
    EXPECT_EQ(out, c.card);

    // The keyword behind the card marks where the row must stop. A row that reads a line too many
    // would swallow it, and one that reads too few would leave card text for the next row.
    auto ar = vorn::CTextArchive::ForReading(c.card + "/next\n");
    std::string line;
    auto row = c.fresh();
    EXPECT_EQ(row->ReadCard(ar, line), 1);
    std::string again;
    row->WriteCard(again);
    EXPECT_EQ(again, c.reread.empty() ? c.card : c.reread);
    // The next row meets the keyword of the next section.
    EXPECT_EQ(c.fresh()->ReadCard(ar, line), 0);
    // A row that finds a keyword returns 0 and leaves it in the caller's buffer, so the caller can
    // go on with the next section without reading again.
    EXPECT_EQ(line, "/next");
  }
}

TEST(PropertyCards, FieldsWrittenBlankReadAsZero) {
  CardFlags flags(0, 1);
  CMxHSupport fixed;
  auto ar = vorn::CTextArchive::ForReading(
      "   11    1    2  1.000000            3.000000  4.000000  5.000000                              \n");
  std::string line;
  ASSERT_EQ(fixed.ReadCard(ar, line), 1);
  EXPECT_EQ(fixed.m_dValue2, 0.0);
  // The three integers take 15 columns and values 1 to 4 another 40, so value 5 is found in
  // columns 56 to 65 despite the blank field before it.
  EXPECT_EQ(fixed.m_dValue5, 5.0);
  EXPECT_EQ(fixed.m_dValue8, 0.0);

  // A pin bearing of type 2 does not read value 4; the vector read blank is 0.
  CMxGSupport pin;
  ar = vorn::CTextArchive::ForReading(
      "   21    2    2                                            1\n"
      "  1.000000  2.000000  3.000000  4.000000\n");
  ASSERT_EQ(pin.ReadCard(ar, line), 1);
  EXPECT_EQ(pin.m_dValue3, 3.0);
  EXPECT_EQ(pin.m_dValue4, 0.0);
  // A new pin has Vx = 1, so the 0 must come from the blank columns of the card.
  EXPECT_EQ(pin.m_dVx, 0.0);

  // A pin bearing whose flag is blank reads no second line: values 0.
  ar = vorn::CTextArchive::ForReading("   21    2    1  \n  1.000000\n");
  CMxGSupport noFlag;
  // The 9 must give way to 0. Had the next line been read in spite of the missing flag, the value
  // would be 1.
  noFlag.m_dValue1 = 9;
  ASSERT_EQ(noFlag.ReadCard(ar, line), 1);
  EXPECT_EQ(noFlag.m_dValue1, 0.0);
  EXPECT_EQ(noFlag.m_nDirection, 2);

  // A short card with Vz = 0.5 takes its flag from columns 56-60, after Vz.
  ar = vorn::CTextArchive::ForReading(
      "   31    1                                     0.500000    1\n"
      "    2  0.500000   -1\n");
  CMxRbcks rbcks;
  ASSERT_EQ(rbcks.ReadCard(ar, line), 1);
  EXPECT_EQ(rbcks.m_dVz, 0.5);
  EXPECT_EQ(rbcks.m_nCableCount, 2);
  EXPECT_EQ(rbcks.m_nMaker, -1);
  // The second line ends after the maker, and the fields beyond its end read as 0.
  EXPECT_EQ(rbcks.m_dGirderGap, 0.0);
}

TEST(PropertyCards, SharedReadingProcedure) {
  CardFlags flags(0, 1);
  std::string line;

  // Name lines join without a separator; the row writes them back as one.
  auto ar = vorn::CTextArchive::ForReading("$AB\n$CD\n    3    0  1.500000\n");
  CMxScalar named;
  ASSERT_EQ(named.ReadCard(ar, line), 1);
  // The $ of the first line is dropped, but the one that starts the second line stays in the name
  // as an ordinary character.
  EXPECT_EQ(named.GetComment(), "AB$CD");
  EXPECT_EQ(named.m_dKx, 1.5);
  std::string out;
  named.WriteCard(out);
  EXPECT_EQ(out.substr(0, 7), "$AB$CD\n");

  // Names are the file's bytes.
  ar = vorn::CTextArchive::ForReading("$\x82\xce\x82\xcb\n    4\n");
  CMxGap gap;
  ASSERT_EQ(gap.ReadCard(ar, line), 1);
  EXPECT_EQ(gap.GetComment(), "ばね");
  // The buffer still holds the scalar's card, which must be gone afterwards. The gap's line
  // stopped after its number, so its five reals are written as 0.
  gap.WriteCard(out);
  EXPECT_EQ(out, "$\x82\xce\x82\xcb\n    4              0         0         0         0         0\n");

  // A name followed by the next keyword: result 0, the keyword in the buffer.
  ar = vorn::CTextArchive::ForReading("$AB\n/gap\n");
  EXPECT_EQ(CMxScalar().ReadCard(ar, line), 0);
  EXPECT_EQ(line, "/gap");

  // A name at the end of the input: result 0, buffer emptied.
  ar = vorn::CTextArchive::ForReading("$AB\n");
  EXPECT_EQ(CMxScalar().ReadCard(ar, line), 0);
  EXPECT_EQ(line, "");

  // An empty line: result 1, nothing set.
  ar = vorn::CTextArchive::ForReading("\n");
  CMxNsp2 empty;
  EXPECT_EQ(empty.ReadCard(ar, line), 1);
  // The default axis survives: an empty first line leaves the row alone, unlike an empty second
  // line, which sets its fields to 0.
  EXPECT_EQ(empty.m_dVx, 1.0);

  // A second line that is the next keyword ends the row with result 0;
  // name lines before the second line are passed over.
  ar = vorn::CTextArchive::ForReading("    3    0         0         0         0         0         0         0    1\n$x\n/gap\n");
  EXPECT_EQ(CMxScalar().ReadCard(ar, line), 0);
  EXPECT_EQ(line, "/gap");

  // An empty second line gives 0 for its fields.
  ar = vorn::CTextArchive::ForReading("    3    0         0         0         0         0         0         0    1\n\n");
  CMxScalar blankSecond;
  // Preset to 5 so that the 0 expected below can only come from reading the empty line.
  blankSecond.m_dKYZ = 5;
  EXPECT_EQ(blankSecond.ReadCard(ar, line), 1);
  EXPECT_EQ(blankSecond.m_dKYZ, 0.0);
}

// The text must be exactly five characters, since the next field follows without a gap. Three
// decimals are the start; decimals go as digits are needed, so 10.500 becomes 10.50 and 12345
// keeps none. 123456 does not fit even then and turns into 1.2e5, and a shorter result such as
// -1e4 is padded on the left.
TEST(PropertyCards, FixedFiveCharacterRatios) {
  const std::pair<double, const char*> cases[] = {
      {0.05, "0.050"}, {9.999, "9.999"}, {10.5, "10.50"}, {-0.5, "-0.50"}, {123.4, "123.4"},
      {12345.0, "12345"}, {123456.0, "1.2e5"}, {-12345.6, " -1e4"}, {1e300, "1e300"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatFixed5(value), text) << value;

  // A damping ratio of 12.5 keeps the columns behind it in place.
  CardFlags flags(0, 1);
  CMxGTruss truss;
  truss.m_nNo = 1;
  truss.m_dDampingRatio = 12.5;
  truss.m_dFrequency = 2;
  std::string out;
  truss.WriteCard(out);
  // The comparison starts behind the first newline. The second line holds three zeros for the
  // axis, the damping type 0 in five columns, then 12.50 and 2.000.
  EXPECT_EQ(out.substr(out.find('\n') + 1), "         0         0         0    012.502.000\n");
}
