/*
 * Checks that rigid rows keep their comments through a read and a write, and that duplicate
 * removal compares rows from a given index onward with the rows before them. Rows built by a small
 * helper go into a table, the free function deletes repeats and returns how many went, and the
 * numbers left are compared in order, empty slots included.
 */
#include <gtest/gtest.h>

#include "tables/RigidTable.h"
#include "tables/TableRemoveDuplicates.h"
#include "support/CardTestSupport.h"

namespace {

// The master is ten times the number, so a key taken from one can't be mistaken for the other. The
// new row belongs to the table it is added to.
CMxRigid* Rigid(int no, const char* name = "") {
  auto* row = new CMxRigid();
  row->m_nNo = no;
  row->m_nMaster = no * 10;
  row->SetComment(name);
  return row;
}

// An empty slot is listed as -1, so the comparison also shows where it stands.
std::vector<int> Numbers(const CRigidTable& table) {
  std::vector<int> numbers;
  for (int i = 0; i < table.GetRowCount(); ++i) numbers.push_back(table.At(i) ? table.At(i)->m_nNo : -1);
  return numbers;
}

}  // namespace

TEST(RigidTable, SectionWithNames) {
  LayoutScope layout(0);
  CRigidTable table;
  EXPECT_EQ(table.ColumnLayout(1), 0);
  EXPECT_EQ(table.GetPrintColumnCount(), 0);
  EXPECT_EQ(table.m_strTag, "");
  // A comment line becomes the name of the row after it. "$P9" has no row after it before the
  // keyword, so it adds none and isn't written back.
  vorn::CTextArchive in = vorn::CTextArchive::ForReading("$P1\n    3  120\n    4  130\n$P9\n/ndequal\n");
  std::string line;
  EXPECT_EQ(table.ReadText(in, line), 1);
  EXPECT_EQ(line, "/ndequal");
  ASSERT_EQ(table.GetRowCount(), 2);
  vorn::CTextArchive out;
  EXPECT_EQ(table.WriteText(out), 2);
  EXPECT_EQ(out.Text(), "/rigid\n$P1\n    3  120\n    4  130\n");
}

TEST(RigidTable, RemoveDuplicates) {
  CRigidTable table;
  table.AddRow(Rigid(1));
  table.AddRow(Rigid(2, "kept"));
  table.AddRow(Rigid(2, "imported"));
  table.AddRow(nullptr);
  table.AddRow(Rigid(3));
  table.AddRow(Rigid(1));
  // Checking starts at index 2: the second 2 and the last 1 repeat earlier rows and go, while the
  // empty slot stays.
  EXPECT_EQ(TableRemoveDuplicates(table, 2), 2);
  EXPECT_EQ(Numbers(table), (std::vector<int>{1, 2, -1, 3}));
  EXPECT_EQ(table.At(1)->GetComment(), "kept");

  // A start equal to the row count leaves nothing to check.
  EXPECT_EQ(TableRemoveDuplicates(table, table.GetRowCount()), 0);
  EXPECT_EQ(table.GetRowCount(), 4);
}

TEST(RigidTable, RemoveDuplicatesLeavesExistingRowsAlone) {
  CRigidTable table;
  table.AddRow(Rigid(-999));
  table.AddRow(Rigid(5));
  table.AddRow(Rigid(7));
  table.AddRow(Rigid(5));
  EXPECT_EQ(TableRemoveDuplicates(table, 2), 1);
  EXPECT_EQ(Numbers(table), (std::vector<int>{-999, 5, 7}));

  // Comment rows take part with their number, normally 0.
  CRigidTable comments;
  comments.AddRow(Rigid(0, "a"));
  comments.AddRow(Rigid(0, "b"));
  comments.AddRow(new CMxRigid());  // an empty row is never a duplicate
  EXPECT_EQ(TableRemoveDuplicates(comments, 1), 1);
  EXPECT_EQ(comments.GetRowCount(), 2);
}

TEST(RigidTable, RemoveDuplicatesThroughANumberFunction) {
  CRigidTable table;
  table.AddRow(Rigid(1));
  table.AddRow(Rigid(2));
  // Keyed on the master node: 10 and 20 against 10.
  table.AddRow(Rigid(1));
  EXPECT_EQ(TableRemoveDuplicates(table, 1, [](CMxRecord& r) { return static_cast<CMxRigid&>(r).m_nMaster; }), 1);
  EXPECT_EQ(Numbers(table), (std::vector<int>{1, 2}));
}
