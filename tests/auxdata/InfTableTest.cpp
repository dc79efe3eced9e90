/*
 * Runs the sixteen influence-line tables through identity, cell entry, deletion and print layout.
 * They share the slot behaviour of the other data tables: SetCell grows the list up to the row it
 * needs, and a row left without data becomes a null slot that keeps its place. Unlike the
 * inspection tables they keep no history, so the undo and redo calls return 0 and an edit cannot
 * be taken back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "auxdata/InfTable.h"
#include "history/UndoStep.h"
#include "support/CardTestSupport.h"

namespace {

std::vector<int> Widths(const CDataTable& table) {
  std::vector<int> widths;
  for (int i = 0; i < table.GetColumnCount(); ++i) widths.push_back(table.GetColumnWidth(i));
  return widths;
}

// The order here must be that of InfKind, since the test casts the index in this list to InfKind
// and uses it for the expected values too.
std::vector<std::unique_ptr<CInfTable>> AllTables() {
  std::vector<std::unique_ptr<CInfTable>> tables;
  tables.push_back(std::make_unique<CInfNodesTable>());
  tables.push_back(std::make_unique<CInfSupportTable>());
  tables.push_back(std::make_unique<CInfElementsTable>());
  tables.push_back(std::make_unique<CInfPropertyTable>());
  tables.push_back(std::make_unique<CInfScalarTable>());
  tables.push_back(std::make_unique<CInfMaterialsTable>());
  tables.push_back(std::make_unique<CInfLNameTable>());
  tables.push_back(std::make_unique<CInfSkeltonTable>());
  tables.push_back(std::make_unique<CInfLineTable>());
  tables.push_back(std::make_unique<CInfLLiveTable>());
  tables.push_back(std::make_unique<CInfTLiveTable>());
  tables.push_back(std::make_unique<CInfSLoadTable>());
  tables.push_back(std::make_unique<CInfDImpactTable>());
  tables.push_back(std::make_unique<CInfRImpactTable>());
  tables.push_back(std::make_unique<CInfFImpactTable>());
  tables.push_back(std::make_unique<CInfCrowdTable>());
  return tables;
}

// A table of `count` slots whose row i holds load case i + 1.
void Fill(CInfTable& table, int count) {
  for (int i = 0; i < count; ++i) table.SetCell(i, 0, std::to_string(i + 1));
}

}  // namespace

TEST(InfTable, SixteenTables) {
  struct Expect {
    const char* keyword;
    int id;
    int columns;
    int totalWidth;
  };
  // Listed in the order of AllTables. The ids jump from 1013 to 1016 between /sload and /dimpact.
  // Widths are for layout 0: the node table has three columns of 5 and six of 10, which makes 75.
  const Expect expected[] = {
      {"/nodes", 1002, 9, 75},      {"/support", 1003, 9, 45},  {"/elements", 1004, 6, 30},
      {"/property", 1005, 9, 80},   {"/scalar", 1006, 11, 100}, {"/materials", 1007, 5, 45},
      {"/lname", 1008, 2, 25},      {"/skelton", 1009, 14, 70}, {"/line", 1010, 3, 15},
      {"/llive", 1011, 5, 25},      {"/tlive", 1012, 5, 25},    {"/sload", 1013, 6, 30},
      {"/dimpact", 1016, 13, 70},   {"/rimpact", 1017, 13, 70}, {"/fimpact", 1018, 13, 70},
      {"/crowd", 1019, 6, 35},
  };
  // Must stand before AllTables, because a table takes its widths from the layout in force when it
  // is built.
  LayoutScope shortLayout(0);
  auto tables = AllTables();
  for (size_t i = 0; i < tables.size(); ++i) {
    const CInfTable& table = *tables[i];
    EXPECT_EQ(table.m_strKeyword, expected[i].keyword);
    EXPECT_EQ(InfInfo(static_cast<InfKind>(i)).tableId, expected[i].id);
    EXPECT_EQ(table.GetColumnCount(), expected[i].columns) << expected[i].keyword;
    EXPECT_EQ(table.GetTotalWidth(), expected[i].totalWidth) << expected[i].keyword;
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_TRUE(table.m_strTag.empty());
  }
  EXPECT_STREQ(CInfNodesTable::Info().displayName, "影響線用節点");
  EXPECT_EQ(tables[0]->GetColumnTitle(3), "X");
  EXPECT_EQ(tables[15]->GetColumnTitle(5), "crowd");
  EXPECT_EQ(Widths(CInfNodesTable()), (std::vector<int>{5, 5, 5, 10, 10, 10, 10, 10, 10}));
  LayoutScope longLayout(1);
  EXPECT_EQ(Widths(CInfNodesTable()), (std::vector<int>{8, 8, 8, 10, 10, 10, 10, 10, 10}));
  // The long layout does not widen the first support column: it stays at 5, while the node table's
  // number columns go to 8.
  EXPECT_EQ(Widths(CInfSupportTable())[0], 5);
}

TEST(InfTable, SetCellKeepsItsSlot) {
  CInfLNameTable table;
  EXPECT_EQ(table.SetCell(5, 0, "7"), 1);
  ASSERT_EQ(table.GetRowCount(), 6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(table.GetRow(i), nullptr);
  ASSERT_NE(table.At(5), nullptr);
  EXPECT_EQ(table.At(5)->GetFieldValue(0), "7");
  EXPECT_EQ(table.GetCount(), 6);
  // A 0 in the number column leaves the row without data, so the slot turns null, but the table
  // keeps its six slots.
  EXPECT_EQ(table.SetCell(5, 0, "0"), 1);
  EXPECT_EQ(table.GetRow(5), nullptr);
  EXPECT_EQ(table.GetRowCount(), 6);
  // A refused column made a row only to drop it again.
  EXPECT_EQ(table.SetCell(7, 9, "1"), 0);
  EXPECT_EQ(table.GetRow(7), nullptr);
  // Beyond the table's limit the cell is refused and nothing is kept.
  EXPECT_EQ(table.SetCell(CDataTable::kMaxRows, 0, "1"), 0);
  EXPECT_EQ(table.SetCell(-1, 0, "1"), 0);
  // The count of 8 comes from the refused entry in row 7, which had already grown the table. The
  // two refused row indexes added nothing.
  EXPECT_EQ(table.GetRowCount(), 8);
}

TEST(InfTable, DeleteRows) {
  CInfLLiveTable table;
  Fill(table, 10);
  // Rows 2, 3 and 4 go, which hold cases 3, 4 and 5. Case 6 moves up to row 2 and case 10 to row
  // 6.
  EXPECT_EQ(table.DeleteRows(2, 3, 1), 7);
  EXPECT_EQ(table.At(1)->GetFieldValue(0), "2");
  EXPECT_EQ(table.At(2)->GetFieldValue(0), "6");
  EXPECT_EQ(table.At(6)->GetFieldValue(0), "10");

  CInfLLiveTable beyond;
  Fill(beyond, 10);
  // Deleting from row 12 in a table of ten first fills the gap with null slots 10 and 11, so the
  // table ends up longer, at 12 rows.
  EXPECT_EQ(beyond.DeleteRows(12, 2, 1), 12);
  EXPECT_EQ(beyond.GetRow(10), nullptr);
  EXPECT_EQ(beyond.GetRow(11), nullptr);

  // The grid's deletion without destroy: no history takes the rows, so the
  // table still frees them.
  CInfSkeltonTable skelton;
  skelton.SetCell(0, 30, "9");
  skelton.SetCell(0, 0, "1");
  EXPECT_EQ(skelton.DeleteRows(0, 1, 0), 0);
  // A count far beyond the end of the table is accepted and leaves it empty.
  EXPECT_EQ(skelton.DeleteRows(0, 2000000000, 1), 0);
}

TEST(InfTable, NoHistory) {
  CInfCrowdTable table;
  Fill(table, 3);
  CellPos cell{5, 5};
  // Returns 0 because nothing is saved, so the 9 entered next survives the Undo call.
  EXPECT_EQ(table.SaveUndo(1, 1, CUndoStep::modified), 0);
  table.SetCell(1, 0, "9");
  EXPECT_EQ(table.Undo(cell), 0);
  EXPECT_EQ(table.At(1)->GetFieldValue(0), "9");
  EXPECT_EQ(table.SaveRedo(1, 1, CUndoStep::modified), 0);
  EXPECT_EQ(table.Redo(cell), 0);
  EXPECT_EQ(table.ApplyUndo(cell), 0);
  EXPECT_EQ(table.ApplyRedo(cell), 0);
  EXPECT_EQ(table.TrimUndo(0), 0);
  EXPECT_EQ(table.TrimRedo(0), 0);
  table.ClearHistory();
  EXPECT_EQ(table.Undo(cell), 0);

  table.SetParameters(6, 1.0, 1.0, 1.0, 1);
  EXPECT_EQ(table.m_nParam1, 6);
  EXPECT_EQ(table.m_nParam5, 1);

  table.Clear();
  EXPECT_EQ(table.GetRowCount(), 0);
}

TEST(InfTable, ColumnLayout) {
  CInfPropertyTable property;
  // The result is the summed width of the print columns. Mode 1 prints the full nine columns, mode
  // 0 below just four of them with a width of 30.
  EXPECT_EQ(property.ColumnLayout(1), 80);
  EXPECT_EQ(property.GetPrintColumnCount(), 9);
  EXPECT_EQ(property.m_nPrintMode, 1);
  EXPECT_EQ(property.ColumnLayout(0), 30);
  EXPECT_EQ(property.GetPrintColumnCount(), 4);
  EXPECT_EQ(property.m_nPrintMode, 0);
  // Print columns beyond the table's own have no width.
  CInfLineTable line;
  // Mode 0 asks for four print columns, but this table has three of width 5. The fourth counts
  // with width 0, so the sum stays 15.
  EXPECT_EQ(line.ColumnLayout(0), 15);
  EXPECT_EQ(line.GetPrintColumnCount(), 4);
  EXPECT_EQ(line.GetPrintColumnWidth(3), 0);
}
