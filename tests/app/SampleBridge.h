#pragma once
// The sample bridge shipped in res/sample: a three-span continuous steel box
// girder (40 + 50 + 40 m) built monolithically into two round reinforced
// concrete piers, on abutment supports at both ends, with its dead load (the
// piers' self-weight included), a live load, masses, a ground motion and the
// conditions of every analysis; the dynamic run can start from the static
// run's dead-load state. Units: kN, m, s. Every row of the model is a data
// row for one node, element, load or mass (the grids show no generation
// columns); a heading above a group of rows is a comment row of its own.
#include <cmath>
#include <string>

#include "model/DataMng.h"

namespace sample_bridge {

inline constexpr char kRelativePath[] = "res/sample/bridge.fem";

inline constexpr int kGirderNodes = 27;  // nodes 1..27 every 5 m
inline constexpr double kGirderHeight = 12.0;
inline constexpr double kPanel = 5.0;

// The two piers: their girder node, their first node and element number.
struct Pier {
  int girderNode;
  int firstNumber;
};
inline constexpr Pier kPiers[] = {{9, 101}, {19, 201}};
inline constexpr int kPierPieces = 4;

template <class Row, class Table>
Row& Add(Table& table) {
  auto* row = new Row();
  table.AddRow(row);
  return *row;
}

// A comment row that names the rows below it; it holds no data.
template <class Row, class Table>
void AddHeading(Table& table, const char* text) {
  sample_bridge::Add<Row>(table).SetComment(text);
}

inline void AddMaterials(CMxDataMng& m) {
  CMxMaterial& concrete = Add<CMxMaterial>(m.m_materials);  // committee model, 30 N/mm2
  concrete.SetComment("橋脚コンクリート");
  concrete.m_nNo = 1, concrete.m_nType = 1, concrete.m_dShearCoef = 1.2, concrete.m_dUnitWeight = 24.5;
  const double concreteLaw[] = {30000, 0.002, 7000000, 0.0035, 0.0001, 0.0002, 0.0005};
  std::copy(std::begin(concreteLaw), std::end(concreteLaw), concrete.m_dP);

  CMxMaterial& bars = Add<CMxMaterial>(m.m_materials);  // SD345 bars, bilinear, kinematic hardening
  bars.SetComment("鉄筋 SD345");
  bars.m_nNo = 2, bars.m_nType = 6, bars.m_dShearCoef = 1.0, bars.m_dUnitWeight = 77.0;
  const double barLaw[] = {345000, 0.001725, 490000, 0.1};
  std::copy(std::begin(barLaw), std::end(barLaw), bars.m_dP);

  CMxMaterial& steel = Add<CMxMaterial>(m.m_materials);  // SM490Y plates, trilinear
  steel.SetComment("鋼材 SM490Y");
  steel.m_nNo = 3, steel.m_nType = 0, steel.m_dShearCoef = 1.0, steel.m_dUnitWeight = 77.0;
  const double steelLaw[] = {355000, 0.001775, 400000, 0.02, 490000, 0.1};
  std::copy(std::begin(steelLaw), std::end(steelLaw), steel.m_dP);
}

inline CMxSecBlock Plate(double yi, double zi, double yj, double zj, double thickness, int nt, int nw) {
  CMxSecBlock b;
  b.m_dYi = yi, b.m_dZi = zi, b.m_dYj = yj, b.m_dZj = zj, b.m_dThick = thickness, b.m_nNT = nt, b.m_nNW = nw;
  return b;
}

inline void AddSections(CMxDataMng& m) {
  // Section 1: the pier, a round column of 2.0 m with 32 bars of D32 on a ring.
  CMxSection& pier = Add<CMxSection>(m.m_sections);
  pier.SetComment("橋脚 φ2.0m");
  pier.m_nNo = 1, pier.m_nMaterial = 1, pier.m_dVy = 1;
  CMxSecBlock core;
  core.m_nCoord = -1, core.m_dYi = 0, core.m_dYj = 1.0, core.m_dZi = 0, core.m_dZj = 360, core.m_nNT = 5,
  core.m_nNW = 16;
  pier.AddBlock(core);
  CMxSecRebar ring;
  ring.m_nCoord = -1, ring.m_nMaterial = 2, ring.m_nCount = 32, ring.m_dY1 = 0.9, ring.m_dZ1 = 0,
  ring.m_dZ2 = 348.75, ring.m_dArea = 0.0007942;
  pier.AddRebar(ring);

  // Section 2: the girder, a steel box 3.0 m wide and 2.2 m deep.
  CMxSection& girder = Add<CMxSection>(m.m_sections);
  girder.SetComment("鋼箱桁");
  girder.m_nNo = 2, girder.m_nMaterial = 3, girder.m_dVz = 1;
  girder.AddBlock(Plate(-1.5, 1.1, 1.5, 1.1, 0.024, 2, 8));    // upper flange
  girder.AddBlock(Plate(-1.5, -1.1, 1.5, -1.1, 0.028, 2, 8));  // lower flange
  girder.AddBlock(Plate(-1.5, -1.1, -1.5, 1.1, 0.014, 1, 8));  // webs
  girder.AddBlock(Plate(1.5, -1.1, 1.5, 1.1, 0.014, 1, 8));
}

// Every node and element a row of its own, as the grids show them.
inline void AddNode(CMxDataMng& m, int number, double x, double z) {
  CMxNode& node = Add<CMxNode>(m.m_nodes);
  node.m_nNo = number, node.m_dX = x, node.m_dZ = z;
}

inline void AddElement(CMxDataMng& m, int number, int property, int nodeI, int nodeJ) {
  CMxElement& e = Add<CMxElement>(m.m_elements);
  e.m_nNo = number, e.m_nProperty = property, e.m_nNodeI = nodeI, e.m_nNodeJ = nodeJ;
}

inline void AddGeometry(CMxDataMng& m) {
  AddHeading<CMxNode>(m.m_nodes, "主桁");
  for (int n = 1; n <= kGirderNodes; ++n) AddNode(m, n, kPanel * (n - 1), kGirderHeight);
  AddHeading<CMxElement>(m.m_elements, "主桁");
  for (int e = 1; e < kGirderNodes; ++e) AddElement(m, e, 2, e, e + 1);

  // Each pier: a base node and three more up to the girder, four elements.
  AddHeading<CMxNode>(m.m_nodes, "橋脚");
  AddHeading<CMxElement>(m.m_elements, "橋脚");
  for (const Pier& p : kPiers) {
    const double x = kPanel * (p.girderNode - 1);
    const double piece = kGirderHeight / kPierPieces;
    for (int k = 0; k < kPierPieces; ++k) {
      AddNode(m, p.firstNumber + k, x, piece * k);
      AddElement(m, p.firstNumber + k, 1, p.firstNumber + k, k + 1 < kPierPieces ? p.firstNumber + k + 1 : p.girderNode);
    }
  }
}

inline void AddSupports(CMxDataMng& m) {
  constexpr int kFixed = 0x3F;
  constexpr int kMovableAbutment = 0x02 | 0x04 | 0x08;  // y, z and the twist held; x and the bending free
  constexpr int kFixedAbutment = 0x01 | kMovableAbutment;
  const struct {
    int node;
    int restraint;
  } supports[] = {{1, kFixedAbutment}, {kGirderNodes, kMovableAbutment}, {kPiers[0].firstNumber, kFixed},
                  {kPiers[1].firstNumber, kFixed}};
  for (const auto& s : supports) {
    CMxSupport& row = Add<CMxSupport>(m.m_supports);
    row.m_nNode = s.node, row.m_nRestraint = s.restraint;
  }
}

// The self-weight of a pier, per metre of its height: a round concrete
// column of 2.0 m (pi x 1.0^2 m2 x 24.5 kN/m3).
inline constexpr double kPierWeight = -77.0;
inline constexpr double kDeckWeight = -120.0, kLiveLoad = -35.0, kVehicle = -200.0;
inline constexpr int kDeadLoadCase = 1, kLiveLoadCase = 2, kLoadSteps = 10;

inline void AddLineLoad(CMxDataMng& m, int loadCase, int element, double load) {
  CMxPLoad& row = Add<CMxPLoad>(m.m_pload);
  row.m_nLoad = loadCase, row.m_nElem = element, row.m_nDir = 3, row.m_dLoadI = load, row.m_dLoadJ = load;
}

inline void AddLoads(CMxDataMng& m) {
  // Case 1: the dead load of the deck on every girder element and the piers'
  // self-weight; case 2: a live load in the middle span and a vehicle on it.
  AddHeading<CMxPLoad>(m.m_pload, "死荷重 床版・主桁");
  for (int e = 1; e < kGirderNodes; ++e) AddLineLoad(m, kDeadLoadCase, e, kDeckWeight);
  AddHeading<CMxPLoad>(m.m_pload, "死荷重 橋脚自重");
  for (const Pier& p : kPiers)
    for (int k = 0; k < kPierPieces; ++k) AddLineLoad(m, kDeadLoadCase, p.firstNumber + k, kPierWeight);
  AddHeading<CMxPLoad>(m.m_pload, "活荷重");
  for (int e = 9; e <= 18; ++e) AddLineLoad(m, kLiveLoadCase, e, kLiveLoad);
  CMxForce& vehicle = Add<CMxForce>(m.m_forces);
  vehicle.m_nLoad = kLiveLoadCase, vehicle.m_nNode = 14, vehicle.m_nDir = 3, vehicle.m_dValue = kVehicle;

  for (int loadCase : {kDeadLoadCase, kLiveLoadCase}) {
    auto& c = Add<CMxLoadCase>(m.m_analysis.m_loadCases);
    c.m_nCase = loadCase, c.m_nMethod = 0, c.m_nSteps = kLoadSteps;
  }
}

// The girder's mass per node: 13 t/m over a panel of 5 m; the end nodes carry
// half a panel. The piers' nodes carry a piece of 3 m each.
inline constexpr double kGirderMass = 65.0, kPierMass = 24.0;

inline void AddMass(CMxDataMng& m, int node, double mass) {
  CMxMass& row = Add<CMxMass>(m.m_mass);
  row.m_nNode = node, row.m_nDirs = 7, row.m_dMass = mass;
}

inline void AddMasses(CMxDataMng& m) {
  AddHeading<CMxMass>(m.m_mass, "上部構造");
  for (int n = 1; n <= kGirderNodes; ++n)
    AddMass(m, n, n == 1 || n == kGirderNodes ? kGirderMass / 2 : kGirderMass);
  AddHeading<CMxMass>(m.m_mass, "橋脚");
  for (const Pier& p : kPiers)
    for (int k = 1; k < kPierPieces; ++k) AddMass(m, p.firstNumber + k, kPierMass);
}

// A ground acceleration of 10 s: a 1 Hz swing that grows over the first
// second and dies away after the fourth, up to 3 m/s2, every 0.01 s.
inline void AddGroundMotion(CMxDataMng& m) {
  CMxWave& wave = Add<CMxWave>(m.m_functions);
  wave.SetComment("正弦波 1Hz");
  wave.m_nNo = 1, wave.m_dDt = 0.01, wave.m_dScale = 1.0;
  constexpr int kPoints = 1000;
  const double pi = std::acos(-1.0);
  for (int i = 0; i < kPoints; ++i) {
    const double t = i * wave.m_dDt;
    const double envelope = t < 1 ? t : t < 4 ? 1.0 : std::exp(-(t - 4));
    wave.m_aValues.push_back(3.0 * envelope * std::sin(2 * pi * t));
  }
  for (int node : {1, kGirderNodes, kPiers[0].firstNumber, kPiers[1].firstNumber}) {
    CMxQuake& q = Add<CMxQuake>(m.m_quake);
    q.m_nNode = node, q.m_nWave = 1, q.m_nDir = 1, q.m_dMult = 1.0;
  }
}

// The convergence tolerances of the static and the dynamic runs, and Rayleigh
// damping of 2 % fixed at 1 Hz and 5 Hz: about the girder's first bending
// mode and the highest mode that still matters for a steel girder.
inline constexpr double kTolerance = 1e-3;
inline constexpr double kDampingRatio = 0.02;
inline constexpr double kFirstFrequency = 1.0, kSecondFrequency = 5.0;
// The file the static run writes its dead-load state to (eight characters,
// as the short layout's field holds).
inline constexpr char kDeadLoadStateFile[] = "DEADLOAD";

inline void SetConditions(CMxDataMng& m) {
  m.m_analysis.m_dTold = kTolerance, m.m_analysis.m_dTolp = kTolerance;
  m.m_dynamic.m_nSteps = 1000;
  m.m_dynamic.m_dEnd = 10.0;
  m.m_dynamic.m_dTolp = kTolerance, m.m_dynamic.m_dTolp2 = kTolerance;
  CMxDamping& damping = m.m_damping;
  damping.m_dH1 = kDampingRatio, damping.m_dF1 = kFirstFrequency;
  damping.m_dH2 = kDampingRatio, damping.m_dF2 = kSecondFrequency;
  m.m_eigen.m_nModes = 10;
  // The static run writes its state at the end of the dead load; the dynamic
  // run starts from it once that file is there (README says how).
  CMxCkpoint& deadLoadState = m.m_ckpoint2;
  deadLoadState.m_bDefault = 0, deadLoadState.m_nLoad = kDeadLoadCase, deadLoadState.m_nStep = kLoadSteps;
  deadLoadState.m_strFile = kDeadLoadStateFile;
  m.m_initial1.m_strFile = kDeadLoadStateFile;
  CMxWeight& w = m.m_weight;  // the capacity check of the piers after a pushover run
  w.m_nInitialDisp = 1, w.m_dPeriod = 0.8, w.m_dPierWeight = 1850, w.m_dUpperWeight = 15600, w.m_nGround = 2,
  w.m_nSafety = 2, w.m_nRegion = 1, w.m_nUnits = 1, w.m_dPierHeight = kGirderHeight, w.m_nDeadLoadAxial = 1;
  w.m_nPushoverCase = 1, w.m_dLoadFactor = 1.0;
}

inline void Build(CMxDataMng& m) {
  m.m_title.m_strTitle = "3径間連続鋼箱桁橋 サンプル";
  AddMaterials(m);
  AddSections(m);
  AddGeometry(m);
  AddSupports(m);
  AddLoads(m);
  AddMasses(m);
  AddGroundMotion(m);
  SetConditions(m);
}

}  // namespace sample_bridge
