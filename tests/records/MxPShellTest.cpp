/*
 * Checks a shell property row whose card takes two lines: numbers, shear coefficient and
 * integration settings first, then four thicknesses and the reference position. Sample gives the
 * row that the card, grid and archive tests share, and kLine2 is its second line. The remaining
 * cases fix what ReadCard returns and leaves pending when a line is missing, empty, a keyword or a
 * name.
 */
#include <gtest/gtest.h>

#include "records/MxPShell.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

CMxPShell Sample() {
  CMxPShell p;
  p.m_nNo = 1, p.m_nMaterial = 2, p.m_dShearCoef = 0.833333, p.m_nIntPoints = 5, p.m_nIntMethod = 1;
  p.m_dT1 = p.m_dT2 = 0.012, p.m_dT3 = p.m_dT4 = 0.014;
  p.m_dRefPosition = 0.5;
  return p;
}

// Holds nothing but reals of ten characters, so the same text serves both layouts.
const char kLine2[] = "  0.012000  0.012000  0.014000  0.014000  0.500000\n";

}  // namespace

TEST(MxPShell, CardsInBothLayouts) {
  const std::string cards[] = {std::string("    1    2  0.833333    5    1\n") + kLine2,
                               std::string("         1         2  0.833333         5         1\n") + kLine2};
  // The layout flag is also the index into cards.
  for (int longFormat : {0, 1}) {
    LayoutScope layout(longFormat);
    CMxPShell p = Sample();
    std::string out;
    EXPECT_EQ(p.WriteCard(out), 1);
    EXPECT_EQ(out, cards[longFormat]);
    // A "$" line between the two lines is read past.
    const std::string text = cards[longFormat].substr(0, cards[longFormat].find('\n') + 1) + "$x\n" + kLine2;
    auto ar = vorn::CTextArchive::ForReading(text);
    std::string line;
    CMxPShell r;
    ASSERT_EQ(r.ReadCard(ar, line), 1);
    for (int column = 0; column < 10; ++column) EXPECT_EQ(r.GetFieldValue(column), p.GetFieldValue(column));
    // The "$x" between the lines must not turn the row into a comment.
    EXPECT_FALSE(r.IsComment());
  }
}

TEST(MxPShell, LineRules) {
  LayoutScope layout(0);
  struct Case {
    const char* text;
    int result;
    const char* pending;
  };
  // A lone "$" line is a complete row here, and so is an empty line. A first line without its
  // second gives 0.
  const Case cases[] = {
      {"", 0, ""},
      {"\n", 1, ""},
      {"/pshell\n", 0, "/pshell"},
      {"    1    2\n/nodes\n", 0, "/nodes"},  // a keyword as line 2: not taken
      {"    1    2\n", 0, ""},
      {"$\n", 1, ""},
  };
  for (const Case& c : cases) {
    auto ar = vorn::CTextArchive::ForReading(c.text);
    // Preset so that the cases with nothing pending show that ReadCard clears the line.
    std::string line = "junk";
    CMxPShell p;
    EXPECT_EQ(p.ReadCard(ar, line), c.result) << c.text;
    if (c.result == 0) {
      EXPECT_EQ(line, c.pending) << c.text;
    }
  }
  auto ar = vorn::CTextArchive::ForReading("$web plates\n");
  std::string line;
  CMxPShell p;
  p.ReadCard(ar, line);
  EXPECT_EQ(p.GetComment(), "web plates");
  std::string out;
  p.WriteCard(out);
  // A comment row is written as its "$" line alone, without the two card lines.
  EXPECT_EQ(out, "$web plates\n");
}

TEST(MxPShell, GridCells) {
  CMxPShell p = Sample();
  // The grid shows the reference position in column 5, ahead of the thicknesses, though the card
  // has it last.
  const char* expected[] = {"1", "2", "  0.8333", "5", "1", "  0.5000", "  0.0120", "  0.0120", "  0.0140", "  0.0140"};
  for (int column = 0; column < 10; ++column) EXPECT_EQ(p.GetFieldValue(column), expected[column]) << column;
  EXPECT_EQ(p.GetFieldValue(10), "");
  EXPECT_EQ(p.GetFieldText(5, 3), "  0.5000");

  CMxPShell q;
  EXPECT_EQ(q.GetFieldValue(0), "");
  EXPECT_EQ(q.GetFieldValue(9), "");
  EXPECT_EQ(q.SetField(5, "0.25"), 1);
  EXPECT_EQ(q.m_dRefPosition, 0.25);
  EXPECT_EQ(q.SetField(9, "0.03"), 1);
  EXPECT_EQ(q.m_dT4, 0.03);
  EXPECT_EQ(q.SetField(10, "1"), 0);
  EXPECT_FALSE(q.IsEmpty());
  // An empty text sets the number back to zero, so the row counts as empty again once both changed
  // cells are undone.
  q.SetField(5, "");
  q.SetField(9, "0");
  EXPECT_TRUE(q.IsEmpty());
}

TEST(MxPShell, ArchiveAndCopy) {
  CMxPShell p = Sample();
  vorn::CArchive ar;
  p.Serialize(ar);
  const std::string expected =
      ByteBuilder().Base().I(1).I(2).D(0.833333).I(5).I(1).D(0.5).D(0.012).D(0.012).D(0.014).D(0.014).bytes;
  EXPECT_EQ(ar.Bytes(), expected);
  vorn::CArchive in(expected);
  CMxPShell r;
  r.Serialize(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(r.m_dT4, 0.014);
  EXPECT_EQ(r.m_dRefPosition, 0.5);

  p.SetComment("c");
  CMxPShell c;
  c.Copy(p);
  EXPECT_EQ(c.GetComment(), "c");
  EXPECT_EQ(c.m_nIntMethod, 1);
  EXPECT_EQ(c.m_dT3, 0.014);
}
