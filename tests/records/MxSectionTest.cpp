/*
 * Tests the section row, which holds its own values, a list of blocks, a list of bars and two
 * parameter arrays. On a card the header line gives the number of blocks and bars, and that many
 * part lines follow; an archive nests the parts in the same way. Fill builds the sample that the
 * card, copy, archive and allocation tests start from. The later tests load other archive layouts
 * and damaged ones, and let allocations fail while a section is being made.
 */
#include <gtest/gtest.h>

#include <functional>

#include "records/MxSection.h"
#include "support/CardTestSupport.h"
#include "support/FailingAllocation.h"
#include "support/TestBytes.h"

namespace {

// Loading a section depends on the global g_nLoadVersion, so a test that feeds bytes without the
// parameter part sets it through this scope.
struct VersionScope : vorn::ScopedValue<int> {
  explicit VersionScope(int version) : vorn::ScopedValue<int>(g_nLoadVersion, version) {}
};

// A flat plate 2 wide and 0.1 thick around the origin. Its material stays 0, which the material
// test relies on.
CMxSecBlock Plate() {
  CMxSecBlock b;
  b.m_nNT = 1, b.m_nNW = 10;
  b.m_dYi = -1, b.m_dYj = 1, b.m_dThick = 0.1;
  return b;
}

CMxSecRebar Bars() {
  CMxSecRebar r;
  r.m_nCount = 3, r.m_nMaterial = 5, r.m_nNW = 1;
  r.m_dY1 = -0.5, r.m_dZ1 = 0.1, r.m_dY2 = 0.5, r.m_dZ2 = 0.1, r.m_dArea = 0.01;
  return r;
}

// The release text "1 1" sets the bits 0 and 2, so the archive test expects 0b101.
void Fill(CMxSection& s) {
  s.SetComment("Pier A");
  s.m_nNo = 1, s.m_nMaterial = 2;
  s.SetReleaseText("1 1");
  s.m_nDampingType = 1;
  s.m_dVz = 1;
  s.m_dDampingRatio = 0.02, s.m_dRefFrequency = 1.5;
  s.m_nTorsion = 3;
  s.m_dKy = 0.8, s.m_dKz = 0.8, s.m_dKx = 1;
  s.AddBlock(Plate());
  s.AddRebar(Bars());
}

// The header begins with number, material, block count and bar count. Then come twelve characters
// of release text, and further on the two damping values in only five characters each, which is
// why 1.000000, 0.020 and 1.500 run together.
const char kShortCard[] =
    "$Pier A\n"
    "    1    2    1    11 1           1         0         0  1.0000000.0201.500    3  0.800000  0.800000  1.000000\n"
    "    1   10 -1.000000         0  1.000000         0  0.100000    0    0\n"
    "    3    5 -0.500000  0.100000  0.500000  0.100000  0.010000    1    0\n";

// Here the damping values have ten characters each, the block carries its thickness twice, and the
// bar line ends after the area.
const char kLongCard[] =
    "$Pier A\n"
    "         1         2         1         11 1                     1         0         0  1.000000  0.020000"
    "  1.500000         3  0.800000  0.800000  1.000000\n"
    "         1        10 -1.000000         0  1.000000         0  0.100000  0.100000         0         0\n"
    "         3         5 -0.500000  0.100000  0.500000  0.100000  0.010000\n";

}  // namespace

TEST(MxSection, CardsInBothLayoutsReadBack) {
  for (int longFormat : {0, 1}) {
    LayoutScope layout(longFormat);
    CMxSection s;
    Fill(s);
    std::string out;
    EXPECT_EQ(s.WriteCard(out), 1);
    const std::string expected = longFormat ? kLongCard : kShortCard;
    EXPECT_EQ(out, expected);

    // The keyword right after the last part shows that reading stops after the counted part lines
    // and does not swallow the next one.
    auto ar = vorn::CTextArchive::ForReading(expected + "/next\n");
    std::string line;
    CMxSection r;
    ASSERT_EQ(r.ReadCard(ar, line), 1);
    EXPECT_EQ(r.GetComment(), "Pier A");
    EXPECT_EQ(r.m_nNo, 1);
    EXPECT_EQ(r.m_nMaterial, 2);
    // The release text always comes back padded to twelve characters, one for each bit.
    EXPECT_EQ(r.GetReleaseText(), "1 1         ");
    EXPECT_EQ(r.m_nDampingType, 1);
    EXPECT_EQ(r.m_dVz, 1);
    EXPECT_EQ(r.m_dDampingRatio, 0.02);
    EXPECT_EQ(r.m_dRefFrequency, 1.5);
    EXPECT_EQ(r.m_nTorsion, 3);
    EXPECT_EQ(r.m_dKx, 1);
    ASSERT_EQ(r.GetBlockCount(), 1);
    ASSERT_EQ(r.GetRebarCount(), 1);
    EXPECT_EQ(r.GetBlock(0)->m_nNW, 10);
    EXPECT_EQ(r.GetRebar(0)->m_nMaterial, 5);
    CMxSection next;
    EXPECT_EQ(next.ReadCard(ar, line), 0);
    EXPECT_EQ(line, "/next");
  }
}

TEST(MxSection, ShortDampingFieldsStayFiveCharactersWide) {
  struct Case {
    double value;
    const char* text;
  };
  // As many decimals are kept as five characters allow. With three decimals 9.9996 would round to
  // 10.000, which is six characters, so it becomes 10.00. A number whose whole part is already too
  // long changes to an exponent, and a minus sign costs one more digit: 1.2e5 but -1e5.
  const Case cases[] = {{0.02, "0.020"}, {1.5, "1.500"},   {9.9996, "10.00"}, {12.5, "12.50"},
                        {-0.05, "-0.05"}, {-12.5, "-12.5"}, {123.456, "123.5"}, {99999, "99999"},
                        {123456, "1.2e5"}, {-123456, "-1e5"}, {0, "0.000"}};
  for (const Case& c : cases) {
    // Shorter text is filled with blanks on the left, which here concerns only "-1e5".
    EXPECT_EQ(FormatFixed5(c.value), std::string(c.text).insert(0, 5 - std::string(c.text).size(), ' '))
        << c.value;
  }

  LayoutScope layout(0);
  CMxSection s;
  s.m_nNo = 7;
  // Both damping values fill their fields completely, so on the card they touch each other and the
  // 0 before them. Reading has to cut by position, not at blanks.
  s.m_dDampingRatio = -0.05;
  s.m_dRefFrequency = 12.5;
  s.m_dKy = 0.8;
  std::string out;
  s.WriteCard(out);
  EXPECT_EQ(out, "    7    0    0    0              0         0         0         0-0.0512.50    0  0.800000"
                 "         0         0\n");
  auto ar = vorn::CTextArchive::ForReading(out);
  std::string line;
  CMxSection r;
  r.ReadCard(ar, line);
  EXPECT_EQ(r.m_dDampingRatio, -0.05);
  EXPECT_EQ(r.m_dRefFrequency, 12.5);
  EXPECT_EQ(r.m_dKy, 0.8);
}

TEST(MxSection, NameFromSeveralCommentLines) {
  LayoutScope layout(0);
  // Both counts in the header are 0, so the section is complete without part lines.
  auto ar = vorn::CTextArchive::ForReading("$first\n$second\n    4    1    0    0\n");
  std::string line;
  CMxSection s;
  ASSERT_EQ(s.ReadCard(ar, line), 1);
  EXPECT_EQ(s.GetComment(), "first$second");
  EXPECT_EQ(s.m_nNo, 4);
}

TEST(MxSection, LinesThatEndTheSection) {
  LayoutScope layout(0);
  struct Case {
    const char* text;
    const char* pending;
  };
  // Unlike for the other rows, a blank line here ends the sections with 0 instead of giving an
  // empty row. The "junk" in line must be cleared when no keyword was met.
  const Case cases[] = {{"", ""}, {"\n", ""}, {"/rebar\n", "/rebar"}, {"$name\n", ""}, {"$name\n/x\n", "/x"}};
  for (const Case& c : cases) {
    auto ar = vorn::CTextArchive::ForReading(c.text);
    std::string line = "junk";
    CMxSection s;
    EXPECT_EQ(s.ReadCard(ar, line), 0) << c.text;
    EXPECT_EQ(line, c.pending) << c.text;
  }
}

TEST(MxSection, PartCardsCutShortHandTheKeywordBack) {
  LayoutScope layout(0);
  // The header promises three blocks and one bar line, but a keyword comes after the first block.
  // The section is kept with what was read, and the next ReadCard meets the keyword again instead
  // of the line after it.
  auto ar = vorn::CTextArchive::ForReading(
      "    1    0    3    1\n"
      "    1   10 -1.000000         0  1.000000         0  0.100000    0    0\n"
      "/materials\n"
      "    1    0\n");
  std::string line;
  CMxSection s;
  ASSERT_EQ(s.ReadCard(ar, line), 1);
  EXPECT_EQ(s.GetBlockCount(), 1);
  EXPECT_EQ(s.GetRebarCount(), 0);
  CMxSection next;
  EXPECT_EQ(next.ReadCard(ar, line), 0);
  EXPECT_EQ(line, "/materials");
}

TEST(MxSection, ReleaseText) {
  struct Case {
    const char* text;
    int bits;
  };
  // Character k sets bit k unless it is a blank or "0", so "x" counts as set. Characters after the
  // twelfth are ignored.
  const Case cases[] = {{"1 1", 0b101}, {"x", 1}, {"000000000001", 1 << 11}, {"", 0}, {"111111111111xyz", 0xFFF}};
  for (const Case& c : cases) {
    CMxSection s;
    // All bits are set beforehand to show that bits missing from the new text are cleared.
    s.m_nRelease = 0xFFF;
    s.SetReleaseText(c.text);
    EXPECT_EQ(s.m_nRelease, c.bits) << c.text;
  }
  CMxSection s;
  // Bits 1 and 11 appear as characters 1 and 11, counted from 0.
  s.m_nRelease = 0b100000000010;
  EXPECT_EQ(s.GetReleaseText(), " 1         1");
  EXPECT_EQ(s.IsReleased(1), 1);
  EXPECT_EQ(s.IsReleased(0), 0);
}

TEST(MxSection, UsesMaterial) {
  CMxSection s;
  s.m_nMaterial = 2;
  CMxSecBlock b = Plate();
  b.m_nMaterial = 7;
  s.AddBlock(b);
  s.AddBlock(Plate());  // material 0
  s.AddRebar(Bars());   // material 5
  EXPECT_EQ(s.UsesMaterial(2), 1);
  EXPECT_EQ(s.UsesMaterial(7), 1);
  EXPECT_EQ(s.UsesMaterial(5), 1);
  // The second plate has material 0, but 0 means that no material is given, so it never counts as
  // used.
  EXPECT_EQ(s.UsesMaterial(0), 0);
  EXPECT_EQ(s.UsesMaterial(3), 0);
}

TEST(MxSection, PartLists) {
  CMxSection s;
  EXPECT_EQ(s.GetBlock(0), nullptr);
  // On an empty list a negative index gives null; once there are blocks, as below, it gives the
  // first one.
  EXPECT_EQ(s.GetBlock(-1), nullptr);
  for (int nt = 1; nt <= 3; ++nt) {
    CMxSecBlock b;
    b.m_nNT = nt;
    // AddBlock copies the data of the part, which lets b go out of scope, but leaves its comment
    // behind.
    b.SetComment("not taken");
    ASSERT_EQ(s.AddBlock(b), 1);
  }
  EXPECT_EQ(s.GetBlockCount(), 3);
  EXPECT_EQ(s.GetBlock(-5)->m_nNT, 1);
  EXPECT_EQ(s.GetBlock(2)->m_nNT, 3);
  EXPECT_EQ(s.GetBlock(3), nullptr);
  EXPECT_FALSE(s.GetBlock(0)->IsComment());
  EXPECT_EQ(s.DeleteBlock(1), 1);
  // Only the indexes 0 and 1 are left after the first deletion, so 2 is refused with 0. The former
  // third block has moved up to 1.
  EXPECT_EQ(s.DeleteBlock(2), 0);
  EXPECT_EQ(s.GetBlock(1)->m_nNT, 3);
  // AppendRebar links in this very object, where AddRebar makes a copy. The section takes it over,
  // so the test does not delete it.
  auto* own = new CMxSecRebar;
  s.AppendRebar(own);
  EXPECT_EQ(s.GetRebar(0), own);
}

TEST(MxSection, ExtentCoversBlocksOnly) {
  CMxSection s;
  double y0, y1, z0, z1;
  // Bars do not count for the extent, and without blocks all four values are 0.
  s.AddRebar(Bars());
  s.GetExtent(y0, y1, z0, z1);
  EXPECT_TRUE(y0 == 0 && y1 == 0 && z0 == 0 && z1 == 0);
  CMxSecBlock b = Plate();  // y -1 to 1, z -0.05 to 0.05
  s.AddBlock(b);
  // The second plate covers z from 1.95 to 2.05, so both together reach from -0.05 to 2.05.
  b.m_dZi = b.m_dZj = 2;
  s.AddBlock(b);
  s.GetExtent(y0, y1, z0, z1);
  EXPECT_DOUBLE_EQ(y0, -1);
  EXPECT_DOUBLE_EQ(y1, 1);
  EXPECT_DOUBLE_EQ(z0, -0.05);
  EXPECT_DOUBLE_EQ(z1, 2.05);
}

TEST(MxSection, CopyIsDeepAndLeavesTheBinding) {
  CMxSection s;
  Fill(s);
  s.m_nSpare3 = 4;
  s.m_nGenFamily = 2;
  // A new section has room for 30 ints, so with 40 the copy must enlarge its array before it takes
  // over the values.
  s.ReserveParams(40, 2);
  s.m_aIntParams[39] = 9;
  s.m_aRealParams[1] = 2.5;
  CMxSection c;
  // The pointer is only a value to compare with. Copy must leave the material binding of the
  // target alone.
  c.m_pMaterial = reinterpret_cast<CMxMaterial*>(&c);
  c.Copy(s);
  EXPECT_EQ(c.GetComment(), "Pier A");
  EXPECT_EQ(c.m_nSpare3, 4);
  EXPECT_EQ(c.m_nRelease, 0b101);
  EXPECT_EQ(c.m_nGenFamily, 2);
  EXPECT_EQ(c.m_nIntParamCount, 40);
  EXPECT_EQ(c.GetIntCapacity(), 40);
  EXPECT_EQ(c.m_aIntParams[39], 9);
  EXPECT_EQ(c.m_aRealParams[1], 2.5);
  EXPECT_EQ(c.m_pMaterial, reinterpret_cast<CMxMaterial*>(&c));
  ASSERT_EQ(c.GetBlockCount(), 1);
  // The parts must be separate objects, or a change to one section would show in the other.
  EXPECT_NE(c.GetBlock(0), s.GetBlock(0));
  EXPECT_EQ(c.GetRebar(0)->m_dArea, 0.01);
}

TEST(MxSection, ReserveParams) {
  CMxSection s;
  EXPECT_EQ(s.GetIntCapacity(), 30);
  s.m_aIntParams[0] = 5;
  // Ten ints fit into the 30 there are, so that array and its values stay. 31 reals do not fit, so
  // that array grows. The counts take the requested numbers in both cases.
  s.ReserveParams(10, 31);
  EXPECT_EQ(s.m_aIntParams[0], 5);  // large enough: kept
  EXPECT_EQ(s.GetRealCapacity(), 31);
  EXPECT_EQ(s.m_nIntParamCount, 10);
  EXPECT_EQ(s.m_nRealParamCount, 31);
}

TEST(MxSection, EmptinessTest) {
  CMxSection s;
  // Damping type, spare value, generator family and parameters do not count as content.
  s.m_nDampingType = 2;
  s.m_nSpare3 = 1;
  s.m_nGenFamily = 3;
  s.ReserveParams(2, 2);
  EXPECT_TRUE(s.IsEmpty());
  s.m_nRelease = 1;
  EXPECT_FALSE(s.IsEmpty());
  s.m_nRelease = 0;
  // The mere presence of a part makes the section non-empty, even if the part itself is empty.
  s.AddRebar(CMxSecRebar());
  EXPECT_FALSE(s.IsEmpty());
}

namespace {

// The stored form of Plate(): each part brings its own base part and marker inside the section. It
// has to be kept in step with Plate(), as RebarBytes with Bars().
std::string BlockBytes() {
  return ByteBuilder().Base().I(-4).I(1).I(10).I(0).D(-1).D(1).D(0).D(0).D(0.1).I(0).I(0).D(0).D(0).bytes;
}

std::string RebarBytes() {
  return ByteBuilder().Base().I(-4).I(3).I(5).I(1).D(-0.5).D(0.5).D(0.1).D(0.1).D(0.01).I(0).D(0).D(0).bytes;
}

}  // namespace

TEST(MxSection, ArchiveWritesTheNewestLayout) {
  CMxSection s;
  Fill(s);
  // Without a comment the bytes begin with the plain base part.
  s.SetComment("");
  s.m_nSpare1 = 11, s.m_nSpare2 = 12, s.m_nSpare3 = 13;
  s.ReserveParams(2, 1);
  s.m_aIntParams[0] = 4, s.m_aIntParams[1] = -1;
  s.m_aRealParams[0] = 0.25;
  vorn::CArchive ar;
  s.Serialize(ar);
  // The marker comes after the section number, not before it. The order differs from the card:
  // m_nTorsion comes before the damping type, and m_dKx stands apart from m_dKy and m_dKz, behind
  // m_nSpare3. Both part counts come before the parts, and both parameter counts before the
  // parameters.
  const std::string expected = ByteBuilder()
                                   .Base()
                                   .I(1)
                                   .I(-1202)
                                   .I(2).I(11).I(12).I(3).I(1)
                                   .D(0).D(0).D(1).D(0.8).D(0.8)
                                   .I(13)
                                   .D(1)
                                   .I(0b101).D(0.02).D(1.5)
                                   .I(1).I(1)
                                   .Raw(BlockBytes())
                                   .Raw(RebarBytes())
                                   .I(2).I(1).I(4).I(-1).D(0.25)
                                   .bytes;
  EXPECT_EQ(ar.Bytes(), expected);

  vorn::CArchive in(expected);
  CMxSection r;
  r.Serialize(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(r.m_nSpare3, 13);
  EXPECT_EQ(r.m_dKx, 1);
  EXPECT_EQ(r.m_nIntParamCount, 2);
  EXPECT_EQ(r.m_aIntParams[1], -1);
  EXPECT_EQ(r.m_aRealParams[0], 0.25);
  EXPECT_EQ(r.m_nGenFamily, -1);
  EXPECT_EQ(r.GetRebar(0)->m_nMaterial, 5);
}

TEST(MxSection, ArchivesWithOldMarkersLoad) {
  VersionScope version(223);  // before the generator parameters
  // The end that all the layouts below share: release bits, the two damping values, one block and
  // no bars. No parameter counts follow, which fits the load version set above.
  auto tail = [] { return ByteBuilder().I(5).D(0.02).D(1.5).I(1).I(0).Raw(BlockBytes()).bytes; };
  struct Case {
    std::string bytes;
    int material, dampingType, spare3;
    double ky, kx;
  };
  // Markers -1201 and -1200 lack m_dKx, -1100 also lacks m_nSpare3, and -1000 also m_dKy and
  // m_dKz. Without a marker the material follows the number directly and there is no damping type.
  // What an archive lacks is expected as 0.
  const Case cases[] = {
      {ByteBuilder().Base().I(1).I(-1201).I(2).I(0).I(0).I(1).I(2).D(0).D(0).D(1).D(0.8).D(0.7).I(6).bytes + tail(),
       2, 2, 6, 0.8, 0},
      {ByteBuilder().Base().I(1).I(-1200).I(2).I(0).I(0).I(1).I(2).D(0).D(0).D(1).D(0.8).D(0.7).I(6).bytes + tail(),
       2, 2, 6, 0.8, 0},
      {ByteBuilder().Base().I(1).I(-1100).I(2).I(0).I(0).I(1).I(2).D(0).D(0).D(1).D(0.8).D(0.7).bytes + tail(), 2, 2,
       0, 0.8, 0},
      {ByteBuilder().Base().I(1).I(-1000).I(2).I(0).I(0).I(1).I(2).D(0).D(0).D(1).bytes + tail(), 2, 2, 0, 0, 0},
      {ByteBuilder().Base().I(1).I(2).I(0).I(0).I(1).D(0).D(0).D(1).bytes + tail(), 2, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    vorn::CArchive ar(c.bytes);
    CMxSection s;
    // The 9 must not survive: a layout without a damping type has to set it to 0, not leave the
    // old value.
    s.m_nDampingType = 9;
    s.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(s.m_nNo, 1);
    EXPECT_EQ(s.m_nMaterial, c.material);
    EXPECT_EQ(s.m_nTorsion, 1);
    EXPECT_EQ(s.m_nDampingType, c.dampingType);
    EXPECT_EQ(s.m_nSpare3, c.spare3);
    EXPECT_EQ(s.m_dVz, 1);
    EXPECT_EQ(s.m_dKy, c.ky);
    EXPECT_EQ(s.m_dKx, c.kx);
    EXPECT_EQ(s.m_nRelease, 5);
    EXPECT_EQ(s.GetBlockCount(), 1);
    EXPECT_EQ(s.m_nIntParamCount, 0);
  }
}

TEST(MxSection, DamagedArchivesFail) {
  const std::string unknownMarker =
      ByteBuilder().Base().I(1).I(-1300).I(2).I(0).I(0).I(1).I(2).D(0).D(0).D(1).bytes;
  // The header is complete, but it announces 1000 blocks and the bytes end there.
  const std::string impossibleParts =
      ByteBuilder().Base().I(1).I(-1000).I(2).I(0).I(0).I(1).I(2).D(0).D(0).D(1).I(0).D(0).D(0).I(1000).I(0).bytes;
  for (const std::string& bytes : {unknownMarker, impossibleParts}) {
    vorn::CArchive ar(bytes);
    CMxSection s;
    EXPECT_THROW(s.Serialize(ar), vorn::ArchiveError);
  }
}

namespace {
// The whole card serves as a picture of the section's state, so comparing two cards compares
// header and parts at once. It depends on the layout in force.
std::string CardOf(CMxSection& section) {
  std::string card;
  section.WriteCard(card);
  return card;
}
}  // namespace

// A part of a section that cannot be made (memory runs short) fails what
// makes the section, wherever it does: no block or bar is dropped silently,
// and a copy leaves the section it copies into as it was.
TEST(MxSection, APartThatCannotBeMadeFailsTheWholeSection) {
  LayoutScope layout(0);
  CMxSection source;
  Fill(source);
  // With two parts of each kind an allocation can also fail after the first part has been made,
  // which would show a list left half built.
  source.AddBlock(Plate());
  source.AddRebar(Bars());
  const std::string card = CardOf(source);
  vorn::CArchive stored;
  source.Serialize(stored);
  const std::string bytes = stored.TakeBytes();

  CMxSection target;
  target.m_nNo = 9;
  target.AddBlock(Plate());
  const std::string targetCard = CardOf(target);
  EXPECT_GE(test_support::RunWithEachAllocationFailing(
                [&] {
                  // To pass, Copy has to make all new parts before it gives up the old ones,
                  // because after a failure the card of the target is compared with the one taken
                  // before.
                  target.Copy(source);
                  EXPECT_EQ(target.GetBlockCount(), 2);
                  EXPECT_EQ(target.GetRebarCount(), 2);
                },
                [&] { EXPECT_EQ(CardOf(target), targetCard); }),
            2);

  const struct {
    const char* what;
    std::function<void(CMxSection&)> make;
  } makers[] = {
      {"card",
       [&](CMxSection& s) {
         auto ar = vorn::CTextArchive::ForReading(card);
         std::string line;
         s.ReadCard(ar, line);
       }},
      {"archive",
       [&](CMxSection& s) {
         vorn::CArchive ar = vorn::CArchive::Over(bytes);
         s.Serialize(ar);
       }},
  };
  // The copy has succeeded in the end, so the target now gives the card of the source. This check
  // has to stay after the failing runs.
  EXPECT_EQ(CardOf(target), card);
  for (const auto& m : makers) {
    EXPECT_GE(test_support::RunWithEachAllocationFailing(
                  [&] {
                    // Each run reads into a new section, so nothing has to be compared after a
                    // failure and the second callback is empty.
                    CMxSection read;
                    m.make(read);
                    // A run that gets this far without an exception must have both blocks and both
                    // bar lines, so a part dropped silently shows up here.
                    EXPECT_EQ(read.GetBlockCount(), 2);
                    EXPECT_EQ(read.GetRebarCount(), 2);
                  },
                  [] {}),
              2)
        << m.what;
  }
}
