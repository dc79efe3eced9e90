#include <cmath>
#include <memory>
#include <vector>

#include "io/CheckFixture.h"
#include "io/SteelPlates.h"
#include "model/Document.h"
#include "platform/Prompts.h"
#include "records/SteelBoxGenerator.h"

using namespace steel_eval;

namespace {

class PromptsScope {
 public:
  PromptsScope() { vorn::SetCurrentPrompts(&prompts); }
  ~PromptsScope() { vorn::SetCurrentPrompts(nullptr); }
  vorn::ScriptedPrompts prompts;
};

// A vertical pier element (node 1 at the base, node 2 ten up) of section 1,
// steel of E 2e5 and yield stress 355, in region 1 with diaphragms 2.0 apart,
// pushed in Y (the last loaded case loads in direction 2).
void Pier(CMxDataMng& dm) {
  AddNode(dm, 1, 0, 0, 0);
  AddNode(dm, 2, 0, 0, 10);
  AddElement(dm, 1, 1, 1, 2).m_nRegion = 1;
  CMxMaterial& steel = AddMaterial(dm, 1);
  steel.m_dE = 2e5, steel.m_dP[0] = 355;
  AddMaterial(dm, 7).m_nType = 1;  // concrete
  CMxLe& region = Add<CMxLe>(dm.m_le);
  region.m_nNo = 1, region.m_dA = 2.0;
  AddLoadCase(dm, 1, 0, 10);
  AddForce(dm.m_forces, 1, 2, 1, 100);
  AddForce(dm.m_forces, 1, 2, 2, 100);
}

// A box 2.0 wide (flanges 0.02 thick, two ribs 0.01 x 0.1 each) and 1.6 high
// (webs 0.02 thick, one rib 0.012 x 0.12 each), filled with concrete.
CMxSection& Box(CMxDataMng& dm, double vx, double vy, double vz) {
  CMxSection& s = AddSection(dm, 1, 1, vx, vy, vz, false);
  SteelBoxParams p;
  p.ty = 0.02, p.by = 2.0, p.tz = 0.02, p.bz = 1.6;
  p.ny = 2, p.rty = 0.01, p.rwy = 0.1;
  p.nz = 1, p.rtz = 0.012, p.rwz = 0.12;
  p.fill = 1, p.c = 0.2, p.m = 7;
  MakeSteelBox(s, p);
  return s;
}

}  // namespace

TEST(SteelPlates, BoxSectionWorkedByHand) {
  CMxDataMng dm;
  Pier(dm);
  Box(dm, 1, 0, 0);
  EXPECT_EQ(dm.EvalSteelPlates(), 0);
  const CMxElement& e = *dm.m_elements.At(0);
  const auto& n = e.m_anEval;
  const auto& x = e.m_adEval;

  // Member along +Z (3); axis (1, 0, 0): quadrant code of (1, 0) is 0; pushed in Y (1).
  EXPECT_EQ(n[kMemberDirection], 3);
  EXPECT_EQ(n[kOrientation], 0);
  EXPECT_EQ(n[kLoadDirection], 1);
  EXPECT_EQ(dm.m_weight.m_nEvaluation, 1);

  // Exactly one of d and q is not 0: the compression plate is the z-plate,
  // 1.6 wide and 0.02 thick with one rib 0.012 x 0.12, two panels.
  EXPECT_EQ(x[kWidth], 1.6);
  EXPECT_EQ(x[kThickness], 0.02);
  EXPECT_EQ(n[kPanels], 2);
  EXPECT_EQ(x[kStiffenerHeight], 0.12);
  EXPECT_EQ(x[kStiffenerThickness], 0.012);

  const double s = std::sqrt(355.0 / 2e5);  // 0.0421307
  EXPECT_NEAR(x[kR], 0.526 * 1.6 / (2 * 0.02) * s, 1e-15);
  EXPECT_NEAR(x[kR], 0.8864310, 1e-7);
  EXPECT_NEAR(x[kG], 1.33 * 0.8864310 + 0.868, 1e-7);  // 2.0469532
  EXPECT_NEAR(x[kRho], (2.0469532 - std::sqrt(2.0469532 * 2.0469532 - 4 * 0.8864310)) / (2 * 0.8864310), 1e-7);
  EXPECT_NEAR(x[kRho], 0.7018450, 1e-7);
  EXPECT_NEAR(x[kRs], 1.61 * 0.12 / 0.012 * s, 1e-15);  // 0.6783051

  // One rib with its panel: As 0.00144, Ap 0.016, A 0.01744; centroid
  // z0 = (0.016 x 0.01 + 0.00144 x 0.08) / 0.01744 = 0.0157798 from the outer face.
  EXPECT_NEAR(x[kStiffenedArea], 0.01744, 1e-15);
  const double z0 = (0.016 * 0.01 + 0.00144 * 0.08) / 0.01744;
  const double inertia = 0.016 * 0.0004 / 12 + 0.016 * (z0 - 0.01) * (z0 - 0.01) + 0.00144 * 0.0144 / 12 +
                         0.00144 * (0.08 - z0) * (0.08 - z0);
  EXPECT_NEAR(x[kInertia], inertia, 1e-18);
  EXPECT_NEAR(x[kInertia], 8.7347278e-6, 1e-13);
  EXPECT_NEAR(x[kGyration], 0.02237956, 1e-8);
  EXPECT_EQ(x[kInterval], 2.0);
  EXPECT_NEAR(x[kLambda], (1 / std::sqrt(0.7018450)) * (2.0 / 0.02237956) * s / M_PI, 1e-6);  // 1.4305639

  // The steel of the box, its yield force (the concrete fill left out) and the material.
  EXPECT_NEAR(x[kSteelArea], 2 * (2 * 0.01 * 0.1 + 1 * 0.012 * 0.12 + 0.02 * 2.0 + 0.02 * 1.6), 1e-15);  // 0.15088
  EXPECT_NEAR(x[kYieldForce], 0.15088 * 355, 1e-9);
  EXPECT_EQ(x[kYieldStress], 355);
  EXPECT_EQ(x[kYieldStrain], 355 / 2e5);
  EXPECT_EQ(x[kModulus], 2e5);

  // Web for q 0: the z-plate, panels 0.8 wide: alpha_w 2.5, k = 4 / 6.25 + 5.34 = 5.98.
  EXPECT_EQ(x[kWebWidth], 1.6);
  EXPECT_EQ(x[kWebThickness], 0.02);
  EXPECT_EQ(n[kWebPanels], 2);
  const double tauY = 355 / std::sqrt(3.0);  // 204.959
  EXPECT_EQ(x[kTauY], tauY);
  EXPECT_EQ(x[kAlphaW], 2.5);
  EXPECT_NEAR(x[kK], 5.98, 1e-12);
  EXPECT_NEAR(x[kRtau], 1.05 * 1.6 / (2 * 0.02) * std::sqrt(tauY / (5.98 * 2e5)), 1e-12);  // 0.5498162
  EXPECT_NEAR(x[kTauU], tauY * std::pow(0.662 / 0.5498162, 0.333), 1e-4);                    // 218.0324
}

TEST(SteelPlates, CompressionAndWebPlatesByOrientationAndDirection) {
  struct Case {
    double vx, vy, vz;
    int pushed;  // direction of the last nodal load of the loaded case
    int q;
    double compressionWidth;
    double webWidth;
  };
  // The y-plate is 2.0 wide, the z-plate 1.6.
  for (const Case& c : {Case{1, 0, 0, 1, 0, 2.0, 1.6}, Case{1, 0, 0, 2, 0, 1.6, 1.6}, Case{0, 1, 0, 1, 1, 1.6, 2.0},
                        Case{0, 1, 0, 2, 1, 2.0, 2.0}, Case{-1, 0, 0, 1, 2, 1.6, 2.0}}) {
    SCOPED_TRACE(c.vx + 10 * c.vy + 100 * c.pushed);
    CMxDataMng dm;
    Pier(dm);
    dm.m_forces.At(1)->m_nDir = c.pushed;
    Box(dm, c.vx, c.vy, c.vz);
    dm.EvalSteelPlates();
    const CMxElement& e = *dm.m_elements.At(0);
    EXPECT_EQ(e.m_anEval[kOrientation], c.q);
    EXPECT_EQ(e.m_adEval[kWidth], c.compressionWidth);
    EXPECT_EQ(e.m_adEval[kWebWidth], c.webWidth);
  }
}

TEST(SteelPlates, SectionsThatAreNoBoxAndElementsNotEvaluated) {
  CMxDataMng dm;
  Pier(dm);
  AddSection(dm, 1, 1, 1, 0, 0);  // one block: no box
  AddProperty<CMxGProperty>(dm.m_gproperty, 5, 1, 0, 0);
  CMxElement& beam = AddElement(dm, 2, 5, 1, 2);
  beam.m_nRegion = 1;
  beam.m_adEval.fill(7);
  CMxElement& outside = AddElement(dm, 3, 1, 2, 1);
  outside.m_adEval.fill(7);
  outside.m_anEval.fill(7);
  dm.m_elements.SetRow(4, nullptr);  // empty slots do not end the walk
  dm.m_elements.SetRow(5, new CMxElement());
  dm.m_elements.At(5)->m_nProperty = 1, dm.m_elements.At(5)->m_nNodeI = 1, dm.m_elements.At(5)->m_nNodeJ = 2;
  dm.m_elements.At(5)->m_nRegion = 1;

  dm.EvalSteelPlates();
  // Two ribs 0.02 x 0.2 on plates 0.02 thick and 0.2 wide.
  const double s = std::sqrt(355.0 / 2e5);
  EXPECT_NEAR(dm.m_elements.At(0)->m_adEval[kR], 0.526 * 0.2 / (3 * 0.02) * s, 1e-15);
  EXPECT_EQ(dm.m_elements.At(0)->m_anEval[kPanels], 3);
  EXPECT_NEAR(dm.m_elements.At(5)->m_adEval[kR], 0.526 * 0.2 / (3 * 0.02) * s, 1e-15);

  // An elastic-beam element keeps its data.
  for (double v : beam.m_adEval) EXPECT_EQ(v, 7);

  // Outside any region: direction and orientation stored, five results cleared.
  EXPECT_EQ(outside.m_anEval[kMemberDirection], -3);
  EXPECT_EQ(outside.m_anEval[kOrientation], 0);
  EXPECT_EQ(outside.m_anEval[kLoadDirection], 7);
  for (Real cleared : {kR, kLambda, kYieldForce, kTauU, kYieldStrain}) EXPECT_EQ(outside.m_adEval[cleared], 0);
  EXPECT_EQ(outside.m_adEval[kRho], 7);
  EXPECT_EQ(outside.m_adEval[kInterval], 7);
}

TEST(SteelPlates, StockyPlatesAndSquarePanels) {
  CMxDataMng dm;
  Pier(dm);
  AddSection(dm, 1, 1, 1, 0, 0);
  CMxMaterial& steel = *dm.m_materials.At(0);
  steel.m_dE = 1, steel.m_dP[0] = 0.01;  // s = 0.1: R = 0.1753, rho above 1
  dm.m_le.At(0)->m_dA = 0.2 / 3;         // one web panel square: alpha_w = 1
  dm.EvalSteelPlates();
  const CMxElement& e = *dm.m_elements.At(0);
  EXPECT_EQ(e.m_adEval[kRho], 1);
  EXPECT_NEAR(e.m_adEval[kAlphaW], 1, 1e-15);
  EXPECT_NEAR(e.m_adEval[kK], 9.34, 1e-12);
}

TEST(SteelPlates, MissingDiaphragmIntervalIsToldOncePerRun) {
  PromptsScope scope;
  CMxDataMng dm;
  Pier(dm);
  AddSection(dm, 1, 1, 1, 0, 0);
  dm.m_elements.At(0)->m_nRegion = 4;
  AddElement(dm, 2, 1, 1, 2).m_nRegion = 4;
  dm.EvalSteelPlates();
  ASSERT_EQ(scope.prompts.shown.size(), 1u);
  EXPECT_EQ(scope.prompts.shown[0], "ダイアフラム間隔の取得に失敗しました\n有効破壊長領域を確認してください");
  EXPECT_EQ(dm.m_elements.At(1)->m_adEval[kInterval], 0);
  EXPECT_EQ(dm.m_elements.At(1)->m_adEval[kLambda], 0);
  dm.EvalSteelPlates();
  EXPECT_EQ(scope.prompts.shown.size(), 2u);
}

// A missing interval leaves k and tau_u without a value, a yield stress of 0
// rho and lambda (and tau_u, 0 times infinity): those are stored as not
// evaluated, the rest as computed, so the document that keeps them reopens.
TEST(SteelPlates, ValuesThatCannotBeComputedAreStoredAsNotEvaluated) {
  struct Case {
    const char* name;
    int region;
    double yieldStress;
    std::vector<Real> notEvaluated;
  };
  const Case cases[] = {
      {"missing interval", 4, 355, {kK, kTauU}},
      {"yield stress 0", 1, 0, {kRho, kLambda, kTauU}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromptsScope scope;
    CMxDataMng dm;
    Pier(dm);
    Box(dm, 1, 0, 0);
    dm.m_elements.At(0)->m_nRegion = c.region;
    dm.m_materials.At(0)->m_dP[0] = c.yieldStress;
    dm.EvalSteelPlates();
    const CMxElement& e = *dm.m_elements.At(0);
    for (int k = 0; k < CMxElement::kEvalReals; ++k) EXPECT_TRUE(std::isfinite(e.m_adEval[k])) << k;
    for (Real field : c.notEvaluated) EXPECT_EQ(e.m_adEval[field], 0) << field;
    EXPECT_EQ(e.m_adEval[kWidth], 1.6);
    EXPECT_EQ(e.m_adEval[kModulus], 2e5);
    EXPECT_EQ(e.m_anEval[kPanels], 2);
    // What the evaluation stored, the document keeps and reads back.
    const std::unique_ptr<CMxDataMng> back = LoadDocumentBytes(DocumentBytes(dm));
    EXPECT_TRUE(back->m_elements.At(0)->m_adEval == e.m_adEval);
  }
}

TEST(SteelPlates, PushoverDirection) {
  CMxDataMng dm;
  EXPECT_EQ(dm.GetPushoverDirection(), 0);
  dm.m_weight.m_nEvaluation = 1;
  dm.EvalSteelPlates();  // no elements: the direction is stored all the same
  EXPECT_EQ(dm.m_weight.m_nEvaluation, 0);

  AddLoadCase(dm, 1, 0, 10);
  AddLoadCase(dm, 2, 1, 10);
  AddLoadCase(dm, 3, 0, 10);  // carries no loads
  AddLoadCase(dm, 4, 2, 10);  // another method
  AddForce(dm.m_forces, 1, 5, 1, 1);
  AddForce(dm.m_forces, 2, 5, 2, 1);
  AddForce(dm.m_forces, 2, 5, 3, 1);
  AddForce(dm.m_forces, 4, 5, 1, 1);
  EXPECT_EQ(dm.GetPushoverDirection(), 1);  // case 2, its last load in X or Y acts in Y
  dm.m_forces.At(1)->m_nDir = 1;
  EXPECT_EQ(dm.GetPushoverDirection(), 0);
  dm.m_forces.At(1)->m_nDir = 4;
  EXPECT_EQ(dm.GetPushoverDirection(), 0);  // case 2 has no load in X or Y
}

TEST(SteelPlates, AxesAndQuadrants) {
  struct Case {
    double x, y, z;
    int axis;
  };
  for (const Case& c : {Case{0, 0, 5, 3}, Case{0, 0, -5, -3}, Case{1, 1, 1.5, 3}, Case{1, 1, 1.4, 1},
                        Case{1, 2, 0, 2}, Case{1, -2, 0, -2}, Case{-3, 2, 0, -1}, Case{2, 2, 0, 1}}) {
    double x = c.x, y = c.y, z = c.z;
    EXPECT_EQ(DominantAxis(x, y, z), c.axis) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(x * x + y * y + z * z, 1, 1e-15);
  }
  EXPECT_EQ(QuadrantCode(0.6, 0.8), 1);
  EXPECT_EQ(QuadrantCode(0.6, -0.8), 3);
  EXPECT_EQ(QuadrantCode(0.8, 0.6), 0);
  EXPECT_EQ(QuadrantCode(-0.8, 0.6), 2);
  EXPECT_EQ(QuadrantCode(-0.7, 0.7), 2);

  CMxDataMng dm;
  CMxSection& s = AddSection(dm, 1, 1, 0, 3, 4);
  EXPECT_EQ(dm.GetSectionOrientation(s, 1), 0);   // (vz, vy) / 5 = (0.8, 0.6)
  s.m_dVy = 4, s.m_dVz = 3;
  EXPECT_EQ(dm.GetSectionOrientation(s, -2), 1);  // (0.6, 0.8)
  s.m_dVx = -1, s.m_dVy = 0;
  EXPECT_EQ(dm.GetSectionOrientation(s, -3), 2);  // (vx, vy) = (-1, 0)
}

TEST(SteelPlates, YieldForceLeavesConcreteOut) {
  CMxDataMng dm;
  AddMaterial(dm, 1).m_dP[0] = 300;
  CMxMaterial& concrete = AddMaterial(dm, 2);
  concrete.m_dP[0] = 30;
  CMxSection& s = AddSection(dm, 1, 1, 1, 0, 0, false);
  s.AddBlock(StraightBlock(0, 0, 1, 0, 0.1));     // header material: 0.1 x 300
  s.AddBlock(StraightBlock(0, 0, 2, 0, 0.1, 2));  // 0.2 x 30
  s.AddBlock(StraightBlock(0, 0, 2, 0, 0.1, 9));  // no such material
  for (int type : {0, 1, 2, 3, 7, 999}) {
    concrete.m_nType = type;
    const bool isConcrete = type == 1 || type == 2 || type == 3 || type == 7;
    EXPECT_NEAR(dm.GetSteelYieldForce(s), isConcrete ? 30.0 : 36.0, 1e-12) << type;
  }
}

TEST(SteelPlates, PlateParametersOfTheBoxDialogs) {
  CMxDataMng dm;
  double r, rs, rtau, gamma, gammaReq, lambda;
  // B' = 1.6 + 0.1 = 1.7 in three panels, T 0.02, ribs 0.1 x 0.01, a 2.0.
  dm.CalcPlateParams(1.6, 3, 0.02, 355, 2e5, 0.1, 0.01, 2.0, 0, 0.1, r, rs, rtau, gamma, gammaReq, lambda);
  const double s = std::sqrt(355.0 / 2e5);
  EXPECT_NEAR(r, 0.526 * 1.7 / (3 * 0.02) * s, 1e-15);
  EXPECT_NEAR(rs, 1.61 * 0.1 / 0.01 * s, 1e-15);
  const double alphaP = 2.0 / (1.7 / 3);                 // 3.5294
  const double k = 4 / (alphaP * alphaP) + 5.34;         // 5.6611
  EXPECT_NEAR(rtau, 1.05 * 1.7 / (3 * 0.02) * std::sqrt((355 / std::sqrt(3.0)) / (k * 2e5)), 1e-12);
  // gamma = (0.01 x 0.001 / 12 + 0.001 x 0.0025) / (1.7 x 8e-6 / 11)
  const double g = (0.01 * 0.001 / 12 + 0.001 * 0.0025) / (1.7 * 8e-6 / 11);
  EXPECT_NEAR(gamma, g, 1e-12);
  EXPECT_NEAR(gamma, 2.6960784, 1e-7);
  // alpha = 2.0 / 1.7 = 1.176 below alpha0 = (1 + 3 gamma)^(1/4) = 1.6842.
  const double delta = 0.001 / (1.7 * 0.02);
  const double alpha = 2.0 / 1.7;
  EXPECT_NEAR(gammaReq, 4 * alpha * alpha * 3 * (1 + 3 * delta) - std::pow(alpha * alpha + 1, 2) / 3, 1e-12);
  // A long panel takes the other form.
  dm.CalcPlateParams(1.6, 3, 0.02, 355, 2e5, 0.1, 0.01, 20.0, 1, 0.1, r, rs, rtau, gamma, gammaReq, lambda);
  const double delta2 = 0.001 / (1.5 * 0.02);
  EXPECT_NEAR(gammaReq, (std::pow(2 * 9 * (1 + 3 * delta2) - 1, 2) - 1) / 3, 1e-9);
  EXPECT_GT(lambda, 0);
}
