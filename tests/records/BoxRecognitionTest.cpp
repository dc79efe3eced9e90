/*
 * Sections are built either by MakeSteelBox or plate by plate, and the tests then check what the
 * recognition code makes of them. GetBlockBox supplies the outer extents, ClassifyBoxBlock sorts
 * each block by those extents and its material's type, and GetBoxPlates reads the plate, rib and
 * concrete dimensions back out. It returns 1 for a box; otherwise it returns 0 and leaves default
 * dimensions. The expected numbers follow from the dimensions in Box and AddPlates, so changing
 * either means reworking them.
 */
#include <gtest/gtest.h>

#include <map>

#include "records/BoxRecognition.h"
#include "records/SteelBoxGenerator.h"

namespace {

// Materials 7 (type 1) and 9 (type 7) are concrete, 4 (type 0) is steel.
const MaterialTypeLookup kMaterials = [](int no) -> std::optional<int> {
  // A number missing from the map gives nullopt, which stays distinct from type 0, the steel of
  // material 4.
  static const std::map<int, int> types = {{4, 0}, {7, 1}, {9, 7}};
  auto it = types.find(no);
  return it == types.end() ? std::nullopt : std::optional<int>(it->second);
};

// A box of 2.0 x 1.6 with plates 0.02 thick, two ribs 0.01 x 0.1 on each
// flange and one rib 0.012 x 0.12 on each web.
SteelBoxParams Box(int w) {
  SteelBoxParams p;
  p.ty = 0.02, p.by = 2.0, p.tz = 0.02, p.bz = 1.6;
  p.ny = 2, p.rty = 0.01, p.rwy = 0.1;
  p.nz = 1, p.rtz = 0.012, p.rwz = 0.12;
  p.w = w;
  return p;
}

CMxSecBlock Plate(double yi, double zi, double yj, double zj, double t, int material = 0) {
  CMxSecBlock b;
  b.m_nNT = 2, b.m_nNW = 10, b.m_nMaterial = material;
  b.m_dYi = yi, b.m_dZi = zi, b.m_dYj = yj, b.m_dZj = zj, b.m_dThick = t;
  return b;
}

// Four plates by hand: flanges through the corners.
void AddPlates(CMxSection& s) {
  // The outer faces come to y = +-1 and z = +-0.82. The webs end at z = +-0.8, where the flanges'
  // inner faces lie, and their own inner faces are at y = +-0.98.
  s.AddBlock(Plate(1, 0.81, -1, 0.81, 0.02));
  s.AddBlock(Plate(1, -0.81, -1, -0.81, 0.02));
  s.AddBlock(Plate(-0.99, 0.8, -0.99, -0.8, 0.02));
  s.AddBlock(Plate(0.99, 0.8, 0.99, -0.8, 0.02));
}

// Classes come in the order the blocks are linked, so expected lists must follow the order of
// adding.
std::vector<int> Classes(const CMxSection& s) {
  BoxPoint lower, upper;
  GetBlockBox(s, lower, upper);
  std::vector<int> classes;
  for (const CMxSecBlock* b = s.m_pFirstBlock; b; b = b->next) classes.push_back(ClassifyBoxBlock(*b, lower, upper, kMaterials));
  return classes;
}

// The default sizes are not zero, so only the return value of GetBoxPlates tells a refused section
// from a real one. Exact comparison works because these values are assigned, not computed.
void ExpectDefaults(const BoxPlates& p) {
  EXPECT_EQ(p.flangeRibCount, 0);
  EXPECT_EQ(p.flangeRibThick, 0.03);
  EXPECT_EQ(p.flangeRibHeight, 0.21);
  EXPECT_EQ(p.webRibCount, 0);
  EXPECT_EQ(p.webRibThick, 0.03);
  EXPECT_EQ(p.webRibWidth, 0.21);
  EXPECT_EQ(p.flangeThick, 0.03);
  EXPECT_EQ(p.flangeWidth, 2.5);
  EXPECT_EQ(p.webThick, 0.03);
  EXPECT_EQ(p.webHeight, 2.5);
  EXPECT_EQ(p.flangeCentreY, 0);
  EXPECT_EQ(p.webCentreZ, 0);
  EXPECT_EQ(p.concreteFill, 0);
  EXPECT_EQ(p.concreteSize, 0);
  EXPECT_EQ(p.concreteMaterial, 0);
  EXPECT_EQ(p.websThrough, 0);
}

// Values that GetBoxPlates must reset.
BoxPlates Garbage() {
  BoxPlates p;
  p.flangeRibCount = 5, p.flangeRibThick = 9, p.flangeWidth = 9, p.concreteFill = 1, p.websThrough = 1;
  return p;
}

}  // namespace

TEST(BoxRecognition, ClassesOfAGeneratedBoxWithFill) {
  SteelBoxParams p = Box(0);
  p.fill = 1, p.c = 0.2, p.m = 7;
  CMxSection s;
  MakeSteelBox(s, p);
  // Nine fill blocks, flanges, webs (left, right), flange ribs (upper, lower per
  // position), web ribs (right, left).
  EXPECT_EQ(Classes(s), (std::vector<int>{8, 8, 8, 8, 8, 8, 8, 8, 8, 1, 3, 2, 0, 5, 7, 5, 7, 4, 6}));

  // Half the height between the flanges plus one flange thickness gives 1.6 / 2 + 0.02 = 0.82;
  // ribs and fill lie inside and do not widen the extents.
  BoxPoint lower, upper;
  GetBlockBox(s, lower, upper);
  EXPECT_DOUBLE_EQ(lower.y, -1);
  EXPECT_DOUBLE_EQ(upper.y, 1);
  EXPECT_DOUBLE_EQ(lower.z, -0.82);
  EXPECT_DOUBLE_EQ(upper.z, 0.82);
}

TEST(BoxRecognition, GeneratedBoxes) {
  struct Case {
    const char* name;
    int w;
    int fill;
    int websThrough;
  };
  for (const Case& c : {Case{"flanges through", 0, 0, 0}, Case{"webs through", 1, 0, 1},
                        Case{"filled with concrete", 0, 1, 0}}) {
    SCOPED_TRACE(c.name);
    SteelBoxParams p = Box(c.w);
    // Material 9 covers the second concrete type, the test above having used 7. The size 0.2 is
    // set even without fill, so the 0 expected below shows that it is read from blocks actually
    // present.
    p.fill = c.fill, p.c = 0.2, p.m = 9;
    CMxSection s;
    MakeSteelBox(s, p);
    BoxPlates plates = Garbage();
    ASSERT_EQ(GetBoxPlates(s, kMaterials, plates), 1);
    EXPECT_EQ(plates.flangeRibCount, 2);
    EXPECT_DOUBLE_EQ(plates.flangeRibThick, 0.01);
    EXPECT_DOUBLE_EQ(plates.flangeRibHeight, 0.1);
    EXPECT_EQ(plates.webRibCount, 1);
    EXPECT_DOUBLE_EQ(plates.webRibThick, 0.012);
    EXPECT_DOUBLE_EQ(plates.webRibWidth, 0.12);
    EXPECT_DOUBLE_EQ(plates.flangeThick, 0.02);
    EXPECT_DOUBLE_EQ(plates.flangeWidth, 2.0);
    EXPECT_DOUBLE_EQ(plates.webThick, 0.02);
    EXPECT_DOUBLE_EQ(plates.webHeight, 1.6);
    EXPECT_DOUBLE_EQ(plates.flangeCentreY, 0);
    EXPECT_DOUBLE_EQ(plates.webCentreZ, 0);
    EXPECT_EQ(plates.websThrough, c.websThrough);
    EXPECT_EQ(plates.concreteFill, c.fill);
    EXPECT_DOUBLE_EQ(plates.concreteSize, c.fill ? 0.2 : 0);
    EXPECT_EQ(plates.concreteMaterial, c.fill ? 9 : 0);
  }
}

TEST(BoxRecognition, RibsElsewhereAreNotCounted) {
  CMxSection s;
  AddPlates(s);
  s.AddBlock(Plate(0.3, 0.75, 0.3, 0.65, 0.01));  // below the flange's underside (0.8)
  s.AddBlock(Plate(0.9, 0, 0.8, 0, 0.012));       // off the right web's inner face (0.98)
  // Both ribs still get rib classes, 5 and 4, because classing goes by position. Whether a rib
  // touches its plate matters only when GetBoxPlates counts it: gaps of 0.05 and 0.08 leave the
  // counts at 0 and the rib sizes at their defaults.
  EXPECT_EQ(Classes(s), (std::vector<int>{1, 3, 2, 0, 5, 4}));
  BoxPlates plates;
  ASSERT_EQ(GetBoxPlates(s, kMaterials, plates), 1);
  EXPECT_EQ(plates.flangeRibCount, 0);
  EXPECT_EQ(plates.flangeRibThick, 0.03);
  EXPECT_EQ(plates.flangeRibHeight, 0.21);
  EXPECT_EQ(plates.webRibCount, 0);
  EXPECT_EQ(plates.webRibThick, 0.03);
  EXPECT_EQ(plates.webRibWidth, 0.21);
  EXPECT_EQ(plates.concreteFill, 0);
  EXPECT_EQ(plates.concreteSize, 0);
}

TEST(BoxRecognition, TheLaterBlockOfAClassGivesTheValues) {
  CMxSection s;
  AddPlates(s);
  // A second upper flange, narrower and off centre: width 0.95 + 0.93 = 1.88, centre (0.95 - 0.93)
  // / 2 = 0.01. It replaces the earlier 2.0 wide values and is not averaged with them.
  s.AddBlock(Plate(0.95, 0.81, -0.93, 0.81, 0.025));
  BoxPlates plates;
  ASSERT_EQ(GetBoxPlates(s, kMaterials, plates), 1);
  EXPECT_DOUBLE_EQ(plates.flangeThick, 0.025);
  EXPECT_DOUBLE_EQ(plates.flangeWidth, 1.88);
  // The subtraction cancels leading digits, so the rounding error is large relative to 0.01 and
  // needs an absolute tolerance.
  EXPECT_NEAR(plates.flangeCentreY, 0.01, 1e-12);
}

TEST(BoxRecognition, SectionsThatAreNoBox) {
  struct Case {
    const char* name;
    std::vector<CMxSecBlock> blocks;
  };
  // The concrete case repeats the geometry of AddPlates, so only the material rules it out. The
  // case at positive y is the same box moved by 11, which shows that the position relative to the
  // origin counts as well as the shape.
  const Case cases[] = {
      {"no blocks", {}},
      {"concrete only",
       {Plate(1, 0.81, -1, 0.81, 0.02, 7), Plate(1, -0.81, -1, -0.81, 0.02, 9), Plate(-0.99, 0.8, -0.99, -0.8, 0.02, 7),
        Plate(0.99, 0.8, 0.99, -0.8, 0.02, 7)}},
      {"wholly at positive y",
       {Plate(12, 0.81, 10, 0.81, 0.02), Plate(12, -0.81, 10, -0.81, 0.02), Plate(10.01, 0.8, 10.01, -0.8, 0.02),
        Plate(11.99, 0.8, 11.99, -0.8, 0.02)}},
      // The upper flange spans z = 40 to 50 and 0.9 x 50 lies above its lower face.
      {"flange below 0.9 times the top",
       {Plate(50, 45, -50, 45, 10), Plate(50, -45, -50, -45, 10), Plate(-45, 40, -45, -40, 10),
        Plate(45, 40, 45, -40, 10)}},
      // Flanges reach y = +-55; the webs at y = 49 to 50 stand inside 0.9 x 55.
      {"webs inside a flange overhang",
       {Plate(55, 60, -55, 60, 2), Plate(55, -60, -55, -60, 2), Plate(-49.5, 61, -49.5, -61, 1),
        Plate(49.5, 61, 49.5, -61, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMxSection s;
    for (const CMxSecBlock& b : c.blocks) s.AddBlock(b);
    // Starting from wrong values proves that a refusal also overwrites the output.
    BoxPlates plates = Garbage();
    EXPECT_EQ(GetBoxPlates(s, kMaterials, plates), 0);
    ExpectDefaults(plates);
  }
}

TEST(BoxRecognition, ConcreteNeedsAKnownMaterialOfAConcreteType) {
  const BoxPoint lower{-1, -1}, upper{1, 1};
  // The block is centred on the origin, so once it is not taken for concrete, the tie between top
  // and bottom goes to the top rib.
  const CMxSecBlock core = Plate(0, 0.5, 0, -0.5, 0.5, 7);
  EXPECT_EQ(ClassifyBoxBlock(core, lower, upper, kMaterials), kBoxConcrete);
  EXPECT_EQ(ClassifyBoxBlock(Plate(0, 0.5, 0, -0.5, 0.5, 4), lower, upper, kMaterials), kBoxRibTop);   // steel
  EXPECT_EQ(ClassifyBoxBlock(Plate(0, 0.5, 0, -0.5, 0.5, 3), lower, upper, kMaterials), kBoxRibTop);   // unknown
  EXPECT_EQ(ClassifyBoxBlock(core, lower, upper, MaterialTypeLookup()), kBoxRibTop);                   // no lookup
  EXPECT_EQ(ClassifyBoxBlock(Plate(0, -0.2, 0, -0.5, 0.1), lower, upper, kMaterials), kBoxRibBottom);
  EXPECT_EQ(ClassifyBoxBlock(Plate(-0.2, 0, -0.5, 0, 0.1), lower, upper, kMaterials), kBoxRibLeft);
}

TEST(BoxRecognition, MinAndMaxOfFour) {
  EXPECT_EQ(MinOfFour(3, -1, 2, 0), -1);
  EXPECT_EQ(MaxOfFour(3, -1, 2, 7), 7);
}
