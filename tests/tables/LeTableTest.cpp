/*
 * Puts the LE table through its two binary forms, its cell edits and its undo history, with a
 * short look at the CP table's columns. Rows are built by a small helper and handed to AddRow,
 * stored to an archive, and the same bytes are then loaded into another table. Serialize4H packs
 * just the rows worth storing, while Serialize also keeps empty slots in place.
 */
#include <gtest/gtest.h>

#include "tables/CpTable.h"
#include "tables/LeTable.h"
#include "records/CardFormat.h"
#include "support/CardTestSupport.h"

namespace {

CMxLe* Le(int no, double a, double d = 1.0) {
  auto* le = new CMxLe();
  le->m_nNo = no;
  le->m_dA = a;
  le->m_dD = d;
  return le;
}

}  // namespace

TEST(LeTable, AuxiliaryFilePart) {
  CLeTable table;
  table.AddRow(Le(1, 0.5));
  table.AddRow(nullptr);
  table.AddRow(Le(2, 2.0, 0.25));
  auto* comment = Le(3, 1.0);
  comment->SetComment("c");
  table.AddRow(comment);
  table.AddRow(Le(0, 0, 2.0));  // no number and no spacing: left out, whatever its D
  vorn::CArchive ar;
  table.Serialize4H(ar);
  // Two rows of 36 bytes follow the count; the null slot and the comment row are left out too. The
  // explicit length is needed because the literal holds zero bytes, at which a plain C string
  // would end.
  const std::string expected(
      "\2\0\0\0"
      "\1\0\0\0"
      "\xC9\0\0\0"
      "\0\0\0\0"
      "\0\0\0\0\0\0\xE0\x3F"
      "\0\0\0\0\0\0\0\0"
      "\0\0\0\0\0\0\xF0\x3F"
      "\2\0\0\0"
      "\xC9\0\0\0"
      "\0\0\0\0"
      "\0\0\0\0\0\0\0\x40"
      "\0\0\0\0\0\0\0\0"
      "\0\0\0\0\0\0\xD0\x3F",
      4 + 2 * 36);
  EXPECT_EQ(ar.Bytes(), expected);

  CLeTable back;
  vorn::CArchive in(expected);
  back.Serialize4H(in);
  ASSERT_EQ(back.GetRowCount(), 2);
  EXPECT_EQ(back.At(1)->m_dD, 0.25);

  // 40 bytes are the count and the first row (4 + 36). The count still promises two rows, so
  // loading must throw.
  vorn::CArchive truncated(expected.substr(0, 40));
  CLeTable refused;
  EXPECT_THROW(refused.Serialize4H(truncated), vorn::ArchiveError);
}

TEST(LeTable, DocumentBlockLoadsAfterTheRowsHeld) {
  CLeTable source;
  source.AddRow(Le(5, 1.5));
  source.AddRow(nullptr);
  source.AddRow(Le(6, 2.5));
  vorn::CArchive block;
  source.Serialize(block);
  // A null slot takes 4 bytes and a filled one 4 + 36.
  EXPECT_EQ(block.Bytes().size(), 4u + 4 + 36 + 4 + 4 + 36);

  CLeTable table;
  table.AddRow(Le(1, 0.5));
  vorn::CArchive in(block.Bytes());
  table.Serialize(in);
  ASSERT_EQ(table.GetRowCount(), 4);
  EXPECT_EQ(table.At(0)->m_nNo, 1);
  EXPECT_EQ(table.At(1)->m_nNo, 5);
  EXPECT_EQ(table.At(2), nullptr);
  EXPECT_EQ(table.At(3)->m_nNo, 6);
}

TEST(LeTable, ColumnsAndCells) {
  LayoutScope layout(1);
  CLeTable le;
  CCpTable cp;
  EXPECT_EQ(le.m_strKeyword, "/le");
  EXPECT_EQ(le.m_strTag, "\"LE\"");
  EXPECT_EQ(le.m_aWidths, (std::vector<int>{8, 10, 10}));
  EXPECT_EQ(le.ColumnLayout(0), 28);
  EXPECT_EQ(cp.m_strKeyword, "/cp");
  EXPECT_EQ(cp.m_strTag, "\"CP\"");
  EXPECT_EQ(cp.m_aWidths, (std::vector<int>{8, 8, 10, 10}));
  EXPECT_EQ(cp.ColumnLayout(1), 36);
  EXPECT_EQ(cp.GetPrintColumnCount(), 4);

  EXPECT_EQ(le.SetCell(2, 1, "3.5"), 1);
  ASSERT_NE(le.At(2), nullptr);
  EXPECT_EQ(le.SetCell(2, 1, "0"), 1);
  EXPECT_EQ(le.At(2), nullptr);  // No. and a are 0 again: the row goes

  // A row made by a cell edit starts with D at 1.0, the value Undo must bring back.
  le.SetCell(0, 0, "4");
  le.SaveUndo(0, 1, 1);
  le.SetCell(0, 2, "3");
  CellPos cell;
  le.Undo(cell);
  EXPECT_EQ(le.At(0)->m_dD, 1.0);
}

TEST(LeTable, UndoKeepsTheRowsInteger) {
  CLeTable table;
  CMxLe* row = Le(3, 2.5);
  row->m_nExtra = 9;
  table.AddRow(row);
  table.SaveUndo(0, 1, 1);
  table.SetCell(0, 0, "4");
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.At(0)->m_nNo, 3);
  EXPECT_EQ(table.At(0)->m_nExtra, 9);
}
