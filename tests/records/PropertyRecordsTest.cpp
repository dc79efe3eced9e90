// Archives, emptiness and the own operations of the element-property rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// Builds the four bytes with the lowest first. Shifting the unsigned value makes the result
// independent of the host's byte order and well defined for negative markers: -200 gives 38 FF FF
// FF.
std::string I32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

// Copies the bit pattern with memcpy, which is the defined way to view a double as an integer,
// then emits it lowest byte first. 1.0 ends in the bytes F0 3F.
std::string F64(double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  std::string s(8, '\0');
  for (int i = 0; i < 8; ++i) s[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

std::string F64s(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) s += F64(v);
  return s;
}

// The record base of a row without a name.
const std::string kBase = I32(0) + I32(0);

// An archive built without bytes collects what is written. Serialize is one method for both
// directions, and the archive it is given decides which one runs.
template <class Row>
std::string Store(Row& row) {
  vorn::CArchive ar;
  row.Serialize(ar);
  return ar.Bytes();
}

// Besides filling the row, this checks that every byte was used, so a layout that reads too few
// fields fails here even if the fields it did read look right.
template <class Row>
void Load(Row& row, const std::string& bytes) {
  vorn::CArchive ar(bytes);
  row.Serialize(ar);
  EXPECT_TRUE(ar.AtEnd());
}

}  // namespace

TEST(PropertyArchives, ScalarWithAndWithoutMarker) {
  CMxScalar row;
  // With a name the second integer of the base is 1 and the counted text follows. The length byte
  // below stands in a literal of its own because A and B are hex digits, and "\x02AB" would take
  // them into the escape.
  row.SetComment("AB");
  row.m_nNo = 3;
  row.m_nType = 1;
  row.m_dVz = 1;
  row.m_dKx = 1.5;
  row.m_dKYZ = 0.5;
  // A counted text of fewer than 255 bytes has a one-byte length.
  const std::string bytes = I32(0) + I32(1) + "\x02" "AB" + I32(3) + I32(-200) + I32(1) + F64s({0, 0, 1}) +
                            F64s({1.5, 0, 0, 0, 0, 0}) + F64s({0.5, 0});
  EXPECT_EQ(Store(row), bytes);
  CMxScalar back;
  Load(back, bytes);
  EXPECT_EQ(back.GetComment(), "AB");
  EXPECT_EQ(back.m_dKYZ, 0.5);

  // Before the marker the element type stood in its place, and there were no couplings.
  CMxScalar old;
  // Preset so that the 0 expected below shows that loading an old row clears the couplings it has
  // no bytes for.
  old.m_dKZY = 7;
  // The integer after the number is 1, which is not the marker -200, so it is taken as the element
  // type and the row ends after the six stiffnesses.
  Load(old, kBase + I32(3) + I32(1) + F64s({0, 0, 1}) + F64s({1.5, 0, 0, 0, 0, 2}));
  EXPECT_EQ(old.m_nType, 1);
  EXPECT_EQ(old.m_dKMz, 2.0);
  EXPECT_EQ(old.m_dKYZ, 0.0);
  EXPECT_EQ(old.m_dKZY, 0.0);
}

// The marker after the number selects the layout: -101 is followed by three material numbers, -100
// by two. The fields behind them are the same in both.
TEST(PropertyArchives, TrussMarkers) {
  CMxGTruss row;
  row.m_nNo = 51;
  row.m_nMaterialE = 2;
  row.m_nMaterialG1 = 3;
  row.m_nMaterialG2 = 4;
  row.m_dVx = 1;
  row.m_dArea = 0.5;
  row.m_nDampingType = 1;
  row.m_dDampingRatio = 0.05;
  row.m_dFrequency = 2.5;
  row.m_dFurther1 = 1.5;
  row.m_dFurther2 = 2.5;
  const std::string bytes = kBase + I32(51) + I32(-101) + I32(2) + I32(3) + I32(4) + F64s({1, 0, 0, 0.5}) +
                            I32(1) + F64s({0.05, 2.5, 1.5, 2.5});
  EXPECT_EQ(Store(row), bytes);

  CMxGTruss old;
  Load(old, kBase + I32(51) + I32(-100) + I32(2) + I32(3) + F64s({1, 0, 0, 0.5}) + I32(1) +
                F64s({0.05, 2.5, 1.5, 2.5}));
  EXPECT_EQ(old.m_nMaterialG1, 3);
  // The older layout has no second G material, so it takes the first, the same rule that applies
  // when a card leaves that column blank.
  EXPECT_EQ(old.m_nMaterialG2, 3);
  EXPECT_EQ(old.m_dFurther2, 2.5);

  CMxGTruss unknown;
  vorn::CArchive ar(kBase + I32(51) + I32(-7) + I32(2) + I32(3));
  EXPECT_THROW(unknown.Serialize(ar), vorn::ArchiveError);
}

// Three layouts are told apart by the integer after the number. -100 is followed by the full row,
// -2 by a row that ends after the damping, and a positive number is the material itself, in a row
// that ends after J.
TEST(PropertyArchives, ElasticBeamLayouts) {
  CMxGProperty row;
  row.m_nNo = 61;
  row.m_nMaterial = 2;
  row.m_dVy = 1;
  row.m_dA = 0.5;
  row.m_dJ = 0.25;
  row.m_nRelease = 5;
  row.m_nDampingType = 2;
  row.m_dDampingRatio = 0.05;
  row.m_dFrequency = 2.5;
  row.m_dKy = 0.5;
  // The last spare closes the stored row, so a value here fixes the length and the end of the
  // current layout.
  row.m_dSpare3 = 3;
  EXPECT_EQ(Store(row), kBase + I32(61) + I32(-100) + I32(2) + F64s({0, 1, 0, 0.5, 0, 0, 0.25}) + I32(5) + I32(2) +
                            F64s({0.05, 2.5, 0.5, 0, 0, 0, 3}));

  CMxGProperty damping;
  // Both fields are missing from the layout with -2, and the values of 9 must not survive the
  // loading.
  damping.m_dKy = damping.m_dSpare1 = 9;
  Load(damping, kBase + I32(61) + I32(-2) + I32(2) + F64s({0, 1, 0, 0.5, 0, 0, 0.25}) + I32(5) + I32(1) +
                    F64s({0.05, 2.5}));
  EXPECT_EQ(damping.m_nRelease, 5);
  EXPECT_EQ(damping.m_nDampingType, 1);
  EXPECT_EQ(damping.m_dFrequency, 2.5);
  EXPECT_EQ(damping.m_dKy, 0.0);
  EXPECT_EQ(damping.m_dSpare1, 0.0);

  CMxGProperty oldest;
  // The oldest layout has neither field, so both must be reset from 3 to 0.
  oldest.m_nRelease = oldest.m_nDampingType = 3;
  Load(oldest, kBase + I32(61) + I32(2) + F64s({0, 1, 0, 0.5, 0, 0, 0.25}));
  EXPECT_EQ(oldest.m_nMaterial, 2);
  EXPECT_EQ(oldest.m_dJ, 0.25);
  EXPECT_EQ(oldest.m_nRelease, 0);
  EXPECT_EQ(oldest.m_nDampingType, 0);
}

// A row stores its fields in an order of its own, which need not be that of its card: the
// unseating cable's card puts the cable count in front of the slack, while the archive keeps its
// three integers behind the axis. Setting a few fields per row is enough to pin the order.
TEST(PropertyArchives, FieldOrderOfThePlainRows) {
  CMxRbcks rbcks;
  rbcks.m_nNo = 31;
  rbcks.m_nDirection = 1;
  rbcks.m_dSlack = 0.5;
  rbcks.m_dGirderGap = 0.25;
  rbcks.m_nCableCount = 2;
  rbcks.m_nMaker = -1;
  rbcks.m_nDesignation = 3;
  const std::string rbcksBytes =
      kBase + I32(31) + I32(1) + F64s({0.5, 0, 0, 0, 0.25}) + F64s({1, 0, 0}) + I32(2) + I32(-1) + I32(3);
  EXPECT_EQ(Store(rbcks), rbcksBytes);
  CMxRbcks rbcksBack;
  Load(rbcksBack, rbcksBytes);
  EXPECT_EQ(rbcksBack.m_nMaker, -1);
  EXPECT_EQ(rbcksBack.m_dGirderGap, 0.25);

  CMxHSupport bearing;
  bearing.m_nNo = 11;
  bearing.m_nType = 2;
  // The archive stores all eight values whatever the type. A card of type 2 leaves the columns of
  // value 8 blank, so this value would be lost there.
  bearing.m_dValue8 = 8;
  EXPECT_EQ(Store(bearing), kBase + I32(11) + I32(0) + I32(2) + F64s({0, 0, 0, 0, 0, 0, 0, 8}) + F64s({1, 0, 0}));

  CMxNsp2 rubber;
  rubber.m_nNo = 7;
  rubber.m_nGrade = 10;
  rubber.m_dHeight = 0.25;
  EXPECT_EQ(Store(rubber), kBase + I32(7) + I32(0) + I32(0) + I32(10) + I32(0) + F64s({0, 0.25}) + F64s({1, 0, 0}));

  // The three zeros at the end are the axis; a new gap row does not start with (1, 0, 0) as the
  // other plain rows in this test do.
  CMxGap gap;
  gap.m_nNo = 41;
  gap.m_dSpring = 100;
  EXPECT_EQ(Store(gap), kBase + I32(41) + F64s({0, 100, 0, 0, 0}));

  CMxPcCable cable;
  cable.m_nNo = 4;
  cable.m_dYieldForce = 2.5;
  EXPECT_EQ(Store(cable), kBase + I32(4) + I32(0) + F64s({0, 0, 0, 2.5}) + F64s({1, 0, 0}));

  CMxGSupport pin;
  pin.m_nNo = 21;
  pin.m_nType = 3;
  pin.m_dValue4 = 4;
  EXPECT_EQ(Store(pin), kBase + I32(21) + I32(0) + I32(3) + F64s({0, 0, 0, 4}) + F64s({1, 0, 0}));
}

TEST(PropertyArchives, NonlinearSpringSkeleton) {
  CMxNSpring row;
  row.m_nNo = 5;
  row.m_nDirection = 2;
  row.m_dPd = 100;
  // An empty list is stored as the count 0. The substitute skeleton line that WriteCard puts on
  // the card does not appear in the archive.
  EXPECT_EQ(Store(row), kBase + I32(5) + I32(2) + F64s({100, 0, 0, 0, 0, 0}) + I32(0));

  row.AddSkelNode({0, 1, 1, 100, 1, 1});
  row.AddSkelNode({200, 0.5, 0.5, 0, 0, 0});
  const std::string bytes = kBase + I32(5) + I32(2) + F64s({100, 0, 0, 0, 0, 0}) + I32(2) +
                            F64s({0, 1, 1, 100, 1, 1}) + F64s({200, 0.5, 0.5, 0, 0, 0});
  EXPECT_EQ(Store(row), bytes);
  CMxNSpring back;
  // Loading has to replace the list. If it appended, the count below would be 3.
  back.AddSkelNode({9, 9, 9, 9, 9, 9});
  Load(back, bytes);
  ASSERT_EQ(back.GetSkelNodeCount(), 2);
  EXPECT_EQ(back.GetSkelNode(1)->d1, 200.0);
  EXPECT_EQ(back.GetSkelNode(0)->d2, 100.0);

  CMxNSpring damaged;
  // The count announces 1000 nodes of six reals, but two reals follow, so the reading runs out of
  // bytes and throws.
  vorn::CArchive ar(kBase + I32(5) + I32(2) + F64s({100, 0, 0, 0, 0, 0}) + I32(1000) + F64s({0, 1}));
  EXPECT_THROW(damaged.Serialize(ar), vorn::ArchiveError);
}

// A row is empty while nothing in it differs from zero and it has no name, which makes the default
// axis of some rows count as content.
TEST(PropertyRecords, Emptiness) {
  EXPECT_EQ(CMxScalar().IsEmpty(), 1);
  EXPECT_EQ(CMxGap().IsEmpty(), 1);
  EXPECT_EQ(CMxGTruss().IsEmpty(), 1);
  EXPECT_EQ(CMxGProperty().IsEmpty(), 1);
  EXPECT_EQ(CMxNSpring().IsEmpty(), 1);
  // The rows whose new axis is (1, 0, 0) are not empty until it is cleared.
  EXPECT_EQ(CMxNsp2().IsEmpty(), 0);
  EXPECT_EQ(CMxHSupport().IsEmpty(), 0);
  EXPECT_EQ(CMxPcCable().IsEmpty(), 0);
  EXPECT_EQ(CMxGSupport().IsEmpty(), 0);
  EXPECT_EQ(CMxRbcks().IsEmpty(), 0);
  CMxRbcks cleared;
  cleared.m_dVx = 0;
  EXPECT_EQ(cleared.IsEmpty(), 1);

  CMxScalar named;
  named.SetComment("x");
  EXPECT_EQ(named.IsEmpty(), 0);
  CMxGProperty spare;
  spare.m_dSpare3 = 1;
  EXPECT_EQ(spare.IsEmpty(), 0);
  CMxNSpring skeleton;
  // A node counts by being there, even though its six numbers are 0.
  skeleton.AddSkelNode({});
  EXPECT_EQ(skeleton.IsEmpty(), 0);
}

TEST(PropertyRecords, CopiesAndDefaults) {
  CMxGProperty beam;
  beam.SetComment("B");
  beam.m_nNo = 4;
  beam.m_dKz = 2;
  beam.m_dSpare1 = 1;
  beam.m_dSpare2 = 2;
  beam.m_dSpare3 = 3;
  CMxGProperty copy;
  copy.Copy(beam);
  EXPECT_EQ(copy.GetComment(), "B");
  EXPECT_EQ(copy.m_nNo, 4);
  EXPECT_EQ(copy.m_dKz, 2.0);
  // Copy does not carry the spares over: they are 1, 2 and 3 in the source and stay 0 in the new
  // row.
  EXPECT_EQ(copy.m_dSpare1 + copy.m_dSpare2 + copy.m_dSpare3, 0.0);

  CMxHSupport bearing;
  bearing.SetComment("H");
  bearing.m_nType = 3;
  bearing.m_dValue7 = 7;
  CMxHSupport other;
  other.Copy(bearing);
  EXPECT_EQ(other.GetComment(), "H");
  EXPECT_EQ(other.m_dValue7, 7.0);
  // InitData resets the fields, including the axis to (1, 0, 0), but keeps the name.
  other.InitData();
  EXPECT_EQ(other.GetComment(), "H");
  EXPECT_EQ(other.m_nType, 0);
  EXPECT_EQ(other.m_dVx, 1.0);

  CMxNSpring spring;
  spring.AddSkelNode({1, 2, 3, 4, 5, 6});
  CMxNSpring springCopy;
  springCopy.Copy(spring);
  // Changing the source after the copy shows that the copy owns its nodes and does not share them.
  spring.GetSkelNode(0)->d1 = 9;
  EXPECT_EQ(springCopy.GetSkelNode(0)->d1, 1.0);
}

TEST(PropertyRecords, ReleaseTextAndBearingLabel) {
  CMxGProperty beam;
  beam.SetReleaseText("1 1");
  EXPECT_EQ(beam.m_nRelease, 0b101);
  EXPECT_EQ(beam.GetReleaseText(), "1 1         ");
  // The result is compared with 0 and not with 1, so callers should rely on zero or nonzero alone.
  EXPECT_NE(beam.IsReleased(2), 0);
  EXPECT_EQ(beam.IsReleased(1), 0);
  // Character i stands for bit i. A blank or a 0 leaves the bit clear, while the x at place 1 and
  // the 1 at place 11 set theirs.
  beam.SetReleaseText("0x0000000001");
  EXPECT_EQ(beam.m_nRelease, (1 << 1) | (1 << 11));

  const struct {
    int kind, grade;
    const char* label;
  } labels[] = {{1, 8, "LRB:G8"}, {2, 12, "HDR:G12"}, {3, 10, "RB:G10"}, {4, 10, "???:G10"}, {1, 9, "LRB:???"}};
  // Kind and grade are looked up separately: an unknown kind still shows its grade, and an unknown
  // grade such as 9 replaces the whole part after the colon, G included.
  for (const auto& c : labels) {
    CMxNsp2 rubber;
    rubber.m_nKind = c.kind;
    rubber.m_nGrade = c.grade;
    EXPECT_EQ(rubber.GetKindText(), c.label);
  }
}

TEST(NonlinearSpring, ReadsTheAnnouncedSkeletonLines) {
  vorn::ScopedValue<int> layout(g_bLongFormat, 0);
  struct Case {
    const char* points;
    int lines;
  };
  // 0, 1 and 2 points take one line, 3 to 4 two, 5 three; a negative count none.
  const Case cases[] = {{"    0", 1}, {"    2", 1}, {"    3", 2}, {"    5", 3}, {"   -1", 0}};
  for (const Case& c : cases) {
    std::string text = std::string("    5    2         0         0         0") + c.points + "\n";
    for (int k = 0; k < 4; ++k) text += "  " + std::to_string(k) + ".000000\n";
    auto ar = vorn::CTextArchive::ForReading(text);
    std::string line;
    CMxNSpring row;
    ASSERT_EQ(row.ReadCard(ar, line), 1);
    EXPECT_EQ(row.GetSkelNodeCount(), c.lines) << c.points;
    ar.ReadLine(line);
    EXPECT_EQ(line, "  " + std::to_string(c.lines) + ".000000") << c.points;
  }

  // An empty line repeats the node before; a keyword line ends the skeleton
  // and is met by the next row.
  auto ar = vorn::CTextArchive::ForReading(
      "    5    2         0         0         0    7\n"
      "  1.000000  2.000000\n"
      "\n"
      "/gap\n");
  std::string line;
  CMxNSpring row;
  ASSERT_EQ(row.ReadCard(ar, line), 1);
  // Seven points announce four lines, but the keyword comes after two. The row still counts as
  // read and keeps the two nodes it has.
  ASSERT_EQ(row.GetSkelNodeCount(), 2);
  EXPECT_EQ(row.GetSkelNode(1)->a1, 2.0);
  EXPECT_EQ(CMxNSpring().ReadCard(ar, line), 0);
  EXPECT_EQ(line, "/gap");
}

// Points are numbered across the nodes, two to a node, so node k holds points 2k and 2k + 1.
// Deleting one moves all later points forward by a place, over the node boundaries.
TEST(NonlinearSpring, DeleteSkeletonPoints) {
  const CMxSkelNode p01{1, 1, 1, 2, 2, 2};
  const CMxSkelNode p2{3, 3, 3, 0, 0, 0};
  CMxNSpring three;
  three.AddSkelNode(p01);
  three.AddSkelNode(p2);
  // Points 1, 2, 3 become 1, 3. The last point moves into the first node, and the second node, now
  // without points, is dropped.
  three.DeleteSkelPoint(1);
  ASSERT_EQ(three.GetSkelNodeCount(), 1);
  EXPECT_EQ(three.GetSkelNode(0)->d1, 1.0);
  EXPECT_EQ(three.GetSkelNode(0)->d2, 3.0);

  CMxNSpring two;
  two.AddSkelNode(p01);
  // The second point moves to the front and its old place is set to 0; the node stays because it
  // still holds one point.
  two.DeleteSkelPoint(0);
  ASSERT_EQ(two.GetSkelNodeCount(), 1);
  EXPECT_EQ(two.GetSkelNode(0)->d1, 2.0);
  EXPECT_EQ(two.GetSkelNode(0)->d2, 0.0);

  CMxNSpring four;
  four.AddSkelNode(p01);
  four.AddSkelNode({3, 3, 3, 4, 4, 4});
  // 1, 2, 3, 4 become 2, 3, 4, so the second node keeps the last point and a zero half.
  four.DeleteSkelPoint(0);
  ASSERT_EQ(four.GetSkelNodeCount(), 2);
  EXPECT_EQ(four.GetSkelNode(0)->d1, 2.0);
  EXPECT_EQ(four.GetSkelNode(0)->d2, 3.0);
  EXPECT_EQ(four.GetSkelNode(1)->d1, 4.0);
  EXPECT_EQ(four.GetSkelNode(1)->d2, 0.0);
  four.DeleteSkelPoint(7);  // no such point
  EXPECT_EQ(four.GetSkelNodeCount(), 2);

  // A negative index gives the first node, while an index past the end, or an empty list, gives a
  // null pointer.
  EXPECT_EQ(four.GetSkelNode(-3), four.GetSkelNode(0));
  EXPECT_EQ(four.GetSkelNode(2), nullptr);
  EXPECT_EQ(CMxNSpring().GetSkelNode(0), nullptr);
}
