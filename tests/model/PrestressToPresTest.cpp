/*
 * Checks two operations on initial stress rows: moving the rows of elements without a fiber
 * section from the model's stress table into its force table, and renumbering imported rows when
 * some of their elements are duplicates. The row builders serve both fixtures, and results are
 * read back from the tables as plain value structs. Stress rows that stay after a move are
 * compared by pointer instead, so an equal copy in place of the row would be noticed. Where a
 * question is expected, its answer is queued before the call and the questions shown are checked
 * after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/DataMng.h"
#include "tables/ElementImportMap.h"
#include "platform/Prompts.h"
#include "support/FailingAllocation.h"
#include "support/MergeFixture.h"

namespace {

const char kQuestion[] = "初期応力データの中の非ファイバー断面に関するデータを初期力へ移しますか？";

// A stress is given either as pstre for the whole section or as entries by part number. The tests
// hand the returned row to a table with AddRow and never delete it themselves.
CMxPrestress* Stress(int lset, int elem, double pstre, std::vector<CMxPrstEntry> entries = {}, int end = 0,
                     int inc = 0, int kind = 0) {
  auto* row = new CMxPrestress();
  row->m_nLset = lset;
  row->m_nElem = elem;
  row->m_dPstre = pstre;
  row->m_nEnd = end;
  row->m_nInc = inc;
  row->m_nKind = kind;
  // The order is kept because it matters when a part occurs twice: {1, 5.0} followed by {1, 7.0}
  // ends as 7 in the moved force.
  for (const CMxPrstEntry& entry : entries) row->AppendEntry(entry);
  return row;
}

CMxPrestress* Comment(const char* text) {
  auto* row = new CMxPrestress();
  row->SetComment(text);
  return row;
}

struct Force {
  int load, elem, end, inc;
  std::array<double, 6> forces;
  // The doubles are compared exactly, which works because the expected values are the input
  // numbers carried over, not results of arithmetic.
  bool operator==(const Force&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Force& f) {
  out << "{" << f.load << ", " << f.elem << ", " << f.end << ", " << f.inc << ", [";
  for (double v : f.forces) out << v << " ";
  return out << "]}";
}

// Fiber section 1 and elastic beam 2. Elements 1 and 30 on the section,
// 2 on the beam, 3 without any property, 10 to 20 by 5 on the beam.
class PrestressToPres : public testing::Test {
 protected:
  void SetUp() override {
    vorn::SetCurrentPrompts(&m_prompts);
    auto* section = new CMxSection();
    section->m_nNo = 1;
    m_model.m_sections.AddRow(section);
    auto* beam = new CMxGProperty();
    beam->m_nNo = 2;
    m_model.m_gproperty.AddRow(beam);
    AddElement(1, 1);
    AddElement(30, 1);
    AddElement(2, 2);
    AddElement(3, 0);
    AddElement(10, 2, 20, 5);
  }
  // The prompts are a member of the fixture but are installed globally, so the pointer must be
  // reset before the fixture goes.
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }

  void AddElement(int no, int property, int end = 0, int inc = 0) {
    auto* row = new CMxElement();
    row->m_nNo = no;
    row->m_nNodeI = no;
    row->m_nNodeJ = no + 1;
    row->m_nProperty = property;
    row->m_nEnd = end;
    row->m_nInc = inc;
    m_model.m_elements.AddRow(row);
  }
  // Empty slots are included as null pointers, so comparing two of these lists checks the
  // positions as well as the rows.
  std::vector<CMxRecord*> StressRows() const {
    std::vector<CMxRecord*> rows;
    for (int i = 0; i < m_model.m_prestress.GetRowCount(); ++i) rows.push_back(m_model.m_prestress.GetRow(i));
    return rows;
  }
  std::vector<Force> Forces() const {
    std::vector<Force> forces;
    for (int i = 0; i < m_model.m_pres.GetRowCount(); ++i) {
      const CMxPres* row = m_model.m_pres.At(i);
      Force f{row->m_nLoad, row->m_nElem, row->m_nEnd, row->m_nInc, {}};
      // Components count from 1 and the array from 0; kComponents must not exceed the six places
      // of forces.
      for (int c = 1; c <= CMxPres::kComponents; ++c) f.forces[c - 1] = row->Force(c);
      forces.push_back(f);
    }
    return forces;
  }

  vorn::ScriptedPrompts m_prompts;
  CMxDataMng m_model;
};

}  // namespace

TEST_F(PrestressToPres, NothingToMoveAsksNothing) {
  for (CMxPrestress* row : {Stress(1, 1, 5.0), Stress(1, 30, 6.0), Stress(1, 99, 7.0), Comment("note"),
                            new CMxPrestress()})
    m_model.m_prestress.AddRow(row);
  m_model.m_prestress.AddRow(nullptr);
  const std::vector<CMxRecord*> before = StressRows();
  // Were the question asked, this answer would turn the result into -1, as in the declining test
  // below, instead of 0.
  m_prompts.answers = {vorn::Answer::no};
  EXPECT_EQ(m_model.MovePrestressToPres(0, 1), 0);
  EXPECT_TRUE(m_prompts.shown.empty());
  EXPECT_EQ(StressRows(), before);
  EXPECT_EQ(m_model.m_pres.GetRowCount(), 0);
}

TEST_F(PrestressToPres, DecliningChangesNothing) {
  m_model.m_prestress.AddRow(Stress(1, 1, 5.0));
  m_model.m_prestress.AddRow(Stress(1, 2, 150.0));
  m_model.m_prestress.AddRow(Stress(1, 3, 1.0));
  const std::vector<CMxRecord*> before = StressRows();
  m_prompts.answers = {vorn::Answer::no};
  EXPECT_EQ(m_model.MovePrestressToPres(0, 1), -1);
  // The rows of elements 2 and 3 could both move, yet there is one question for the whole move,
  // not one for each row.
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{kQuestion});
  EXPECT_EQ(StressRows(), before);
  EXPECT_EQ(m_model.m_pres.GetRowCount(), 0);
}

TEST_F(PrestressToPres, YesMovesEveryRowOfElementsWithoutFiberSection) {
  // A force row already there for element 2 is neither merged with nor replaced: the moved rows
  // follow it.
  auto* existing = new CMxPres();
  existing->m_nLoad = 9;
  existing->m_nElem = 2;
  m_model.m_pres.AddRow(existing);

  CMxPrestress* fiber = Stress(1, 1, 5.0, {{1, 2.0}}, 0, 0, 1);
  CMxPrestress* note = Comment("girder");
  CMxPrestress* unknown = Stress(2, 99, 8.0);
  CMxPrestress* blank = new CMxPrestress();
  CMxPrestress* fiberAgain = Stress(3, 30, 1.0);
  const std::vector<CMxRecord*> rows = {
      fiber,
      Stress(1, 2, 150.0),                                    // whole section: axial force
      nullptr,                                                // an empty slot does not stop the walk
      Stress(2, 3, 0.0, {{2, 3.5}, {8, 1.0}, {0, 4.0}}, 0, 0, 3),  // parts 1 to 6 only
      note,
      Stress(4, 10, 0.0, {{1, 5.0}, {6, 2.0}, {1, 7.0}}, 20, 5, -3),  // a later entry replaces an earlier one
      unknown,
      blank,
      Stress(5, 15, 2.5),  // an element inside a generated row
      fiberAgain,
  };
  for (CMxRecord* row : rows) m_model.m_prestress.AddRow(row);
  m_prompts.answers = {vorn::Answer::yes, vorn::Answer::no};

  EXPECT_EQ(m_model.MovePrestressToPres(0, 1), 4);
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{kQuestion});
  // The whole-section 150 becomes the first component. For element 3, part 2 gives the second
  // component 3.5, while parts 8 and 0 are dropped. For element 10, the 7 replaces the 5, part 6
  // gives the sixth component 2, and the range to 20 by 5 is carried over.
  EXPECT_EQ(Forces(), (std::vector<Force>{{9, 2, 0, 0, {0, 0, 0, 0, 0, 0}},
                                         {1, 2, 0, 0, {150, 0, 0, 0, 0, 0}},
                                         {2, 3, 0, 0, {0, 3.5, 0, 0, 0, 0}},
                                         {4, 10, 20, 5, {7, 0, 0, 0, 0, 2}},
                                         {5, 15, 0, 0, {2.5, 0, 0, 0, 0, 0}}}));
  // Four of the ten slots moved; the other six close up in their old order, the empty one
  // included.
  EXPECT_EQ(StressRows(), (std::vector<CMxRecord*>{fiber, nullptr, note, unknown, blank, fiberAgain}));
  EXPECT_EQ(m_model.m_prestress.At(0)->GetStressCount(), 1);
}

TEST_F(PrestressToPres, FromAGivenRowWithoutAsking) {
  CMxPrestress* before = Stress(1, 2, 10.0);
  m_model.m_prestress.AddRow(before);
  m_model.m_prestress.AddRow(Stress(1, 3, 20.0));
  // The walk starts at index 1, so row 0 stays although element 2 has no fiber section. The second
  // argument 0 leaves out the question.
  EXPECT_EQ(m_model.MovePrestressToPres(1, 0), 1);
  EXPECT_TRUE(m_prompts.shown.empty());
  EXPECT_EQ(StressRows(), std::vector<CMxRecord*>{before});
  EXPECT_EQ(Forces(), (std::vector<Force>{{1, 3, 0, 0, {20, 0, 0, 0, 0, 0}}}));
  // A start beyond the last row moves nothing and gives 0.
  EXPECT_EQ(m_model.MovePrestressToPres(5, 1), 0);
}

// The merge import's renumbering of initial stresses, with the element
// import's duplicates given by hand.
class PrestressImportRenumber : public testing::Test {
 protected:
  // The map is global, so entries left in it would reach the next test in the same process.
  void TearDown() override { g_ElementImportMap.Clear(); }

  struct Row {
    int lset, elem, end, inc, kind;
    double pstre;
    std::vector<std::pair<int, double>> entries;
    std::string comment;
    bool operator==(const Row&) const = default;
  };
  // Rows are read without a null check, so the range must hold no empty slots, as is the case
  // after ImportRenumber.
  std::vector<Row> Rows(int from) const {
    std::vector<Row> rows;
    for (int i = from; i < m_table.GetRowCount(); ++i) {
      const CMxPrestress* r = m_table.At(i);
      Row row{r->m_nLset, r->m_nElem, r->m_nEnd, r->m_nInc, r->m_nKind, r->m_dPstre, {}, r->GetComment()};
      for (const CMxPrstEntry& e : r->Entries()) row.entries.emplace_back(e.m_nPart, e.m_dStress);
      rows.push_back(row);
    }
    return rows;
  }

  CPrestressTable m_table;
};

TEST_F(PrestressImportRenumber, DuplicateElementsSplitTheRowsThatKeepTheirEntries) {
  CMxPrestress* existing = Stress(1, 12, 3.0, {}, 0, 0, 0);
  m_table.AddRow(existing);
  // Stands for elements 10, 12 and 14. With 12 a duplicate, 10 and 14 remain as single rows, each
  // with its own full set of entries and the kind -2.
  m_table.AddRow(Stress(1, 10, 0.0, {{1, 5.0}, {3, -2.5}}, 14, 2, -2));
  CMxPrestress* note = Comment("imported");
  // These numbers do not survive the renumbering: the row comes back with its text alone.
  note->m_nLset = 5;
  note->m_nKind = 2;
  m_table.AddRow(note);
  m_table.AddRow(nullptr);
  m_table.AddRow(new CMxPrestress());                 // an empty row gives nothing
  m_table.AddRow(Stress(2, 12, 12.0, {}, 0, 0, 0));   // on the duplicate: dropped
  m_table.AddRow(Stress(3, 20, 12.0, {}, 0, 0, 0));   // whole section, kept as it is
  SetDuplicateElements({12});

  // Rows before index 1 are left alone, so the existing row on element 12 stays although 12 is a
  // duplicate.
  EXPECT_EQ(m_table.ImportRenumber(1), 0);
  EXPECT_EQ(m_table.At(0), existing);
  EXPECT_EQ(existing->m_nElem, 12);
  EXPECT_EQ(Rows(1), (std::vector<Row>{{1, 10, 0, 0, -2, 0.0, {{1, 5.0}, {3, -2.5}}, ""},
                                       {1, 14, 0, 0, -2, 0.0, {{1, 5.0}, {3, -2.5}}, ""},
                                       {0, 0, 0, 0, 0, 0.0, {}, "imported"},
                                       {3, 20, 0, 0, 0, 12.0, {}, ""}}));
}

TEST_F(PrestressImportRenumber, WithoutDuplicatesTheRowComesBackWhole) {
  m_table.AddRow(Stress(1, 10, 0.0, {{1, 5.0}, {3, -2.5}}, 14, 2, -2));
  m_table.AddRow(Stress(1, 30, 1.0, {}, 18, -6, 0));  // a downward range folds back the same way
  // The row from 10 to 14 by 2 has the items 10, 12 and 14, so 11 and 13 lie within its span but
  // do not touch it.
  SetDuplicateElements({11, 13});  // not items of the rows
  EXPECT_EQ(m_table.ImportRenumber(0), 0);
  EXPECT_EQ(Rows(0), (std::vector<Row>{{1, 10, 14, 2, -2, 0.0, {{1, 5.0}, {3, -2.5}}, ""},
                                       {1, 30, 18, -6, 0, 1.0, {}, ""}}));
}

// Wherever a lack of memory stops the move, both tables are as they were:
// the forces gain none of their rows (more than a page of them), and the
// stresses that stay are where they were, also the one that was to close up
// into a page of slots not yet made.
TEST_F(PrestressToPres, AMoveStoppedByALackOfMemoryLeavesBothTablesAsTheyWere) {
  for (int i = 0; i < 300; ++i) m_model.m_prestress.AddRow(Stress(1, 2, i));
  // The empty slots put the staying row at index 1100; once the 300 rows before it are gone, it
  // belongs at 1100 - 300 = 800.
  for (int i = 0; i < 800; ++i) m_model.m_prestress.AddRow(nullptr);
  CMxPrestress* staying = Stress(1, 1, 5.0);
  m_model.m_prestress.AddRow(staying);
  const std::vector<CMxRecord*> stresses = StressRows();
  const int stopped = test_support::RunWithEachAllocationFailing([&] { m_model.MovePrestressToPres(0, 0); }, [&] {
    ASSERT_EQ(StressRows(), stresses);
    ASSERT_EQ(m_model.m_pres.GetRowCount(), 0);
  });
  // More than one stop is required, so that the checks above have run for failures at different
  // points of the move.
  EXPECT_GT(stopped, 1);
  EXPECT_EQ(m_model.m_pres.GetRowCount(), 300);
  EXPECT_EQ(m_model.m_prestress.GetRowCount(), 801);
  EXPECT_EQ(m_model.m_prestress.GetRow(800), staying);
}
