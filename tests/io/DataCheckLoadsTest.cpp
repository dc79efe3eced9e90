// The checks of loads and analysis conditions, the sequence of checks per
// analysis kind and the full list.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "io/CheckFixture.h"
#include "platform/Prompts.h"
#include "support/CardTestSupport.h"
#include "support/TempFolder.h"

namespace {

constexpr int F = 0;  // fatal
constexpr int W = 1;  // warning

// The check is a pointer to a member function, so one loop can run them all. The expected list
// must be in the order in which the check reports, since the vectors are compared element by
// element.
struct CheckCase {
  const char* name;
  std::function<void(CMxDataMng&)> build;
  int (CMxDataMng::*check)();
  std::vector<Finding> expected;
};

// The numbers have gaps on purpose of the cases below: nodes 3 to 11 and element 2 do not exist,
// so a series with increment 1 steps onto missing targets, while elements 1 to 3 with increment 2
// hit only existing ones.
void ThreeNodesTwoElements(CMxDataMng& dm) {
  AddNode(dm, 1, 0, 0, 0);
  AddNode(dm, 2, 1, 0, 0);
  AddNode(dm, 12, 2, 0, 0);
  AddElement(dm, 1, 1, 1, 2);
  AddElement(dm, 3, 1, 2, 12);
}

// The row types name their load and target fields differently, so the field is picked at compile
// time by which member exists. The test must stay inside a template: there a missing member makes
// the requires expression false, elsewhere it would be a compile error. A new row type with other
// field names ends in the last branch and fails to compile.
template <class Row, class Table>
Row& AddSeries(Table& table, int load, int target, int end = 0, int inc = 0) {
  Row& r = Add<Row>(table);
  if constexpr (requires { r.m_nLset; })
    r.m_nLset = load;
  else
    r.m_nLoad = load;
  if constexpr (requires { r.m_nElement; })
    r.m_nElement = target;
  else if constexpr (requires { r.m_nElem; })
    r.m_nElem = target;
  else
    r.m_nNode = target;
  r.m_nEnd = end, r.m_nInc = inc;
  return r;
}

CMxWave& AddWave(CMxDataMng& dm, int no, double dt, std::vector<double> values) {
  CMxWave& w = Add<CMxWave>(dm.m_functions);
  w.m_nNo = no, w.m_dDt = dt, w.m_aValues = std::move(values);
  return w;
}

CMxQuake& AddQuake(CMxDataMng& dm, int node, int wave, int direction, double multiplier) {
  CMxQuake& q = Add<CMxQuake>(dm.m_quake);
  q.m_nNode = node, q.m_nWave = wave, q.m_nDir = direction, q.m_dMult = multiplier;
  return q;
}

// Capacity conditions that are all in range.
void ValidCapacityConditions(CMxWeight& w) {
  w.m_nEvaluation = 1, w.m_nInitialDisp = 1, w.m_dPeriod = 1.2, w.m_dPierWeight = 100, w.m_dUpperWeight = 400;
  w.m_nGround = 3, w.m_nSafety = 2, w.m_nRegion = 1, w.m_nUnits = 0, w.m_dPierHeight = 8, w.m_nDeadLoadAxial = 0;
}

const CheckCase kCases[] = {
    {"nodal loads",
     [](CMxDataMng& dm) {
       // Row 0 breaks three rules at once and gives three findings, so the check goes on after the
       // first. The series in row 1 reaches nodes 1, 2 and 3, and just the missing node 3 is
       // reported. The comment is row 2 and gives nothing. Node 100000 in row 3 gives 510 besides
       // the 509 for a missing node. Row 4 has an increment but the end 0 lies below its start,
       // hence 504.
       ThreeNodesTwoElements(dm);
       AddForce(dm.m_forces, 0, 12, 7, 0);
       AddForce(dm.m_forces, 1, 1, 1, 5, 3, 1);  // 1, 2, 3
       AddComment(dm.m_forces, "荷重");
       AddForce(dm.m_forces, 1, 100000, 6, 1);
       AddForce(dm.m_forces, 2, 1, 1, 5, 0, 1);
     },
     &CMxDataMng::CheckNodalLoads,
     {{501, F, 11, 0, 0, 0, 12},
      {502, F, 11, 0, 2, 7, 12},
      {503, W, 11, 0, 3, 12},
      {509, F, 11, 1, 1, 3},
      {510, F, 11, 3, 1},
      {509, F, 11, 3, 1, 100000},
      {504, F, 11, 4, 4, 1, 0}}},
    {"forced displacements",
     [](CMxDataMng& dm) {
       // Rows 0 and 1 share load 1, node 5 and direction 3, and 608 falls on both of them; row 2
       // has load 2 and is no duplicate. A displacement of zero, as in rows 3 and 4, draws no
       // warning, unlike a nodal load of zero. Direction 9 is reported once although its series
       // covers two nodes.
       ThreeNodesTwoElements(dm);
       AddForce(dm.m_endisp, 1, 5, 3, 0.1);
       AddForce(dm.m_endisp, 1, 5, 3, 0.2);
       AddForce(dm.m_endisp, 2, 5, 3, 0.1);
       AddForce(dm.m_endisp, 1, 1, 9, 0, 2, 1);
       AddForce(dm.m_endisp, 1, 100000, 1, 0);
     },
     &CMxDataMng::CheckForcedDisplacements,
     {{608, F, 12, 0, 0, 5, 3},
      {609, F, 12, 0, 1, 5},
      {608, F, 12, 1, 0, 5, 3},
      {609, F, 12, 1, 1, 5},
      {609, F, 12, 2, 1, 5},
      {602, F, 12, 3, 2, 9, 1},
      {610, F, 12, 4, 0},
      {609, F, 12, 4, 1, 100000}}},
    {"distributed loads",
     [](CMxDataMng& dm) {
       // Positions are accepted from 0 to 1 with both ends included: -0.1 and 1.2 are refused, 0
       // and 1 in the next row pass. The zero-load warning needs both end loads to be zero, so the
       // series with just m_dLoadJ set is silent.
       ThreeNodesTwoElements(dm);
       CMxPLoad& zero = AddSeries<CMxPLoad>(dm.m_pload, 1, 1);
       zero.m_nDir = 3, zero.m_dPosI = -0.1, zero.m_dPosJ = 1.2;
       CMxPLoad& bad = AddSeries<CMxPLoad>(dm.m_pload, -1, 2);
       bad.m_dLoadI = 1, bad.m_dPosI = 0, bad.m_dPosJ = 1;
       CMxPLoad& series = AddSeries<CMxPLoad>(dm.m_pload, 1, 1, 3, 2);  // 1 and 3
       series.m_nDir = 1, series.m_dLoadJ = 2;
       AddSeries<CMxPLoad>(dm.m_pload, 1, 1, 0, 2).m_nDir = 1;
     },
     &CMxDataMng::CheckDistributedLoads,
     {{703, W, 13, 0, 3, 1},
      {705, F, 13, 0, 5},
      {706, F, 13, 0, 6},
      {701, F, 13, 1, 0, -1, 2},
      {702, F, 13, 1, 2, 0, 2},
      {711, F, 13, 1, 1, 2},
      {703, W, 13, 3, 3, 1},
      {707, F, 13, 3, 7, 1, 0}}},
    {"initial stresses",
     [](CMxDataMng& dm) {
       // Row 0 has kind 0 and no stress and still gives no finding, while the same zero under kind
       // 1 gives the warning 802. An increment of -1 is refused with 806 even though the end 3
       // lies above the start.
       ThreeNodesTwoElements(dm);
       AddSeries<CMxPrestress>(dm.m_prestress, 3, 1).m_nKind = 0;
       AddSeries<CMxPrestress>(dm.m_prestress, 0, 1).m_nKind = 1;
       AddSeries<CMxPrestress>(dm.m_prestress, 1, 9).m_dPstre = 2;
       AddSeries<CMxPrestress>(dm.m_prestress, 1, 1, 3, -1).m_dPstre = 2;
     },
     &CMxDataMng::CheckInitialStresses,
     {{801, F, 14, 1, 0, 0, 1}, {802, W, 14, 1, 3, 1}, {807, F, 14, 2, 1, 9}, {806, F, 14, 3, 5, 1, 0}}},
    {"creep loads",
     [](CMxDataMng& dm) {
       // The second row covers elements 2, 3 and 4. Only 3 exists, so 2011 comes once for each
       // missing element, with its number as the value.
       ThreeNodesTwoElements(dm);
       AddSeries<CMxCreep>(dm.m_creep, 1, 1).m_nMid = 0;
       CMxCreep& series = AddSeries<CMxCreep>(dm.m_creep, 1, 2, 4, 1);
       series.m_nMid = 1, series.m_dValue = 1;
     },
     &CMxDataMng::CheckCreep,
     {{2002, F, 28, 0, 2, 0, 1},
      {2003, W, 28, 0, 3, 1},
      {2011, F, 28, 1, 1, 2},
      {2011, F, 28, 1, 1, 4}}},
    {"initial strains",
     [](CMxDataMng& dm) {
       // Element 5 in the last row does not exist, yet no 2111 is expected: the series runs from 5
       // back to 2, is refused with 2109 and its elements are not looked up.
       ThreeNodesTwoElements(dm);
       CMxStrain& none = AddSeries<CMxStrain>(dm.m_strain, 0, 1);
       none.m_nMid = 1, none.m_dValue = 1;
       CMxStrain& big = AddSeries<CMxStrain>(dm.m_strain, 1, 100000);
       big.m_nMid = 2, big.m_dValue = -1;
       AddSeries<CMxStrain>(dm.m_strain, 1, 5, 2, 1).m_nMid = 1;
     },
     &CMxDataMng::CheckInitialStrains,
     {{2101, F, 29, 0, 0, 0, 1},
      {2112, F, 29, 1, 1},
      {2111, F, 29, 1, 1, 100000},
      {2103, W, 29, 2, 3, 5},
      {2109, F, 29, 2, 7, 5, 2}}},
    {"initial forces",
     [](CMxDataMng& dm) {
       // One nonzero component is enough to avoid the warning 2402: row 1 has an axial force, row
       // 2 a bending value, and just row 0 has neither.
       ThreeNodesTwoElements(dm);
       AddSeries<CMxPres>(dm.m_pres, 0, 1).m_nEnd = 0;
       AddSeries<CMxPres>(dm.m_pres, 1, 3, 1, 1).m_dAxial = 5;
       AddSeries<CMxPres>(dm.m_pres, 0, 3).m_dBendZ = 5;
     },
     &CMxDataMng::CheckInitialForces,
     {{2401, F, 42, 0, 0, 0, 1}, {2402, W, 42, 0, 3, 1}, {2405, F, 42, 1, 4, 3, 1}, {2401, F, 42, 2, 0, 0, 3}}},
    {"static analysis",
     [](CMxDataMng& dm) {
       // Case 8 carries nothing but a surface load, which counts as a load, so the warning 1603
       // falls on case 7 alone. Methods 0 and 1 pass; method 2 is refused with the method as the
       // value.
       dm.m_analysis.m_nMaxIter = 0;
       AddForce(dm.m_forces, 1, 1, 1, 5);
       AddSeries<CMxSufLoad>(dm.m_sufload, 8, 1);
       AddLoadCase(dm, 1, 2, 3);
       AddLoadCase(dm, 7, 0, 3);
       AddComment(dm.m_analysis.m_loadCases, "case");
       AddLoadCase(dm, 8, 1, 3);
     },
     &CMxDataMng::CheckStaticAnalysis,
     {{1601, F, 24, 0, 0, 0}, {1602, F, 24, 0, 0, 2}, {1603, W, 24, 1, 0, 7}}},
    {"masses",
     [](CMxDataMng& dm) {
       ThreeNodesTwoElements(dm);
       CMxMass& none = Add<CMxMass>(dm.m_mass);
       none.m_nNode = 1;
       CMxMass& lost = Add<CMxMass>(dm.m_mass);
       lost.m_nNode = 99, lost.m_nDirs = 1, lost.m_dMass = 2;
       CMxMass& series = Add<CMxMass>(dm.m_mass);
       series.m_nNode = 1, series.m_nDirs = 7, series.m_dMass = 2, series.m_nInc = 1;
     },
     &CMxDataMng::CheckMasses,
     {{901, F, 15, 0, 0, 1}, {902, W, 15, 0, 2, 1}, {907, F, 15, 1, 1, 99}, {903, F, 15, 2, 4, 1, 0}}},
    {"no masses nor density",
     [](CMxDataMng& dm) {
       // The elements have property 1, which leads to section 1 and from there to material 1 with
       // density 0. The 24.5 of material 2 must not count, since no section refers to it.
       ThreeNodesTwoElements(dm);
       AddSection(dm, 1, 1, 0, 0, 1);
       AddMaterial(dm, 1, 1, 0);
       AddMaterial(dm, 2, 1, 24.5);  // not used
     },
     &CMxDataMng::CheckMasses, {{908, F, 15, 0, 0}}},
    {"ground accelerations",
     [](CMxDataMng& dm) {
       // Rows 1 and 2 show what is allowed: node 0 is not reported as missing, and two excitations
       // may share a direction.
       ThreeNodesTwoElements(dm);
       AddWave(dm, 1, 0.01, {1, 2});
       AddQuake(dm, 99, 9, 4, 0);
       AddQuake(dm, 0, 1, 1, 1);
       AddQuake(dm, 1, 1, 1, 1);  // a second excitation in direction 1
     },
     &CMxDataMng::CheckGroundAccelerations,
     {{1001, F, 17, 0, 1, 99}, {1002, W, 17, 0, 2, 9}, {1003, F, 17, 0, 0, 4}, {1004, W, 17, 0, 0, 99}}},
    {"damping",
     [](CMxDataMng& dm) {
       dm.m_damping.m_dH1 = 0.05;
       dm.m_damping.m_dH2 = 0.05;
       dm.m_damping.m_dF2 = 0;
     },
     &CMxDataMng::CheckDamping, {{1101, F, 19, 0, 0, 1}, {1102, F, 19, 0, 0, 2}}},
    {"propagation velocity",
     [](CMxDataMng& dm) {
       ThreeNodesTwoElements(dm);
       dm.m_base.m_bDefault = 0;
       dm.m_base.m_nNode = 99;
     },
     &CMxDataMng::CheckPropagationVelocity, {{1201, F, 20, 0, 0, 99}, {1202, F, 20, 0, 0, 99}}},
    {"waveforms",
     [](CMxDataMng& dm) {
       // The level of 1305 depends on use. Wave 1 is named by a ground acceleration, so its zero
       // time step is fatal; wave 2 is named by none and gets a warning. Both rows numbered 3 are
       // reported, with 2 as the count of rows sharing the number.
       AddWave(dm, 1, 0, {1, -3});
       AddWave(dm, 2, 0, {0, 0}).SetComment("静かな波");
       AddWave(dm, 3, 0.01, {1});
       AddWave(dm, 3, 0.01, {1});
       AddWave(dm, 4, 0.01, {});  // no values, no file
       AddWave(dm, 100000, 0.01, {1});
       AddQuake(dm, 1, 1, 1, 1);
       AddQuake(dm, 1, 4, 2, 1);
     },
     &CMxDataMng::CheckWaveforms,
     {{1305, F, 21, 0, 0, 1},
      {1304, W, 21, 1, 0, 2},
      {1305, W, 21, 1, 0, 2},
      {1302, W, 21, 2, 0, 3, 2},
      {1302, W, 21, 3, 0, 3, 2},
      {1303, F, 21, 4, 0, 4},
      {1306, W, 21, 5, 0, 100000}}},
    {"pairs waveforms: time steps between the pairs",
     [](CMxDataMng& dm) {
       // With m_nPairs set the values alternate between time and sample, and the times must rise
       // strictly. Wave 1 has 0, 0.5, 1.5 and passes without a time step; wave 2 repeats 0.5 and
       // wave 3 falls from 0.5 to 0.25, so both are refused.
       AddWave(dm, 1, 0, {0, 1, 0.5, 2, 1.5, -1}).m_nPairs = 1;
       AddWave(dm, 2, 0, {0, 1, 0.5, 2, 0.5, -1}).m_nPairs = 1;
       AddWave(dm, 3, 0, {0, 1, 0.5, 2, 0.25, -1}).m_nPairs = 1;
       AddWave(dm, 4, 0.01, {1, 0.5, 1, 0.5}).m_nPairs = 1;  // a time step, but no step between the pairs
       AddWave(dm, 5, 0, {0.5, 1});  // equally stepped: the time step rules
       // Each wave is put to use here, because an unused one would give 1305 as a warning instead
       // of a fatal finding.
       for (int wave = 1; wave <= 5; ++wave) AddQuake(dm, 1, wave, 1, 1);
     },
     &CMxDataMng::CheckWaveforms,
     {{1305, F, 21, 1, 0, 2}, {1305, F, 21, 2, 0, 3}, {1305, F, 21, 3, 0, 4}, {1305, F, 21, 4, 0, 5}}},
    {"a waveform of more samples than its header can count",
     [](CMxDataMng& dm) {
       // The boundary lies between the two waves: 99999 is the largest count that five digits can
       // show.
       AddWave(dm, 1, 0.01, std::vector<double>(100000, 1.0));
       AddWave(dm, 2, 0.01, std::vector<double>(99999, 1.0));
       AddQuake(dm, 1, 1, 1, 1);
     },
     &CMxDataMng::CheckWaveforms, {{1307, F, 21, 0, 0, 1}}},
    {"dynamic parameters",
     [](CMxDataMng& dm) {
       dm.m_dynamic.m_nSteps = 0;
       dm.m_dynamic.m_nMaxIter = 0;
       dm.m_dynamic.m_dStart = -1;
       dm.m_dynamic.m_dEnd = -2;
     },
     &CMxDataMng::CheckDynamicAnalysis,
     {{1701, F, 23, 0, 0, 0}, {1702, F, 23, 0, 0, 0}, {1703, F, 23, 0, 0}, {1704, F, 23, 0, 0}}},
    {"failure regions",
     [](CMxDataMng& dm) {
       // The value of 117 is the element's number, not its region: region -1 on element 1 gives 1.
       // Region 4 passes because a row with that number is added below.
       ThreeNodesTwoElements(dm);
       dm.m_elements.At(0)->m_nRegion = -1;
       dm.m_elements.At(1)->m_nRegion = 4;
       AddElement(dm, 5, 1, 1, 2).m_nRegion = 5;
       AddComment(dm.m_le, "橋脚基部");
       CMxLe& noInterval = Add<CMxLe>(dm.m_le);
       noInterval.m_nNo = 2;
       CMxLe& four = Add<CMxLe>(dm.m_le);
       four.m_nNo = 4, four.m_dA = 1, four.m_dD = 0;
       ValidCapacityConditions(dm.m_weight);
       // Two conditions out of range make a single 1901, whose row field carries how many there
       // are, here 2, instead of a row index.
       dm.m_weight.m_nGround = 0;
       dm.m_weight.m_dPierHeight = 0;
     },
     &CMxDataMng::CheckFailureRegions,
     {{117, F, 2, 0, 0, 1}, {117, F, 2, 2, 0, 5}, {1801, F, 26, 1, 0}, {1802, F, 26, 2, 0}, {1901, F, 2, 2, 0}}},
};

}  // namespace

TEST(DataCheckLoads, EachCheckGivesItsFindingsInOrder) {
  // Set once for the whole loop; the model, in contrast, is new for each case, so no rows carry
  // over.
  LayoutScope shortLayout(0);
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CMxDataMng dm;
    c.build(dm);
    EXPECT_EQ(RunOne(dm, c.check), c.expected);
  }
}

namespace {

// The folder's path ending in "/", as the model keeps its folders.
std::string DirOf(const TempFolder& folder) { return folder.Path() + "/"; }

// Clearing m_bDefault marks the block as given; the name is stored without a folder, since the
// check adds the program's or the document's folder itself.
void UseFile(CMxInitialCondition& block, const std::string& name) {
  block.m_bDefault = 0;
  block.m_strFile = name;
}

// A model that every kind of check passes: a pier of one element with its
// section, material, support, load and loading list, mass, ground motion,
// dynamic parameters, failure region and capacity conditions.
void ValidModel(CMxDataMng& dm) {
  AddNode(dm, 1, 0, 0, 0);
  AddNode(dm, 2, 0, 0, 10);
  // The region number must match the m_le row added below, or the pushover check would report 117.
  AddElement(dm, 1, 1, 1, 2).m_nRegion = 1;
  CMxMaterial& steel = AddMaterial(dm, 1, 1, 77);
  steel.m_dP[0] = 300;
  AddSection(dm, 1, 1, 1, 0, 0);
  AddSupport(dm, 1, 0x3F);
  AddForce(dm.m_forces, 1, 2, 1, 10);
  AddLoadCase(dm, 1, 0, 10);
  CMxMass& mass = Add<CMxMass>(dm.m_mass);
  mass.m_nNode = 2, mass.m_nDirs = 7, mass.m_dMass = 5;
  AddWave(dm, 1, 0.01, {1, 2, 3});
  AddQuake(dm, 1, 1, 1, 1);
  dm.m_dynamic.m_nSteps = 100;
  dm.m_dynamic.m_dEnd = 1;
  CMxLe& region = Add<CMxLe>(dm.m_le);
  region.m_nNo = 1, region.m_dA = 2, region.m_dD = 0.5;
  ValidCapacityConditions(dm.m_weight);
}

}  // namespace

TEST(DataCheckLoads, FileProbesOpenOnlyRegularFiles) {
  TempFolder folder;
  folder.Write("state.dat", "state\n");
  std::filesystem::create_directory(folder.File("folder"));
  CMxDataMng dm;
  dm.m_strDocDir = DirOf(folder);
  dm.m_strExeDir = DirOf(folder);
  struct Case {
    const char* name;
    std::string exeDir;
    std::string file;
    std::vector<Finding> eigen;
  };
  // A directory exists and /dev/null can even be opened, so a probe that merely tests existence or
  // opening would accept them. They must give the same finding as a missing file.
  const Case cases[] = {
      {"regular file", DirOf(folder), "state.dat", {}},
      {"missing", DirOf(folder), "none.dat", {{2202, F, 22, 0, 0, 2}}},
      {"directory", DirOf(folder), "folder", {{2202, F, 22, 0, 0, 2}}},
      {"device", "/dev/", "null", {{2202, F, 22, 0, 0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dm.m_strExeDir = c.exeDir;
    UseFile(dm.m_initial2, c.file);
    EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckEigenFiles), c.eigen);
  }
}

TEST(DataCheckLoads, StateFilesOfTheAnalyses) {
  TempFolder program, document;
  program.Write("init.dat", "state\n");
  document.Write("restart.dat", "state\n");
  CMxDataMng dm;
  dm.m_strExeDir = DirOf(program);
  dm.m_strDocDir = DirOf(document);
  AddLoadCase(dm, 1, 0, 3);

  // Each file in its own folder: the initial state beside the program, the
  // read file beside the document.
  UseFile(dm.m_initial1, "init.dat");
  UseFile(dm.m_restart1, "restart.dat");
  UseFile(dm.m_restart2, "restart.dat");
  dm.m_ckpoint1.m_bDefault = 0;
  // The end time is excluded and the start time included: 1 with an end of 1 gives 1408, while 0
  // passes at the end of this test.
  dm.m_ckpoint1.m_dTime = 1;  // equal to the end time
  dm.m_dynamic.m_dEnd = 1;
  dm.m_ckpoint2.m_bDefault = 0;
  dm.m_ckpoint2.m_nLoad = 1;
  // Unlike the time, the step may equal its limit: load case 1 has 3 steps, so 3 passes and the 4
  // set further down does not.
  dm.m_ckpoint2.m_nStep = 3;
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckDynamicFiles), (std::vector<Finding>{{1408, F, 22, 0, 0, 1}}));
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckStaticFiles), std::vector<Finding>{});

  // Swapped folders, names too long for the short layout, times and steps outside.
  LayoutScope shortLayout(0);
  // After the swap each file is looked for in the folder that holds the other one, so init.dat and
  // restart.dat both count as missing.
  std::swap(dm.m_strExeDir, dm.m_strDocDir);
  UseFile(dm.m_initial1, "init.dat");
  // Twelve bytes, too long for the short layout, as is restart.dat with eleven. The name init.dat
  // has exactly eight and fits, so its only fault is the wrong folder.
  dm.m_ckpoint1.m_strFile = "ckpoint1.dat";
  dm.m_ckpoint1.m_dTime = -0.5;
  dm.m_ckpoint2.m_strFile = "ckpoint2.dat";
  dm.m_ckpoint2.m_nStep = 4;
  UseFile(dm.m_restart2, "restart1.dat");
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckDynamicFiles),
            (std::vector<Finding>{{1402, F, 22, 0, 0, 1},
                                  {1403, F, 22, 0, 0, 1},
                                  {1404, F, 22, 0, 0, 1},
                                  {1408, F, 22, 0, 0, 1},
                                  {1405, F, 22, 0, 0, 1},
                                  {1406, F, 22, 0, 0, 1}}));
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckStaticFiles),
            (std::vector<Finding>{{1501, F, 22, 0, 0, 0}, {1502, F, 22, 0, 0, 0}, {1503, F, 22, 0, 0, 0},
                                  {1504, F, 22, 0, 0, 0, 0}}));

  // Eight bytes fit the short layout; the long layout takes any length.
  UseFile(dm.m_initial2, "abcdefgh");
  program.Write("abcdefgh", "state\n");
  dm.m_strExeDir = DirOf(program);
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckEigenFiles), std::vector<Finding>{});
  // Overrides the short layout until the end of the test. The names ckpoint2.dat and restart.dat,
  // refused before, must now pass once the step and the folder are put right.
  LayoutScope longLayout(1);
  UseFile(dm.m_restart2, "restart.dat");
  dm.m_ckpoint2.m_nStep = 3;
  dm.m_strDocDir = DirOf(document);
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckStaticFiles), std::vector<Finding>{});
  dm.m_ckpoint1.m_dTime = 0;  // equal to the start time
  UseFile(dm.m_initial1, "init.dat");
  dm.m_restart1.ResetDefaults();
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckDynamicFiles), std::vector<Finding>{});
}

TEST(DataCheck, EmptyModelOfEachKind) {
  struct Case {
    int kind;
    std::vector<int> codes;
  };
  // Kind 0 joins the static, dynamic and eigenvalue checks and gives 908 once, though kinds 2 and
  // 3 both report it. The capacity conditions, 1901, are checked for kind 4 alone.
  for (const Case& c : {Case{1, {8, 208, 1604}}, Case{2, {8, 208, 908, 1701, 1704}}, Case{3, {8, 208, 908}},
                        Case{4, {8, 208, 1604, 1901}}, Case{0, {8, 208, 1604, 908, 1701, 1704}}}) {
    SCOPED_TRACE(c.kind);
    CMxDataMng dm;
    // A return of 0 means that the run reached its end, not that the model is free of errors: all
    // the findings here are fatal.
    EXPECT_EQ(dm.CheckData(c.kind), 0);
    EXPECT_EQ(CodesOf(dm.m_errors), c.codes);
    EXPECT_EQ(dm.m_errors.CountLevel(0), static_cast<int>(c.codes.size()));
  }
  CMxDataMng dm;
  dm.CheckData(4);
  EXPECT_EQ(dm.m_errors.GetAt(3)->m_nRow, 7);  // seven capacity conditions out of range
}

TEST(DataCheck, OneModelPerAnalysisKind) {
  TempFolder program;
  CMxDataMng dm;
  dm.m_strExeDir = DirOf(program);
  ValidModel(dm);
  // One model is checked five times without clearing its list, which works because CheckData
  // starts each run with an empty one.
  for (int kind : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(dm.CheckData(kind), 0);
    EXPECT_EQ(FindingsOf(dm.m_errors), std::vector<Finding>{});
  }

  AddForce(dm.m_forces, 1, 2, 7, 10);                // static: a direction out of range
  dm.m_damping.m_dH1 = 0.05;                         // dynamic: damping without its frequency
  UseFile(dm.m_initial2, "missing.dat");             // eigenvalue: no initial-state file
  AddElement(dm, 2, 1, 1, 2).m_nRegion = 9;          // pushover: a region that does not exist
  const Finding direction{502, F, 11, 1, 2, 7, 2};
  const Finding damping{1101, F, 19, 0, 0, 1};
  const Finding initialState{2202, F, 22, 0, 0, 2};
  const Finding region{117, F, 2, 1, 0, 2};
  // Indexed by kind, so the order must stay 0 to 4. Kind 0 does not contain the region finding,
  // and kind 4 repeats the static one because a pushover run includes the static checks.
  const std::vector<Finding> expected[] = {
      {direction, damping, initialState}, {direction}, {damping}, {initialState}, {direction, region}};
  for (int kind : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    dm.CheckData(kind);
    EXPECT_EQ(FindingsOf(dm.m_errors), expected[kind]);
  }
}

TEST(DataCheck, AFullListEndsTheRun) {
  CMxDataMng dm;
  AddMaterial(dm, 1, 0);  // would give 403
  // Four findings for each of 60 sections make 240, far more than the 100 that the list takes. The
  // run stops in the middle of the 25th section, after 2 + 24 * 4 + 2 findings, and returns -1.
  for (int i = 0; i < 60; ++i) Add<CMxSection>(dm.m_sections).m_dKx = 1;  // 301, 309, 302, 311 each
  EXPECT_EQ(dm.CheckData(1), -1);
  EXPECT_EQ(dm.m_errors.GetCount(), 100);
  EXPECT_EQ(dm.m_errors.m_bOverflow, 1);
  const std::vector<int> codes = CodesOf(dm.m_errors);
  EXPECT_EQ(codes.front(), 8);
  EXPECT_EQ(codes[2], 301);
  EXPECT_EQ(codes.back(), 309);  // 8, 208, four per section: the 25th section's second
  // The material check comes after the sections, so a run that was cut short never reaches it.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 403), 0);

  // With the sections gone the same model runs to its end: 403 now appears, and the overflow flag
  // of the run before must have been reset.
  dm.m_sections.Clear();
  EXPECT_EQ(dm.CheckData(1), 0);  // the trusses check added nothing
  EXPECT_EQ(dm.m_errors.m_bOverflow, 0);
  EXPECT_EQ(CodesOf(dm.m_errors), (std::vector<int>{8, 208, 403, 1604}));
}

TEST(DataCheck, LoadCaseWithoutLoadsIsAWarningOnItsRow) {
  CMxDataMng dm;
  AddLoadCase(dm, 1, 0, 5);
  // The initial stress belongs to load set 2 and counts as a load of case 2, so the warning is
  // left for case 1 alone.
  AddSeries<CMxPrestress>(dm.m_prestress, 2, 1).m_dPstre = 1;
  AddLoadCase(dm, 2, 0, 5);
  std::vector<Finding> found = RunOne(dm, &CMxDataMng::CheckStaticAnalysis);
  EXPECT_EQ(found, (std::vector<Finding>{{1603, W, 24, 0, 0, 1}}));
  // The finding points at the model's own row, not at a copy, so it must not be used after that
  // row is removed.
  EXPECT_EQ(dm.m_errors.GetAt(0)->m_pRow, dm.m_analysis.m_loadCases.At(0));
  std::string text;
  EXPECT_EQ(dm.m_errors.GetAt(0)->GetText(text, 0), "解析ｹｰｽ1は存在しません");
}
