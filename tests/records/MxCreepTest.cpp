/*
 * Pins creep and strain rows to literal card texts, grid cells and archive bytes. Cards enter
 * through ReadCard and leave through CardOf, with column widths set by the layout in force, while
 * cells pass through SetField and the two cell getters. Bytes stored from a creep row are loaded
 * into a strain row, so the two types have to keep the same stored order.
 */
#include <gtest/gtest.h>

#include "records/MxCreep.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

TEST(MxCreep, ShortCardPutsEndAndIncBeforeMid) {
  LayoutScope shortLayout(0);
  const std::string line = "    1  101  120    1    2    0.0005       1.5";
  CMxCreep row;
  auto in = Reader(line + "\n");
  std::string buffer;
  EXPECT_EQ(row.ReadCard(in, buffer), 1);
  EXPECT_EQ(row.m_nLset, 1);
  EXPECT_EQ(row.m_nElement, 101);
  EXPECT_EQ(row.m_nEnd, 120);
  EXPECT_EQ(row.m_nInc, 1);
  EXPECT_EQ(row.m_nMid, 2);
  EXPECT_EQ(row.m_dValue, 0.0005);
  EXPECT_EQ(row.m_dCoef, 1.5);
  // The value 5.00000E-4 fills its ten columns and touches the mid value 2, so such a card can be
  // split by column but not by blanks.
  EXPECT_EQ(CardOf(row), "    1  101  120    1    25.00000E-4  1.500000\n");
  // Elements 101 to 120 in steps of 1: (120 - 101) / 1 + 1 = 20.
  EXPECT_EQ(row.GetCount(), 20);
}

TEST(MxStrain, LongCardAndCommentRows) {
  CMxStrain row;
  row.m_nLset = 2, row.m_nElement = 5, row.m_nMid = 3, row.m_dValue = 1.5, row.m_dCoef = 2.0;
  EXPECT_EQ(CardOf(row), "         2         5         0         0         3  1.500000  2.000000\n");
  row.SetComment("strain");
  EXPECT_EQ(CardOf(row), "$strain\n");

  CMxStrain comment;
  auto in = Reader("$\n");
  std::string line;
  EXPECT_EQ(comment.ReadCard(in, line), 1);
  EXPECT_EQ(comment.GetComment(), " ");
  CMxStrain next;
  auto keyword = Reader("/strain\n");
  EXPECT_EQ(next.ReadCard(keyword, line), 0);
  EXPECT_EQ(line, "/strain");
  auto exchange = Reader("anything\n");
  EXPECT_EQ(next.ReadExchange(exchange, line), 1);
  EXPECT_EQ(next.ReadExchange(exchange, line), 0);
}

TEST(MxCreep, GridCellsShowValuesOnlyWithAnElement) {
  CMxCreep row;
  row.m_dValue = 2.0;
  // A value without an element still counts as an empty row, and its cells stay blank.
  EXPECT_EQ(row.IsEmpty(), 1);
  EXPECT_EQ(row.GetFieldValue(2), "");
  EXPECT_EQ(row.GetFieldValue(3), "");
  row.m_nElement = 5;
  EXPECT_EQ(row.GetFieldValue(2), "0");
  EXPECT_EQ(row.GetFieldValue(3), "    2.0000");
  EXPECT_EQ(row.GetFieldValue(4), "    0.0000");
  EXPECT_EQ(row.GetFieldValue(5), "");
  EXPECT_EQ(row.GetFieldValue(7), "");

  CMxCreep series;
  series.m_nElement = 10, series.m_nInc = 2, series.m_nEnd = 20;
  // Index 3 is the fourth element, 10 + 3 * 2 = 16; the increment itself does not step.
  EXPECT_EQ(series.GetFieldText(1, 3), "16");
  EXPECT_EQ(series.GetFieldText(6, 3), "2");
  EXPECT_EQ(series.GetFieldValue(1), "10");

  CMxCreep edited;
  EXPECT_EQ(edited.SetField(3, "0.25"), 1);
  EXPECT_EQ(edited.SetField(6, "3"), 1);
  EXPECT_EQ(edited.SetField(7, "3"), 0);
  EXPECT_EQ(edited.m_dValue, 0.25);
  EXPECT_EQ(edited.m_nInc, 3);
}

TEST(MxCreep, ArchiveAndHistoryCopy) {
  CMxCreep row;
  row.m_nLset = 1, row.m_nElement = 2, row.m_nMid = 3, row.m_dValue = 0.5, row.m_dCoef = 1.5;
  row.m_nEnd = 8, row.m_nInc = 2;
  // End and Inc come last here, whereas the card puts them before Mid.
  const std::string bytes = Hex(
      "00000000 00000000 01000000 02000000 03000000 000000000000e03f 000000000000f83f 08000000 02000000");
  EXPECT_EQ(Stored(row), bytes);
  CMxStrain loaded;
  LoadArchive(loaded, bytes);
  EXPECT_EQ(loaded.m_nEnd, 8);
  EXPECT_EQ(loaded.m_dCoef, 1.5);

  CMxCreep copy;
  row.SetComment("c");
  RecordCopyCreepStrain(copy, row);
  EXPECT_EQ(Stored(copy), Stored(row));
}
