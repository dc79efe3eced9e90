// The checks of the structural model: one small model per check, each with
// the exact findings it gives, in order.
#include <functional>
#include <string>

#include "io/CheckFixture.h"
#include "support/CardTestSupport.h"

namespace {

// Builds small structural models in memory, runs a single check on each and compares the whole
// list of findings, order included, with a written one. Two tables pair a builder with a pointer
// to the check and its expected findings, and a loop over each table gives every case a fresh
// model. Other tests stay outside the tables because they run checks or queries several times on
// one model, under another card layout or after the model has changed. The order in which a
// builder adds rows matters, since findings name rows by their index.
constexpr int F = 0;  // fatal
constexpr int W = 1;  // warning

// The lists are compared whole, so a finding too many, one too few or two in another order all
// fail the case. A builder must therefore avoid side faults that the tested check would also
// report.
struct CheckCase {
  const char* name;
  std::function<void(CMxDataMng&)> build;
  int (CMxDataMng::*check)();
  std::vector<Finding> expected;
};

// Gives the cases their geometry: 1 to 2 runs along X, 1 to 4 along Z, and 2 to 3 has no length.
// Node 5 and above do not exist, so they serve as missing nodes.
void FourNodes(CMxDataMng& dm) {
  AddNode(dm, 1, 0, 0, 0);
  AddNode(dm, 2, 1, 0, 0);
  AddNode(dm, 3, 1, 0, 0);  // where node 2 is
  AddNode(dm, 4, 0, 0, 5);
}

// A finding reads as message number, level, table number, row index from 0, column, and then the
// numbers that go into the message. For example {102, F, 2, 5, 3, 9, 77} is message 102 on row 5
// of the elements, column 3, for element 9 and its missing node 77. Comment rows and empty slots
// keep their place in the row count.
const CheckCase kCases[] = {
    {"nodes",
     [](CMxDataMng& dm) {
       AddNode(dm, 0, 5, 0, 0);  // all zero would be an empty row
       // The generated 7 meets the single node 7 of the next row, so finding 7 comes on both rows
       // with the count 2. The element, the shell and the curved element below use 1, 4, 7 and 10,
       // which keeps finding 6, the unused node, away from this row.
       AddNode(dm, 1, 0, 0, 0, 10, 3);  // 1, 4, 7, 10
       AddNode(dm, 7, 1, 1, 1);
       // From here to node 50 each row has one fault in its generation: step 0, a step without an
       // end, an end below the start, a negative step. Such a row gives that finding alone,
       // although nothing uses its node.
       AddNode(dm, 20, 0, 0, 0, 25, 0);
       AddNode(dm, 30, 0, 0, 0, 0, 2);
       AddNode(dm, 40, 0, 0, 0, 35, 1);
       AddNode(dm, 50, 0, 0, 0, 60, -1);
       AddComment(dm.m_nodes, "橋脚");
       AddNode(dm, 100000, 0, 0, 0);
       // The comment took row 7 and node 100000 row 8, so slot 9 stays empty and this node is
       // reported on row 10.
       dm.m_nodes.SetRow(10, new CMxNode());  // after an empty slot: checked as well
       dm.m_nodes.At(10)->m_nNo = -3;
       AddElement(dm, 1, 1, 1, 4);
       CMxCQuad& shell = Add<CMxCQuad>(dm.m_cquad);
       // Nodes 90 to 94 are missing on purpose: the node check looks at which nodes are used and
       // does not report references to absent ones.
       shell.m_nNo = 1, shell.m_nNode1 = 10, shell.m_nNode2 = 90, shell.m_nNode3 = 91, shell.m_nNode4 = 92;
       CMxCQLine& curved = Add<CMxCQLine>(dm.m_cqline);
       curved.m_nNo = 1, curved.m_nNodeI = 93, curved.m_nNodeJ = 94, curved.m_nNodeK = 7;
     },
     &CMxDataMng::CheckNodes,
     {{5, F, 1, 0, 0, 0},
      {6, F, 1, 0, 0, 0},
      {7, F, 1, 1, 0, 7, 2},
      {7, F, 1, 2, 0, 7, 2},
      {2, F, 1, 3, 5, 20, 0},
      {1, F, 1, 4, 4, 30, 0},
      {3, F, 1, 5, 4, 40, 35},
      {4, F, 1, 6, 5, 50, 0},
      {9, F, 1, 8, 0},
      {6, F, 1, 8, 0, 100000},
      {5, F, 1, 10, 0, -3},
      {6, F, 1, 10, 0, -3}}},
    {"no node row", [](CMxDataMng& dm) { dm.m_nodes.SetRow(1, new CMxNode()); },
     &CMxDataMng::CheckNodes, {{8, F, 1, 0, 0}}},
    {"elements",
     [](CMxDataMng& dm) {
       FourNodes(dm);
       // The five properties differ in the axis they give an element: Z, reversed X, none, the
       // rigid body's own, and one slightly off X.
       AddSection(dm, 1, 1, 0, 0, 1);
       AddProperty<CMxGProperty>(dm.m_gproperty, 2, -2, 0, 0);
       AddProperty<CMxScalar>(dm.m_scalar, 3, 0, 0, 0);
       Add<CMxRigid>(dm.m_rigid).m_nNo = 4;
       AddProperty<CMxGProperty>(dm.m_gproperty, 5, 1, 0.0001, 0);
       // A property number of 0 and an unknown one give different findings, 104 and 107, and both
       // are followed by 115 because no axis can be had from them.
       AddElement(dm, 0, 1, 1, 2);
       AddElement(dm, 5, 0, 1, 2);
       AddElement(dm, 6, 99, 1, 2);
       // The axis is opposite to the element and twice as long, yet counts as parallel: neither
       // sign nor length matters for finding 108.
       AddElement(dm, 7, 2, 1, 2);        // along X, axis (-2, 0, 0)
       AddElement(dm, 8, 1, 2, 3);        // zero length
       AddElement(dm, 9, 1, 1, 77);
       AddElement(dm, 10, 1, 66, 55);
       // The generated elements are judged one by one. Element 21 is 2-3, so it has zero length,
       // and it shares its number with the next row, which gives 114 on both rows. The zero axis
       // of property 3 is reported once, for 20, and not again for 22.
       AddElement(dm, 20, 3, 1, 2, 22, 1);  // 20: 1-2, 21: 2-3, 22: 3-4
       AddElement(dm, 21, 1, 1, 4);       // along Z, axis (0, 0, 1)
       AddElement(dm, 30, 1, 1, 2, 35, 0);
       AddElement(dm, 40, 1, 1, 2, 0, 1);
       AddElement(dm, 50, 1, 1, 2, 45, 1);
       AddElement(dm, 60, 1, 1, 2, 70, -2);
       AddElement(dm, 100000, 1, 1, 4);   // along the axis as well
       // This and the next element must give nothing. Element 80 runs along Z, which is not
       // parallel to (1, 1, 1), and the 0.0001 in the axis of element 81 is enough to tell it from
       // X.
       AddElement(dm, 80, 4, 1, 4);       // rigid body: (1, 1, 1)
       AddElement(dm, 81, 5, 1, 2);       // along X, axis (1, 0.0001, 0)
     },
     &CMxDataMng::CheckElements,
     {{113, F, 2, 0, 0, 0},
      {104, F, 2, 1, 0, 5},
      {115, F, 2, 1, 0, 5},
      {107, F, 2, 2, 0, 6, 99},
      {115, F, 2, 2, 0, 6},
      {108, F, 2, 3, 0, 7},
      {103, F, 2, 4, 0, 8, 3},
      {102, F, 2, 5, 3, 9, 77},
      {101, F, 2, 6, 2, 10, 66},
      {102, F, 2, 6, 3, 10, 55},
      {115, F, 2, 7, 0, 20},
      {114, F, 2, 7, 0, 21, 2},
      {103, F, 2, 7, 0, 21, 3},
      {114, F, 2, 8, 0, 21, 2},
      {108, F, 2, 8, 0, 21},
      {110, F, 2, 9, 5, 30, 0},
      {109, F, 2, 10, 4, 40, 0},
      {111, F, 2, 11, 5, 50, 45},
      {112, F, 2, 12, 5, 60, 0},
      {119, F, 2, 13, 0, 100000},
      {108, F, 2, 13, 0, 100000}}},
    {"supports",
     [](CMxDataMng& dm) {
       FourNodes(dm);
       // A support without any restrained direction still counts as one on node 1, so the full
       // support two rows later makes the number double: 207 comes on rows 0 and 2.
       AddSupport(dm, 1, 0);
       AddSupport(dm, 99, 0b000100);
       AddSupport(dm, 1, 0b111111);
       AddComment(dm.m_supports, "固定");
       // The end 3 lies below the start 5, and only that is reported, not that node 5 is missing.
       // The row after it generates 2 to 4, all present, and gives nothing.
       AddSupport(dm, 5, 1, 3, 1);
       AddSupport(dm, 2, 1, 4, 1);  // 2, 3, 4
     },
     &CMxDataMng::CheckSupports,
     {{202, F, 3, 0, 0, 1},
      {207, F, 3, 0, 0, 1, 2},
      {201, F, 3, 1, 0, 99},
      {207, F, 3, 2, 0, 1, 2},
      {205, F, 3, 4, 7, 5, 3}}},
    {"no support in the first row", [](CMxDataMng&) {}, &CMxDataMng::CheckSupports, {{208, F, 3, 0, 0}}},
    {"fiber sections",
     [](CMxDataMng& dm) {
       AddMaterial(dm, 1);
       // A section left at its defaults lacks number, material, blocks and axis. No element uses
       // it, so all four findings are warnings, while section 3 below gets the same kind of
       // findings as fatal ones.
       Add<CMxSection>(dm.m_sections);
       CMxSection& used = AddSection(dm, 3, 9, 0, 0, 1, false);
       // Start and end of this block coincide, which gives 303, and its zero division gives 304.
       // The last number of a block or bar finding counts from 1, so the unknown material 7 of the
       // next block is reported with a 2.
       used.AddBlock(StraightBlock(0, 0, 0, 0, 0.1));
       used.GetBlock(0)->m_nNT = 0;
       used.AddBlock(StraightBlock(0, 0, 1, 0, 0.1, 7));
       CMxSecRebar bars;
       bars.m_nMaterial = 1;
       // The first bar goes in with its default area and count, giving 306 and 307 for bar 1.
       // Changing bars afterwards does not touch it, so bar 2 has only the unknown material 8.
       used.AddRebar(bars);
       bars.m_dArea = 1, bars.m_nCount = 1, bars.m_nMaterial = 8;
       used.AddRebar(bars);
       used.m_nRelease = 1 << 6;
       AddSection(dm, 100000, 1, 0, 0, 1);
       // No element uses section 4, so its lack of blocks is a warning, but the release finding
       // 337 is fatal all the same.
       AddSection(dm, 4, 1, 0, 1, 0, false).m_nRelease = 1 << 11;
       AddElement(dm, 1, 3, 1, 2);
     },
     &CMxDataMng::CheckSections,
     {{301, W, 5, 0, 0, 0},
      {309, W, 5, 0, 0, 0},
      {302, W, 5, 0, 0, 0},
      {311, W, 5, 0, 0, 0},
      {310, F, 5, 1, 0, 3, 9},
      {337, F, 5, 1, 0, 3},
      {303, F, 5, 1, 0, 3, 1},
      {304, F, 5, 1, 0, 3, 1},
      {305, F, 5, 1, 0, 3, 2},
      {306, F, 5, 1, 0, 3, 1},
      {307, F, 5, 1, 0, 3, 1},
      {308, F, 5, 1, 0, 3, 2},
      {329, W, 5, 2, 0, 100000},
      {302, W, 5, 3, 0, 4},
      {337, F, 5, 3, 0, 4}}},
    {"scalar springs",
     [](CMxDataMng& dm) {
       AddProperty<CMxScalar>(dm.m_scalar, 0, 0, 0, 0);
       AddProperty<CMxScalar>(dm.m_scalar, 100001, 1, 0, 0);
       // Spring 100001 is in use here and its finding 330 still stays a warning, unlike 332 for
       // the nonlinear springs.
       AddElement(dm, 1, 100001, 1, 2);
     },
     &CMxDataMng::CheckScalars,
     {{316, W, 6, 0, 0, 0}, {317, W, 6, 0, 0, 0}, {330, W, 6, 1, 0, 100001, 5}}},
    {"elastic beams",
     [](CMxDataMng& dm) {
       AddMaterial(dm, 1);
       CMxGProperty& used = AddProperty<CMxGProperty>(dm.m_gproperty, 5, 1, 0, 0);
       // The last number of finding 321 picks the value that is not positive: 0 for m_dA, 1 for
       // m_dIy, 2 for m_dIz, 3 for m_dJ. Here m_dIy was never set and m_dJ is negative, so 1 and 3
       // are reported, as warnings even on a used beam.
       used.m_dA = 1, used.m_dIz = 1, used.m_dJ = -1, used.m_nRelease = 1;
       AddProperty<CMxGProperty>(dm.m_gproperty, 6, 0, 0, 0).m_nMaterial = 9;
       CMxGProperty& big = AddProperty<CMxGProperty>(dm.m_gproperty, 100000, 0, 1, 0);
       // With all four values, a material and an axis given, only the number is left to report.
       big.m_nMaterial = 1, big.m_dA = big.m_dIy = big.m_dIz = big.m_dJ = 1;
       AddElement(dm, 1, 5, 1, 2);
     },
     &CMxDataMng::CheckElasticBeams,
     {{309, F, 10, 0, 0, 5},
      {338, F, 10, 0, 0, 5},
      {321, W, 10, 0, 0, 5, 1},
      {321, W, 10, 0, 0, 5, 3},
      {310, W, 10, 1, 0, 6, 9},
      {320, W, 10, 1, 0, 6},
      {321, W, 10, 1, 0, 6, 0},
      {321, W, 10, 1, 0, 6, 1},
      {321, W, 10, 1, 0, 6, 2},
      {321, W, 10, 1, 0, 6, 3},
      {331, W, 10, 2, 0, 100000}}},
    {"nonlinear springs",
     [](CMxDataMng& dm) {
       AddProperty<CMxNSpring>(dm.m_nspring, -1, 0, 0, 0);
       AddProperty<CMxNSpring>(dm.m_nspring, 100000, 0, 0, 1);
       // Using the property makes its number finding 332 fatal; the unused row above gives
       // warnings.
       AddElement(dm, 1, 100000, 1, 2);
     },
     &CMxDataMng::CheckNonlinearSprings,
     {{322, W, 7, 0, 0, -1}, {323, W, 7, 0, 0, -1}, {332, F, 7, 1, 0, 100000}}},
    {"gaps",
     [](CMxDataMng& dm) {
       CMxGap& used = AddProperty<CMxGap>(dm.m_gap, 7, 1, 0, 0);
       used.m_dGap = -1;
       CMxGap& big = AddProperty<CMxGap>(dm.m_gap, 100000, 0, 0, 0);
       // An opening of 0 is accepted and a spring of 5 as well, so neither 326 nor 327 comes for
       // this row. Its axis is zero, which gives 325.
       big.m_dGap = 0, big.m_dSpring = 5;
       AddElement(dm, 1, 7, 1, 2);
     },
     &CMxDataMng::CheckGaps,
     {{326, W, 9, 0, 0}, {327, W, 9, 0, 0}, {333, W, 9, 1, 0, 100000}, {325, W, 9, 1, 0, 100000}}},
    {"property numbers",
     [](CMxDataMng& dm) {
       // Numbers are compared across the property tables: 4 is shared by a section and a gap, 5 by
       // a scalar and an m_nsp2 row, and 3 stands twice in one table. Each row involved gets its
       // own finding, and those of m_gproperty come before those of m_nsp2.
       AddSection(dm, 4, 1, 0, 0, 1);
       AddProperty<CMxScalar>(dm.m_scalar, 5, 1, 0, 0);
       AddProperty<CMxGProperty>(dm.m_gproperty, 3, 1, 0, 0);
       AddProperty<CMxGProperty>(dm.m_gproperty, 3, 1, 0, 0);
       AddProperty<CMxNsp2>(dm.m_nsp2, 5, 1, 0, 0);
       AddProperty<CMxGap>(dm.m_gap, 4, 1, 0, 0);
       // If trusses were counted, the findings for number 3 would say 3 instead of 2.
       AddProperty<CMxGTruss>(dm.m_trusses, 3, 1, 0, 0);  // trusses do not count
     },
     &CMxDataMng::CheckPropertyNumbers,
     {{328, W, 5, 0, 0, 4, 2},
      {328, W, 6, 0, 0, 5, 2},
      {328, W, 10, 0, 0, 3, 2},
      {328, W, 10, 1, 0, 3, 2},
      {328, W, 8, 0, 0, 5, 2},
      {328, W, 9, 0, 0, 4, 2}}},
    {"materials",
     [](CMxDataMng& dm) {
       AddMaterial(dm, 0, 0);
       AddMaterial(dm, 2);
       AddMaterial(dm, 2, -1);
       AddMaterial(dm, 100000);
       // Section 6 and its element put material 2 in use. Its double number is fatal, while the
       // shear coefficient of -1 in row 2 stays a warning.
       AddSection(dm, 6, 2, 0, 0, 1);
       AddElement(dm, 1, 6, 1, 2);
     },
     &CMxDataMng::CheckMaterials,
     {{401, W, 4, 0, 0, 0},
      {403, W, 4, 0, 0, 0},
      {402, F, 4, 1, 0, 2, 2},
      {402, F, 4, 2, 0, 2, 2},
      {403, W, 4, 2, 0, 2},
      {404, W, 4, 3, 0, 100000}}},
    {"rigid bodies",
     [](CMxDataMng& dm) {
       FourNodes(dm);
       CMxRigid& lost = Add<CMxRigid>(dm.m_rigid);
       lost.m_nMaster = 99;
       CMxRigid& big = Add<CMxRigid>(dm.m_rigid);
       big.m_nNo = 100000, big.m_nMaster = 1;
       // The element refers to body 100000 by its property number, which makes 335 fatal; the body
       // numbered 0 is unused and gives warnings.
       AddElement(dm, 1, 100000, 1, 2);
     },
     &CMxDataMng::CheckRigidBodies,
     {{334, W, 40, 0, 0, 0}, {336, W, 40, 0, 0, 0, 99}, {335, F, 40, 1, 0, 100000}}},
    {"two-point constraints",
     [](CMxDataMng& dm) {
       FourNodes(dm);
       auto add = [&dm](int master, int end, int inc, int slave, int flags) {
         CMxNdEqual& r = Add<CMxNdEqual>(dm.m_ndequal);
         r.m_nMaster = master, r.m_nEnd = end, r.m_nInc = inc, r.m_nSlave = slave, r.m_nFlags = flags;
       };
       add(1, 0, 0, 99, 0);
       // Node 10 does not exist either, but a generation that ends below its start is reported
       // alone.
       add(10, 5, 1, 1, 1);
       // The generated nodes 2, 3 and 4 exist, so only 5 is reported.
       add(2, 5, 1, 4, 0b100000);  // 2 to 5
     },
     &CMxDataMng::CheckNodeEquals,
     {{2301, F, 41, 0, 0, 1},
      {2307, F, 41, 0, 1, 99},
      {2304, F, 41, 1, 4, 10, 5},
      {2306, F, 41, 2, 1, 5}}},
    {"shell elements",
     [](CMxDataMng& dm) {
       FourNodes(dm);
       auto add = [&dm](int no, int end, int inc, int a, int b, int c, int d) {
         CMxCQuad& s = Add<CMxCQuad>(dm.m_cquad);
         s.m_nNo = no, s.m_nEnd = end, s.m_nInc = inc;
         s.m_nNode1 = a, s.m_nNode2 = b, s.m_nNode3 = c, s.m_nNode4 = d;
       };
       add(0, 0, 0, 1, 2, 3, 99);
       // Generation moves all four corners by the step, so shell 11 needs node 5, which is
       // missing. The finding names the generated number 11 on the row of shell 10.
       add(10, 11, 1, 1, 2, 3, 4);  // corners of 11: 2, 3, 4, 5
       add(20, 0, 1, 1, 2, 3, 4);
       add(100000, 0, 0, 1, 2, 3, 4);
     },
     &CMxDataMng::CheckShellElements,
     {{5013, F, 45, 0, 0, 0},
      {5001, F, 45, 0, 5, 0, 99},
      {5001, F, 45, 1, 5, 11, 5},
      {5009, F, 45, 2, 4, 20, 0},
      {5019, F, 45, 3, 0, 100000}}},
    {"curved elements",
     [](CMxDataMng& dm) {
       FourNodes(dm);
       AddSection(dm, 1, 1, 1, 0, 0);
       auto add = [&dm](int no, int section, int i, int j, int k, int end = 0, int inc = 0) {
         CMxCQLine& c = Add<CMxCQLine>(dm.m_cqline);
         c.m_nNo = no, c.m_nSection = section, c.m_nNodeI = i, c.m_nNodeJ = j, c.m_nNodeK = k;
         c.m_nEnd = end, c.m_nInc = inc;
       };
       // Section 0 gives 154 and the unknown section 8 of the next row gives 157; both also give
       // 165, as neither has an axis. The middle node may be left at 0, but a number that is given
       // must exist, hence 170 for 99.
       add(1, 0, 1, 4, 99);
       add(2, 8, 1, 4, 0);
       add(3, 1, 1, 2, 0);  // along the section's axis
       // The section's axis is X, so 1-2 here and 1-3 in the next row are parallel to it, while
       // the generated 2-4 is not.
       add(4, 1, 1, 3, 0, 5, 1);  // 4: 1-3, 2 (middle 0 stays 0); 5: 2-4
       // Element 5 is generated here and entered again in the next row, so both rows report it
       // with the count 2.
       add(5, 1, 2, 98, 3);
       add(0, 1, 1, 4, 0, 7, 0);
     },
     &CMxDataMng::CheckCurvedElements,
     {{154, F, 47, 0, 0, 1},
      {165, F, 47, 0, 0, 1},
      {170, F, 47, 0, 2, 1, 99},
      {157, F, 47, 1, 0, 2, 8},
      {165, F, 47, 1, 0, 2},
      {158, F, 47, 2, 0, 3},
      {158, F, 47, 3, 0, 4},
      {164, F, 47, 3, 0, 5, 2},
      {164, F, 47, 4, 0, 5, 2},
      {152, F, 47, 4, 3, 5, 98},
      {163, F, 47, 5, 0, 0},
      {160, F, 47, 5, 5, 0, 0}}},
    {"trusses",
     [](CMxDataMng& dm) {
       AddMaterial(dm, 1);
       CMxGTruss& bad = AddProperty<CMxGTruss>(dm.m_trusses, 0, 0, 0, 0);
       bad.m_nMaterialG1 = 9, bad.m_nMaterialG2 = 8;
       // No element finding is involved: the element below only puts truss 100000 in use, so its
       // number and its unknown material 9 are fatal. Its m_nMaterialG2 is left unset and gives no
       // finding.
       CMxGTruss& big = AddProperty<CMxGTruss>(dm.m_trusses, 100000, 1, 0, 0);
       big.m_nMaterialE = 9, big.m_nMaterialG1 = 1, big.m_dArea = 1;
       AddElement(dm, 1, 100000, 1, 2);
     },
     &CMxDataMng::CheckTrusses,
     {{2601, W, 48, 0, 0, 0},
      {309, W, 48, 0, 0, 0},
      {2606, W, 48, 0, 0, 0, 9},
      {2606, W, 48, 0, 0, 0, 8},
      {2602, W, 48, 0, 0, 0},
      {2603, W, 48, 0, 0, 0},
      {2604, F, 48, 1, 0, 100000},
      {2605, F, 48, 1, 0, 100000, 9}}},
};

}  // namespace

TEST(DataCheck, EachCheckGivesItsFindingsInOrder) {
  // The findings for numbers above 99999, such as 9 and 119, need the short layout, so it has to
  // be chosen before the checks run.
  LayoutScope shortLayout(0);
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CMxDataMng dm;
    c.build(dm);
    EXPECT_EQ(RunOne(dm, c.check), c.expected);
  }
}

TEST(DataCheck, FiveDigitLimitOnlyInTheShortLayout) {
  CMxDataMng dm;
  AddNode(dm, 100000, 0, 0, 0);
  // The row starts within five digits but generates 99998 and 100001, so the limit has to be
  // applied to the generated numbers too.
  AddNode(dm, 99998, 0, 0, 0, 100001, 3);
  // The two elements use all three nodes; otherwise unused-node findings would mix into both
  // lists.
  AddElement(dm, 1, 0, 100000, 99998, 0, 0);
  AddElement(dm, 2, 0, 99998, 100001, 0, 0);
  {
    LayoutScope shortLayout(0);
    EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckNodes), (std::vector<Finding>{{9, F, 1, 0, 0}, {9, F, 1, 1, 0}}));
  }
  LayoutScope longLayout(1);
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckNodes), std::vector<Finding>{});
}

// Divisions and bar counts that the card's integer fields cannot hold.
TEST(DataCheck, SectionCountsWiderThanTheirCardFields) {
  CMxDataMng dm;
  AddMaterial(dm, 1);
  CMxSection& section = AddSection(dm, 3, 1, 1, 0, 0);
  // A division of 100000 gives the same finding 304 as a division of 0 does.
  section.GetBlock(0)->m_nNW = 100000;
  CMxSecRebar bars;
  bars.m_dArea = 1, bars.m_nCount = 100000;
  section.AddRebar(bars);
  // The count is small again, so the second bar is reported for its m_nNW alone.
  bars.m_nCount = 2, bars.m_nNW = 100000;
  section.AddRebar(bars);
  AddElement(dm, 1, 3, 1, 2);
  {
    LayoutScope shortLayout(0);
    EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckSections),
              (std::vector<Finding>{{304, F, 5, 0, 0, 3, 1}, {339, F, 5, 0, 0, 3, 1}, {339, F, 5, 0, 0, 3, 2}}));
  }
  LayoutScope longLayout(1);
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckSections), std::vector<Finding>{});
}

TEST(DataCheck, LevelFollowsTheUseOfTheRow) {
  CMxDataMng dm;
  AddMaterial(dm, 1, 0);
  // The zero axis gives 311, whose level depends on use, and the release gives 337, which is fatal
  // with or without an element.
  AddSection(dm, 3, 1, 0, 0, 0).m_nRelease = 1;
  AddProperty<CMxGProperty>(dm.m_gproperty, 4, 1, 0, 0).m_nMaterial = 1;
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckSections),
            (std::vector<Finding>{{311, W, 5, 0, 0, 3}, {337, F, 5, 0, 0, 3}}));
  // Section 3 and beam 4 both name material 1, but no element uses either of them yet. A material
  // is used only through a property that an element uses.
  EXPECT_FALSE(dm.IsMaterialUsed(1));
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckMaterials), (std::vector<Finding>{{403, W, 4, 0, 0, 1}}));

  AddElement(dm, 1, 3, 1, 2);
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckSections),
            (std::vector<Finding>{{311, F, 5, 0, 0, 3}, {337, F, 5, 0, 0, 3}}));
  EXPECT_TRUE(dm.IsMaterialUsed(1));
  EXPECT_FALSE(dm.IsMaterialUsed(0));
  // The shear-modulus finding stays a warning on a used material.
  EXPECT_EQ(RunOne(dm, &CMxDataMng::CheckMaterials), (std::vector<Finding>{{403, W, 4, 0, 0, 1}}));

  // An elastic beam makes its material used too.
  dm.m_elements.At(0)->m_nProperty = 4;
  // The property was written straight into the row, so the table is touched before the next query
  // on it.
  dm.m_elements.Touch();
  AddMaterial(dm, 2);
  // Material 2 exists and section 3 names it, but the only element now uses beam 4, so it counts
  // as unused.
  dm.m_sections.At(0)->m_nMaterial = 2;
  EXPECT_TRUE(dm.IsMaterialUsed(1));
  EXPECT_FALSE(dm.IsMaterialUsed(2));
}

namespace {

// The check judges what the solver text gets: the writers pass over empty
// slots to the end of a table, and a grid row that became a comment row is
// written as its comment alone, whatever numbers it kept.
struct WrittenCase {
  const char* name;
  std::function<void(CMxDataMng&)> build;
  int (CMxDataMng::*check)();
  std::vector<Finding> expected;
  std::vector<std::string> messages;  // of the findings, in order
};

// Nodes 1 to 6 on a line, elements 1 to 5 between them, with their section
// and material.
void Chain(CMxDataMng& dm) {
  // Node n lies at x = n and element e joins e and e + 1, so the rows to expect after an insertion
  // can be worked out from the numbers.
  for (int n = 1; n <= 6; ++n) AddNode(dm, n, n, 0, 0);
  for (int e = 1; e <= 5; ++e) AddElement(dm, e, 1, e, e + 1);
  AddSection(dm, 1, 1, 0, 0, 1);
  AddMaterial(dm, 1);
}

void AddMass(CMxDataMng& dm, int node) {
  CMxMass& mass = Add<CMxMass>(dm.m_mass);
  mass.m_nNode = node, mass.m_nDirs = 0b111, mass.m_dMass = 2.5;
}

// Where the messages are given, the text shows which numbers of the finding reach the user; an
// empty list leaves the texts uncompared.
const WrittenCase kWrittenCases[] = {
    {"a blank row inserted in the node grid: the elements find the nodes after it",
     [](CMxDataMng& dm) {
       Chain(dm);
       dm.m_nodes.InsertRows(3, 1);
     },
     &CMxDataMng::CheckElements, {}, {}},
    {"a blank row inserted in the node grid: the nodes after it are checked and used",
     [](CMxDataMng& dm) {
       Chain(dm);
       // Nodes 1 to 3 move to rows 2 to 4, the second insertion leaves row 5 blank, and node 4
       // ends on row 6. The added node 4 is on row 9, hence findings on rows 6 and 9.
       dm.m_nodes.InsertRows(0, 2);
       dm.m_nodes.InsertRows(5, 1);
       AddNode(dm, 4, 9, 9, 9);
     },
     &CMxDataMng::CheckNodes,
     {{7, F, 1, 6, 0, 4, 2}, {7, F, 1, 9, 0, 4, 2}},
     {"節点番号4が複数個(2個)存在します", "節点番号4が複数個(2個)存在します"}},
    {"an element after a blank row names a missing node",
     [](CMxDataMng& dm) {
       Chain(dm);
       dm.m_elements.InsertRows(4, 1);
       dm.m_elements.At(5)->m_nNodeJ = 99;
     },
     &CMxDataMng::CheckElements, {{102, F, 2, 5, 3, 5, 99}}, {"要素5のj端側節点番号99が存在しません"}},
    {"a mass on a missing node after blank rows",
     [](CMxDataMng& dm) {
       Chain(dm);
       AddMass(dm, 1);
       dm.m_mass.InsertRows(0, 1);
       // Setting an empty slot beyond the end lengthens the table, so the next mass lands on row
       // 5.
       dm.m_mass.SetRow(4, nullptr);
       AddMass(dm, 99);
     },
     &CMxDataMng::CheckMasses, {{907, F, 15, 5, 1, 99}}, {"節点番号(99)は存在しません"}},
    {"a node that became a comment row",
     [](CMxDataMng& dm) {
       Chain(dm);
       dm.m_nodes.SetCell(4, -1, "17.5a");  // node 5 keeps its number, its card becomes "$17.5a"
     },
     &CMxDataMng::CheckElements,
     {{102, F, 2, 3, 3, 4, 5}, {101, F, 2, 4, 2, 5, 5}},
     {"要素4のj端側節点番号5が存在しません", "要素5のi端側節点番号5が存在しません"}},
    {"a comment row's number doubles no node, and a node only comment rows use is unused",
     [](CMxDataMng& dm) {
       Chain(dm);
       // Were comment rows counted, node 3 would be double and element 6 would make node 7 a used
       // one.
       AddNode(dm, 3, 0, 0, 0).SetComment("off");
       AddNode(dm, 7, 0, 0, 0);
       AddElement(dm, 6, 1, 6, 7).SetComment("off");
     },
     &CMxDataMng::CheckNodes, {{6, F, 1, 7, 0, 7}}, {"節点番号7は使用されていません"}},
    {"a table of comment rows defines nothing",
     [](CMxDataMng& dm) {
       Chain(dm);
       AddComment(dm.m_supports, "固定");
       AddSupport(dm, 1, 0b111111).SetComment("固定");
     },
     &CMxDataMng::CheckSupports, {{208, F, 3, 0, 0}}, {"拘束条件が定義されていません"}},
    {"a support after a blank row is the table's first",
     [](CMxDataMng& dm) {
       Chain(dm);
       dm.m_supports.SetRow(1, nullptr);
       AddSupport(dm, 1, 0b111111);
     },
     &CMxDataMng::CheckSupports, {}, {}},
    {"a material after an empty slot is checked and counted",
     [](CMxDataMng& dm) {
       Chain(dm);
       dm.m_materials.SetRow(2, new CMxMaterial());
       dm.m_materials.At(2)->m_nNo = 1;
       // Without a shear coefficient this row would add finding 403 to the two expected ones.
       dm.m_materials.At(2)->m_dShearCoef = 1;
     },
     &CMxDataMng::CheckMaterials, {{402, F, 4, 0, 0, 1, 2}, {402, F, 4, 2, 0, 1, 2}}, {}},
};

}  // namespace

TEST(DataCheck, JudgesWhatIsWritten) {
  for (const WrittenCase& c : kWrittenCases) {
    SCOPED_TRACE(c.name);
    CMxDataMng dm;
    c.build(dm);
    EXPECT_EQ(RunOne(dm, c.check), c.expected);
    // Findings and error texts share their index, so the text of finding i is read from entry i of
    // m_errors.
    for (size_t i = 0; i < c.messages.size() && i < c.expected.size(); ++i) {
      std::string text;
      EXPECT_EQ(dm.m_errors.GetAt(static_cast<int>(i))->GetText(text, 0), c.messages[i]);
    }
  }
}

TEST(DataCheck, PropertyQueries) {
  CMxDataMng dm;
  AddMaterial(dm, 1, 1, 0);
  AddMaterial(dm, 2, 1, 24.5);
  CMxSection& light = AddSection(dm, 1, 1, 0, 0, 1);
  // The section's own material weighs nothing; the extra block of material 2 alone gives it
  // self-weight.
  AddSection(dm, 2, 1, 0, 0, 1).AddBlock(StraightBlock(0, 0, 1, 0, 0.1, 2));
  AddProperty<CMxGProperty>(dm.m_gproperty, 3, 1, 0, 0).m_nMaterial = 2;
  AddProperty<CMxGProperty>(dm.m_gproperty, 4, 1, 0, 0).m_nMaterial = 1;
  AddProperty<CMxGap>(dm.m_gap, 2, 1, 0, 0);
  EXPECT_FALSE(dm.HasSelfWeight(1));
  EXPECT_TRUE(dm.HasSelfWeight(2));
  EXPECT_TRUE(dm.HasSelfWeight(3));
  EXPECT_FALSE(dm.HasSelfWeight(4));
  EXPECT_FALSE(dm.HasSelfWeight(9));
  light.AddRebar(CMxSecRebar());
  // The bar keeps its default area and count, so its material alone turns the answer for section
  // 1.
  light.GetRebar(0)->m_nMaterial = 2;
  EXPECT_TRUE(dm.HasSelfWeight(1));

  // Number 2 belongs to a section and a gap, which are counted together.
  EXPECT_EQ(dm.CountPropertyNumber(2), 2);
  EXPECT_EQ(dm.CountPropertyNumber(3), 1);
  EXPECT_EQ(dm.CountPropertyNumber(9), 0);
}
