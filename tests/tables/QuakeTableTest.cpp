/*
 * Covers the quake and forced displacement tables from card text to grid edits, undo and the
 * stored block. Their largest multiplier is chosen by absolute value but returned with its sign.
 * The displacement reader joins neighbouring cards that differ in direction into one row of
 * direction bits, so its row count can be smaller than the number of cards read.
 */
#include <gtest/gtest.h>

#include "tables/DForceTable.h"
#include "tables/QuakeTable.h"
#include "tables/FirstNumberTable.h"
#include "support/CardTestSupport.h"

namespace {

// The waveform number is fixed at 1, which the number look-up test relies on.
CMxQuake* Quake(int node, double mult) {
  auto* q = new CMxQuake();
  q->m_nNode = node;
  q->m_nWave = 1;
  q->m_dMult = mult;
  return q;
}

}  // namespace

TEST(QuakeTable, ColumnsSectionAndBlock) {
  LayoutScope layout(0);
  CQuakeTable table;
  EXPECT_EQ(table.m_strKeyword, "/quake");
  EXPECT_EQ(table.m_strTag, "");
  EXPECT_EQ(table.GetColumnTitle(1), "参照する波形番号");
  EXPECT_EQ(table.m_aWidths, (std::vector<int>{12, 16, 5, 12}));
  EXPECT_EQ(table.ColumnLayout(1), 45);
  EXPECT_EQ(table.GetPrintColumnCount(), 4);

  vorn::CTextArchive in =
      vorn::CTextArchive::ForReading("  101    1    1    1  0.500000\n$ x\n  102    1    2    3 -0.800000\n/dforce\n");
  std::string line;
  EXPECT_EQ(table.ReadText(in, line), 1);
  ASSERT_EQ(table.GetRowCount(), 3);
  // 0.8 is larger than 0.5 in size, and the sign is kept.
  EXPECT_EQ(table.GetMaxAbsValue(), -0.8);

  vorn::CTextArchive out;
  EXPECT_EQ(table.WriteText(out), 3);
  EXPECT_EQ(out.Text(), "/quake\n  101    1    1    1  0.500000\n$ x\n  102    1    2    3 -0.800000\n");

  vorn::CArchive block;
  // Index 4 lies past the three rows read, so the table grows to five and slot 3 stays empty. The
  // block has to store that gap, or the last row would come back at index 3.
  table.SetRow(4, Quake(7, 1.0));
  table.Serialize(block);
  CQuakeTable back;
  vorn::CArchive loaded(block.Bytes());
  back.Serialize(loaded);
  ASSERT_EQ(back.GetRowCount(), 5);
  EXPECT_EQ(back.At(3), nullptr);
  EXPECT_EQ(back.At(2)->m_nDir, 3);
  EXPECT_EQ(back.At(1)->GetComment(), " x");
}

TEST(QuakeTable, LargestMultiplier) {
  CQuakeTable table;
  EXPECT_EQ(table.GetMaxAbsValue(), 0);
  table.AddRow(Quake(1, 0.5));
  table.AddRow(new CMxQuake());  // an empty line's row: no multiplier of its own
  table.AddRow(Quake(2, -0.8));
  table.AddRow(Quake(3, 0.8));  // a tie: the first row wins
  auto* comment = new CMxQuake();
  comment->SetComment("note");
  // Larger than the other multipliers, but on a comment row, which must not count.
  comment->m_dMult = 5;
  table.AddRow(comment);
  EXPECT_EQ(table.GetMaxAbsValue(), -0.8);
}

TEST(DForceTable, ColumnsAndPrintLayout) {
  for (int longFormat : {0, 1}) {
    LayoutScope layout(longFormat);
    CDForceTable table;
    const int id = longFormat ? 8 : 5;
    EXPECT_EQ(table.m_strTag, "\"DFORCE\"");
    EXPECT_EQ(table.m_aWidths, (std::vector<int>{id, id, 3, id, id, id}));
    // Ten columns of the number width and one of 3, so 53 in the short format and 83 in the long
    // one; mode 0 leaves out two of them, giving 43 and 67.
    EXPECT_EQ(table.ColumnLayout(1), 10 * id + 3);
    EXPECT_EQ(table.GetPrintColumnCount(), 11);
    EXPECT_EQ(table.ColumnLayout(0), 8 * id + 3);
    EXPECT_EQ(table.GetPrintColumnCount(), 9);
  }
}

TEST(DForceTable, ReadingFoldsDirections) {
  LayoutScope layout(0);
  const std::string card1 = "   12    0    0    1    1  2.000000\n";
  const std::string card2 = "   12    0    0    1    2  2.000000\n";
  const std::string card4 = "   12    0    0    1    4  2.000000\n";
  struct Case {
    std::string text;
    std::vector<int> bits;  // per row; -1 for a comment row
  };
  // Cards join only with the row directly before them. Three in sequence give 1 + 2 + 4 = 7, and a
  // comment row in between keeps them apart. In the last case node 13 separates the two cards of
  // node 12, and the later one does not go back to the first row.
  const Case cases[] = {
      {card1 + card2 + card4, {7}},
      {card1 + "$\n" + card2 + "$\n" + card4, {1, -1, 2, -1, 4}},
      // A blank line adds no row, and the cards after it make a row of their own.
      {card1 + "\n" + card2 + card4, {1, 6}},
      {card1 + "   13    0    0    1    2  2.000000\n" + card4, {1, 2, 4}},
  };
  for (const Case& c : cases) {
    CDForceTable table;
    // The added keyword ends the section, which is what makes ReadText return 1.
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(c.text + "/end\n");
    std::string line;
    EXPECT_EQ(table.ReadText(ar, line), 1);
    ASSERT_EQ(table.GetRowCount(), static_cast<int>(c.bits.size())) << c.text;
    for (size_t i = 0; i < c.bits.size(); ++i) {
      CMxDForce* row = table.At(static_cast<int>(i));
      const int bits = row->IsComment() ? -1 : row->m_nDirBits;
      EXPECT_EQ(bits, c.bits[i]) << c.text << " row " << i;
    }
  }
  CDForceTable empty;
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("");
  std::string line;
  EXPECT_EQ(empty.ReadText(ar, line), 0);
  EXPECT_EQ(empty.GetMaxAbsValue(), 0);
}

TEST(QuakeTable, HasNumberAsksTheExcitedNodesOfTheDataRows) {
  CQuakeTable table;
  table.AddRow(Quake(101, 1.0));
  table.AddRow(Quake(102, 1.0));
  table.AddRow(nullptr);
  table.AddRow(Quake(103, 1.0));
  table.AddRow(Quake(105, 1.0));
  table.At(4)->SetComment("off");
  EXPECT_EQ(TableHasNumber(table, 101), 1);
  EXPECT_EQ(TableHasNumber(table, 102), 1);
  EXPECT_EQ(TableHasNumber(table, 103), 1);  // past the empty slot
  EXPECT_EQ(TableHasNumber(table, 105), 0);  // a comment row
  EXPECT_EQ(TableHasNumber(table, 1), 0);    // a waveform number is no node
  // The look-ups before this edit must not leave stale answers behind: 104 is found at once and
  // 102 no longer.
  table.SetCell(1, 0, "104");
  EXPECT_EQ(TableHasNumber(table, 104), 1);
  EXPECT_EQ(TableHasNumber(table, 102), 0);
}

TEST(DForceTable, ExchangeSectionIsPassedOver) {
  CDForceTable table;
  std::string line;
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("         5,1,2\n\n\"NODE\"\n         1,  0.0,  0.0,  0.0\n");
  // The lines are skipped, the blank one included, until a quoted tag turns up, which is handed
  // back in line. If the text ends first, the result is 0.
  EXPECT_EQ(table.ReadTagged(ar, line), 1);
  EXPECT_EQ(line, "\"NODE\"");
  EXPECT_EQ(table.GetRowCount(), 0);
  ar = vorn::CTextArchive::ForReading("         5,1,2\n");
  EXPECT_EQ(table.ReadTagged(ar, line), 0);
  EXPECT_EQ(table.GetRowCount(), 0);
}

TEST(DForceTable, CellsAndHistory) {
  CDForceTable table;
  // An empty value in an empty slot between rows makes no row.
  table.SetCell(1, 0, "7");
  table.SetCell(0, 0, "");
  EXPECT_EQ(table.At(0), nullptr);
  // Clearing the one value in the row removes the row.
  table.SetCell(1, 0, "");
  EXPECT_EQ(table.At(1), nullptr);
  table.SetCell(0, 0, "10");
  table.SetCell(0, 3, "-3");
  // Saved before the edit, so that Undo returns to node 10 and Redo to 11.
  table.SaveUndo(0, 1, 1);
  table.SetCell(0, 0, "11");
  CellPos cell;
  EXPECT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.At(0)->m_nNode, 10);
  EXPECT_EQ(table.At(0)->m_dMult, -3);
  EXPECT_EQ(table.GetMaxAbsValue(), -3);
  EXPECT_EQ(table.Redo(cell), 1);
  EXPECT_EQ(table.At(0)->m_nNode, 11);
}

TEST(QuakeTable, UndoKeepsTheSecondCardInteger) {
  CQuakeTable table;
  auto* row = new CMxQuake();
  row->m_nNode = 5;
  // The card has five values but the grid four columns. A history that saved just the cells would
  // lose this one.
  row->m_nSecond = 7;
  table.AddRow(row);
  table.SaveUndo(0, 1, 1);
  table.SetCell(0, 0, "6");
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.At(0)->m_nNode, 5);
  EXPECT_EQ(table.At(0)->m_nSecond, 7);
}
