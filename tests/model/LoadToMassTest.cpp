/*
 * Checks how a model's distributed and nodal loads are turned into rows of its mass table. A
 * fixture builds a small model of nodes and elements; a test adds load rows, runs DistLoadToMass
 * or NodeLoadToMass and reads the masses back as plain values to compare. Two further tests stop a
 * conversion part way, by failing allocations or by a table that runs full, and compare the
 * serialized masses with their state before. The conversions append to the table, so tests that
 * run several of them clear it in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/DataMng.h"
#include "platform/Archive.h"
#include "support/FailingAllocation.h"

namespace {

// One mass row as plain values, compared exactly and field by field, mass included. Since end and
// inc default to 0, an expected row for a single node needs just three values.
struct MassRow {
  int node;
  int dirs;
  double mass;
  int end = 0;
  int inc = 0;
  bool operator==(const MassRow&) const = default;
};

// googletest prints a mismatch through this operator. It has to stay in the namespace of MassRow,
// where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const MassRow& row) {
  return out << "{node " << row.node << ", dirs " << row.dirs << ", mass " << row.mass << ", end " << row.end
             << ", inc " << row.inc << "}";
}

// The mass table from `from` on: data rows as values, comments as node -1
// with the comment's length as mass, empty slots as node -2.
std::vector<MassRow> MassRows(CMxDataMng& model, int from = 0) {
  std::vector<MassRow> rows;
  for (int i = from; i < model.m_mass.GetRowCount(); ++i) {
    const CMxMass* row = model.m_mass.At(i);
    if (!row)
      rows.push_back({-2, 0, 0});
    else if (row->IsComment())
      rows.push_back({-1, 0, static_cast<double>(row->GetComment().size())});
    else
      rows.push_back({row->m_nNode, row->m_nDirs, row->m_dMass, row->m_nEnd, row->m_nInc});
  }
  return rows;
}

// Nodes 1 (0, 0, 0), 2 (3, 0, 0), 3 (3, 4, 0), 4 on node 3, and the series
// 20 to 23 at x = 0 .. 3 (y = 10). Elements 1 (1-2, length 3), 2 (2-3,
// length 4), 3 (3-4, length 0), 4 (1 to the missing node 50) and the
// generated elements 10 to 12 over the series, each of length 1.
class LoadToMass : public testing::Test {
 protected:
  void SetUp() override {
    const double nodes[][3] = {{1, 0, 0}, {2, 3, 0}, {3, 3, 4}, {4, 3, 4}};
    for (const auto& n : nodes) AddNode(static_cast<int>(n[0]), n[1], n[2]);
    CMxNode* series = AddNode(20, 0, 10);
    // The row is changed after it was added: the table holds the pointer itself, so a later
    // conversion sees the whole series. Node 20 + k lies at x = k.
    series->m_nEnd = 23;
    series->m_nInc = 1;
    series->m_dDX = 1;
    const int elements[][3] = {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 1, 50}};
    for (const auto& e : elements) AddElement(e[0], e[1], e[2]);
    CMxElement* generated = AddElement(10, 20, 21);
    // Both nodes step with the element number: 10 is 20-21, 11 is 21-22 and 12 is 22-23, so
    // neighbours share nodes 21 and 22.
    generated->m_nEnd = 12;
    generated->m_nInc = 1;
  }

  CMxNode* AddNode(int no, double x, double y) {
    auto* row = new CMxNode();
    row->m_nNo = no;
    row->m_dX = x;
    row->m_dY = y;
    m_model.m_nodes.AddRow(row);
    return row;
  }
  CMxElement* AddElement(int no, int nodeI, int nodeJ) {
    auto* row = new CMxElement();
    row->m_nNo = no;
    row->m_nNodeI = nodeI;
    row->m_nNodeJ = nodeJ;
    m_model.m_elements.AddRow(row);
    return row;
  }
  // xi and xj are fractions of the element's length, not distances: 0.5 on element 1 of length 3
  // is x = 1.5. The defaults load the whole span of one element in case 1. The load's own
  // direction is fixed at 3; the directions of the masses come from the conversion's argument.
  CMxPLoad* AddDistLoad(int elem, double qi, double qj, double xi = 0, double xj = 1, int end = 0, int inc = 0,
                        int load = 1) {
    auto* row = new CMxPLoad();
    row->m_nLoad = load;
    row->m_nElem = elem;
    row->m_nDir = 3;
    row->m_dLoadI = qi;
    row->m_dLoadJ = qj;
    row->m_dPosI = xi;
    row->m_dPosJ = xj;
    row->m_nEnd = end;
    row->m_nInc = inc;
    m_model.m_pload.AddRow(row);
    return row;
  }
  CMxForce* AddNodeLoad(int load, int node, int dir, double value, int end = 0, int inc = 0) {
    auto* row = new CMxForce();
    row->m_nLoad = load;
    row->m_nNode = node;
    row->m_nDir = dir;
    row->m_dValue = value;
    row->m_nEnd = end;
    row->m_nInc = inc;
    m_model.m_forces.AddRow(row);
    return row;
  }
  void AddMass(int node, double mass) {
    auto* row = new CMxMass();
    row->m_nNode = node;
    row->m_nDirs = 1;
    row->m_dMass = mass;
    m_model.m_mass.AddRow(row);
  }
  template <class Table>
  static void AddComment(Table& table, const char* text) {
    // The row type is taken from what At returns, so one helper serves different tables. The call
    // inside decltype is not run, so the table may be empty.
    auto* row = new typename std::remove_pointer_t<decltype(table.At(0))>();
    row->SetComment(text);
    table.AddRow(row);
  }

  CMxDataMng m_model;
};

}  // namespace

// One distributed-load row on its own, converted with the directions X, Y, Z.
TEST_F(LoadToMass, DistributedLoadSharesAtTheEndNodes) {
  struct Case {
    const char* what;
    int elem;
    double qi, qj, xi, xj;
    int end, inc;
    std::vector<MassRow> masses;
  };
  // A load is shared by its resultant and lever arm: 10 falling to 0 over 3 totals 15 acting at x
  // = 1, which puts 10 on node 1 and 5 on node 2. The load of 2 over x = 1.5 .. 3 totals 3 at x =
  // 2.25, hence 0.75 and 2.25. Directions 123 set the bits 1 + 2 + 4 = 7.
  const Case cases[] = {
      {"uniform q over L: qL/2 at each end", 1, 4, 4, 0, 1, 0, 0, {{1, 7, 6}, {2, 7, 6}}},
      {"10 falling to 0 over L = 3", 1, 10, 0, 0, 1, 0, 0, {{1, 7, 10}, {2, 7, 5}}},
      {"rising the other way", 2, 0, 6, 0, 1, 0, 0, {{2, 7, 4}, {3, 7, 8}}},
      {"part of the span: 2 over x = 1.5 .. 3", 1, 2, 2, 0.5, 1, 0, 0, {{1, 7, 0.75}, {2, 7, 2.25}}},
      {"downward loads give positive masses", 1, -4, -4, 0, 1, 0, 0, {{1, 7, 6}, {2, 7, 6}}},
      {"equal positions carry nothing", 1, 10, 0, 0.5, 0.5, 0, 0, {{1, 7, 0}, {2, 7, 0}}},
      {"an element of length 0 carries nothing", 3, 5, 5, 0, 1, 0, 0, {{3, 7, 0}, {4, 7, 0}}},
      {"unknown element", 99, 5, 5, 0, 1, 0, 0, {}},
      {"element on a missing node", 4, 5, 5, 0, 1, 0, 0, {}},
      {"generated elements, Inc 0 steps by 1", 10, 2, 2, 0, 1, 12, 0,
       {{20, 7, 1}, {21, 7, 2}, {22, 7, 2}, {23, 7, 1}}},
      {"generated elements by 2", 10, 2, 2, 0, 1, 12, 2, {{20, 7, 1}, {21, 7, 1}, {22, 7, 1}, {23, 7, 1}}},
      {"End 0 is the element alone", 10, 2, 2, 0, 1, 0, 2, {{20, 7, 1}, {21, 7, 1}}},
      {"element above End: nothing", 2, 2, 2, 0, 1, 1, 1, {}},
      {"element above End, walking down: nothing", 12, 2, 2, 0, 1, 10, -1, {}},
      {"Inc against the range: the element alone", 1, 4, 4, 0, 1, 2, -1, {{1, 7, 6}, {2, 7, 6}}},
  };
  for (const Case& c : cases) {
    // A conversion keeps the load rows and appends to the masses, so without emptying both tables
    // the rows of earlier cases would be counted again.
    m_model.m_pload.Clear();
    m_model.m_mass.Clear();
    AddDistLoad(c.elem, c.qi, c.qj, c.xi, c.xj, c.end, c.inc);
    m_model.DistLoadToMass(123, 0, 0);
    const std::vector<MassRow> rows = MassRows(m_model);
    EXPECT_EQ(rows.size(), c.masses.size()) << c.what;
    // The wrong count is already reported; going on could index past the end of the shorter list.
    if (rows.size() != c.masses.size()) continue;
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r].node, c.masses[r].node) << c.what;
      EXPECT_EQ(rows[r].dirs, c.masses[r].dirs) << c.what;
      // A division by a length of 0, or by the distance of two equal positions, would show here as
      // NaN or infinity.
      EXPECT_TRUE(std::isfinite(rows[r].mass)) << c.what;
      EXPECT_NEAR(rows[r].mass, c.masses[r].mass, 1e-12) << c.what;
    }
  }
}

TEST_F(LoadToMass, SharesAddUpAtSharedNodesButNeverChangeEarlierRows) {
  AddMass(2, 100);  // a mass that was there before: never changed
  AddDistLoad(1, 1, 1);
  AddDistLoad(2, 1, 1);
  m_model.DistLoadToMass(3, 0, 0);
  // Element 1 gives 1 * 3 / 2 = 1.5 to each of its nodes and element 2 gives 1 * 4 / 2 = 2, so
  // node 2 gets 3.5 in one new row beside its earlier 100. Direction 3 alone is the bit 4.
  EXPECT_EQ(MassRows(m_model), (std::vector<MassRow>{{2, 1, 100}, {1, 4, 1.5}, {2, 4, 3.5}, {3, 4, 2}}));
}

TEST_F(LoadToMass, LoadCasesCommentsAndHistory) {
  AddMass(7, 1);
  // Puts a step into the history, so that finding none after the conversion shows that the
  // conversion dropped it.
  ASSERT_EQ(m_model.m_mass.SaveUndo(0, 1, 1), 1);
  AddComment(m_model.m_pload, "case 2 girders");
  AddDistLoad(1, 4, 4, 0, 1, 0, 0, 2);
  m_model.m_pload.AddRow(nullptr);
  AddDistLoad(2, 4, 4, 0, 1, 0, 0, 1);  // another case
  AddComment(m_model.m_pload, "end");

  m_model.DistLoadToMass(46, 2, 1);
  EXPECT_FALSE(m_model.m_mass.History().CanUndo());
  // Reading starts at row 1 to pass over the mass of node 7. Directions 4 and 6 are the bits 8 +
  // 32 = 0x28. The comments, 14 and 3 characters long, keep their places around the masses, while
  // the empty slot and the load of case 1 leave no row.
  EXPECT_EQ(MassRows(m_model, 1),
            (std::vector<MassRow>{{-1, 0, 14}, {1, 0x28, 6}, {2, 0x28, 6}, {-1, 0, 3}}));
  EXPECT_EQ(m_model.m_mass.At(1)->GetComment(), "case 2 girders");

  // Without comments, every load case (0 or less).
  m_model.m_mass.Clear();
  m_model.DistLoadToMass(1, -1, 0);
  // Node 2 adds up 4 * 3 / 2 = 6 from element 1 and 4 * 4 / 2 = 8 from element 2, although the two
  // loads belong to different cases.
  EXPECT_EQ(MassRows(m_model), (std::vector<MassRow>{{1, 1, 6}, {2, 1, 6 + 8}, {3, 1, 8}}));
  EXPECT_EQ(m_model.m_pload.GetRowCount(), 5);  // the loads stay
}

TEST_F(LoadToMass, NodalLoadsOneMassRowEach) {
  AddMass(4, 9);
  m_model.m_mass.AddRow(nullptr);
  AddNodeLoad(1, 4, 3, -25.0);
  AddComment(m_model.m_forces, "node loads");
  AddNodeLoad(1, 4, 1, 5.0);  // the same node again: a row of its own
  AddNodeLoad(1, 6, 2, 3.0, 20, 2);
  AddNodeLoad(2, 8, 1, 1.0);  // another case
  m_model.m_forces.AddRow(nullptr);
  m_model.m_forces.AddRow(new CMxForce());  // an all-zero row of case 0
  auto* displacement = new CMxForce();
  displacement->m_nLoad = 1;
  displacement->m_nNode = 9;
  displacement->m_dValue = 1;
  m_model.m_endisp.AddRow(displacement);  // forced displacements take no part

  // The mass is the load's value without its sign, -25 giving 25, and the load's own direction
  // gives way to those asked for, 1 and 2 as bits 1 + 2 = 3. End 20 and Inc 2 are carried over, so
  // a generated load stays one row. The earlier mass and the empty slot keep their places.
  m_model.NodeLoadToMass(1, 12, 0);
  EXPECT_EQ(MassRows(m_model),
            (std::vector<MassRow>{{4, 1, 9}, {-2, 0, 0}, {4, 3, 25}, {4, 3, 5}, {6, 3, 3, 20, 2}}));

  m_model.m_mass.Clear();
  // Case 0 takes all cases, so the load of case 2 and the all-zero row now follow too, the latter
  // as a mass of 0 at node 0.
  m_model.NodeLoadToMass(0, 3, 1);
  EXPECT_EQ(MassRows(m_model), (std::vector<MassRow>{{4, 4, 25}, {-1, 0, 10}, {4, 4, 5}, {6, 4, 3, 20, 2},
                                                    {8, 4, 1}, {0, 4, 0}}));
  EXPECT_EQ(m_model.m_forces.GetRowCount(), 7);
}

namespace {

// The mass table as a document holds it, and whether its history can undo.
std::string MassBytes(CMxDataMng& model) {
  vorn::CArchive ar;
  model.m_mass.Serialize(ar);
  // Appending the undo state to the bytes lets one string comparison cover both the rows and the
  // history.
  return ar.Bytes() + (model.m_mass.CanUndo() ? "+undo" : "");
}

// A conversion held as a plain function pointer, which the lambdas below convert to because they
// capture nothing.
struct Conversion {
  const char* what;
  void (*run)(CMxDataMng&);
};
// Mind the argument order: DistLoadToMass takes the directions first and then the load case,
// NodeLoadToMass the load case first. Both entries convert all cases, with comments.
const Conversion kConversions[] = {
    {"distributed loads", [](CMxDataMng& m) { m.DistLoadToMass(123, 0, 1); }},
    {"nodal loads", [](CMxDataMng& m) { m.NodeLoadToMass(0, 123, 1); }},
};

}  // namespace

// Wherever a lack of memory stops a conversion, the mass table is as it was:
// its rows, the empty slot after its last row and its history. The loads make
// more mass rows than one page of slots holds, each at a node of its own.
TEST_F(LoadToMass, AConversionStoppedByALackOfMemoryLeavesTheMassesAsTheyWere) {
  CMxNode* nodes = AddNode(100, 0, 20);
  nodes->m_nEnd = 500;
  nodes->m_nInc = 1;
  nodes->m_dDX = 1;
  CMxElement* elements = AddElement(1000, 100, 101);
  // The 400 elements in a chain over nodes 100 to 500 give 401 mass rows, as neighbours share a
  // node.
  elements->m_nEnd = 1399;
  elements->m_nInc = 1;
  AddComment(m_model.m_pload, "loads of the main girders, all spans");
  AddDistLoad(1000, 2, 2, 0, 1, 1399, 1);
  AddComment(m_model.m_forces, "loads at the bearings of every pier");
  for (int node = 100; node < 400; ++node) AddNodeLoad(1, node, 3, 5.0);

  for (const Conversion& c : kConversions) {
    // Removes what the previous conversion's successful run left. The row, the empty slot and the
    // undo step added next are the state a stopped run must preserve.
    m_model.m_mass.Clear();
    AddMass(7, 1);
    m_model.m_mass.AddRow(nullptr);
    ASSERT_EQ(m_model.m_mass.SaveUndo(0, 1, 1), 1);
    const std::string before = MassBytes(m_model);
    // The ASSERT_EQ in the second callback returns from that lambda alone, not from the test. A
    // stopped run that leaves the masses unchanged lets the next attempt start from the same
    // state.
    const int stopped = test_support::RunWithEachAllocationFailing(
        [&] { c.run(m_model); }, [&] { ASSERT_EQ(MassBytes(m_model), before) << c.what; });
    EXPECT_GT(stopped, 1) << c.what;
    EXPECT_GT(m_model.m_mass.GetRowCount(), 300) << c.what << ": the run without a failure converts";
    EXPECT_FALSE(m_model.m_mass.CanUndo()) << c.what;
  }
}

// A mass table that the conversion fills up takes none of its rows, also
// none of those stored into the empty slots after its last row.
TEST_F(LoadToMass, AConversionThatFillsTheMassTableLeavesItAsItWas) {
  AddComment(m_model.m_pload, "girders");
  AddDistLoad(1, 4, 4);
  AddDistLoad(2, 4, 4);
  AddComment(m_model.m_forces, "bearings");
  AddNodeLoad(1, 4, 3, 1.0);
  AddNodeLoad(1, 5, 3, 1.0);
  for (const Conversion& c : kConversions) {
    m_model.m_mass.Clear();
    auto* last = new CMxMass();
    last->m_nNode = 9;
    // At most two slots below kMaxRows follow this row. The distributed loads need four rows, a
    // comment and nodes 1 to 3, and the nodal loads three, so both conversions run out of room
    // after they have begun to fit.
    m_model.m_mass.SetRow(CDataTable::kMaxRows - 3, last);
    m_model.m_mass.SetRow(CDataTable::kMaxRows - 2, nullptr);
    ASSERT_EQ(m_model.m_mass.SaveUndo(CDataTable::kMaxRows - 3, 1, 1), 1);
    const std::string before = MassBytes(m_model);
    EXPECT_THROW(c.run(m_model), TableFullError) << c.what;
    // Comparing inside EXPECT_TRUE keeps the long byte strings of a nearly full table out of a
    // failure message.
    EXPECT_TRUE(MassBytes(m_model) == before) << c.what;
  }
}
