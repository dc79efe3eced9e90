/*
 * Exercises the inspection tables as lists of row slots: column layout, keyword matching, cell
 * entry, the text section, the binary block and undo. A slot without data holds null but still
 * counts as a row, so indexes stay put when a row is emptied. In text, one line variable passes
 * from table to table: ReadText leaves in it the keyword line that ended its section, and the next
 * table's MatchKeyword takes it from there. For history, SaveUndo has to run before the edit,
 * because it keeps the rows as they are at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "auxdata/DkTables.h"
#include "support/CardTestSupport.h"

using namespace std::literals;

namespace {

std::vector<int> Widths(const CDataTable& table) {
  std::vector<int> widths;
  for (int i = 0; i < table.GetColumnCount(); ++i) widths.push_back(table.GetColumnWidth(i));
  return widths;
}

// Joins the titles with a semicolon after each one, the last included, so a two-column table gives
// "No.;Name;".
std::string Titles(const CDataTable& table) {
  std::string titles;
  for (int i = 0; i < table.GetColumnCount(); ++i) titles += table.GetColumnTitle(i) + ";";
  return titles;
}

}  // namespace

TEST(DkTables, FamilyIdentityAndColumns) {
  LayoutScope shortLayout(0);
  CDktTable t;
  CDkuTable u;
  CDknTable n;
  CDkaTable a;
  CDkrTable r;
  CDkkTable k;
  CDkmTable m;
  CDksTable s;
  {
    // The widths are taken when the table is built.
    LayoutScope longLayout(1);
    // Table a was built under layout 0 and keeps its number columns at 5 although layout 1 is now
    // in force; longA, built inside this scope, gets 8.
    EXPECT_EQ(Widths(a), (std::vector<int>{5, 5, 14, 5, 14}));
    CDkaTable longA;
    EXPECT_EQ(Widths(longA), (std::vector<int>{8, 8, 14, 8, 14}));
  }
  EXPECT_EQ(t.m_strKeyword, "/tenken-t");
  EXPECT_EQ(Titles(t), "No.;Name;");
  EXPECT_EQ(Widths(t), (std::vector<int>{5, 60}));
  EXPECT_EQ(Titles(u), "No.;Name;Mesh;");
  EXPECT_EQ(Widths(n), (std::vector<int>{5, 60, 8, 14, 14}));
  EXPECT_EQ(Titles(a), "No.;Node1;AM1;Node2;AM2;");
  EXPECT_EQ(Widths(r), (std::vector<int>{5, 5, 3, 14}));
  EXPECT_EQ(Widths(k), (std::vector<int>{5, 5, 10}));
  EXPECT_EQ(Titles(m), "No.;Area;Elem;Elem;Elem;Elem;Elem;Elem;");
  EXPECT_EQ(Titles(s), "No.;Elem;Dir;TU;");
  EXPECT_TRUE(t.m_strTag.empty());

  // Ids, keywords, names and first versions for the data manager, in export order.
  const int ids[] = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2012, 2010, 2011};
  // Letter i, id i and DkKind value i describe the same table, so the three orders must change
  // together. The ids do not simply ascend: s has 2012 but stands before k with 2010 and m with
  // 2011.
  const char* keys = "thunadcprskm";
  for (int i = 0; i < kDkKindCount; ++i) {
    const DkKindInfo& info = DkInfo(static_cast<DkKind>(i));
    EXPECT_EQ(info.tableId, ids[i]);
    EXPECT_EQ(info.keyword, "/tenken-"s + keys[i]);
    EXPECT_EQ(info.firstVersion, keys[i] == 's' || keys[i] == 'm' ? 227 : 224);
  }
  EXPECT_STREQ(CDkmTable::Info().displayName, "領域の定義");
}

TEST(DkTables, KeywordsAreMatchedWhole) {
  CDktTable t;
  CDkhTable h;
  EXPECT_EQ(t.MatchKeyword("/tenken-t"), 1);
  EXPECT_EQ(t.MatchKeyword("/tenken-h"), 0);
  EXPECT_EQ(h.MatchKeyword("  /tenken-h  "), 1);
  EXPECT_EQ(h.MatchKeyword("/tenk"), 0);
}

TEST(DkTables, SetCellGrowsAndKeepsSlots) {
  CDkdTable table;
  // An empty text beyond the last slot: the row is made, found empty and dropped; the slot stays.
  EXPECT_EQ(table.SetCell(4, 1, ""), 1);
  EXPECT_EQ(table.GetRowCount(), 5);
  EXPECT_EQ(table.GetRow(4), nullptr);
  // Column 9 does not exist, so the call returns 0, yet the table has already grown from 5 to 7
  // slots to reach row 6.
  EXPECT_EQ(table.SetCell(6, 9, ""), 0);
  EXPECT_EQ(table.GetRowCount(), 7);

  EXPECT_EQ(table.SetCell(2, 2, "0.85"), 1);
  ASSERT_NE(table.At(2), nullptr);
  EXPECT_EQ(table.At(2)->GetFieldValue(2), "  0.8500");
  // Clearing the only filled cell empties the slot but keeps it.
  EXPECT_EQ(table.SetCell(2, 2, ""), 1);
  EXPECT_EQ(table.GetRow(2), nullptr);
  EXPECT_EQ(table.GetRowCount(), 7);
  EXPECT_EQ(table.GetCount(), 7);

  // Three of the seven slots go; the result is the number of slots left.
  EXPECT_EQ(table.DeleteRows(1, 3, 1), 4);
}

TEST(DkTables, SectionReadAndWritten) {
  CDkdTable d;
  CDkhTable h;
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(
      "/tenken-d\r\n"
      "         3       120  0.850000\r\n"
      "\r\n"
      "$pier 4\r\n"
      "/tenken-h\r\n"
      "         1Viaduct\r\n");
  std::string line;
  ASSERT_TRUE(in.ReadLine(line));
  ASSERT_EQ(d.MatchKeyword(line), 1);
  // The result 1 means another keyword line ended the section. The read of table h below reaches
  // the end of the text and returns 0.
  EXPECT_EQ(d.ReadText(in, line), 1);
  EXPECT_EQ(line, "/tenken-h");
  // The blank line adds no row.
  ASSERT_EQ(d.GetRowCount(), 2);
  EXPECT_EQ(d.At(1)->GetComment(), "pier 4");
  ASSERT_EQ(h.MatchKeyword(line), 1);
  EXPECT_EQ(h.ReadText(in, line), 0);
  EXPECT_EQ(h.At(0)->GetText(), "Viaduct");

  vorn::CTextArchive out;
  // The result counts the rows written, comment row included. The keyword line ends in a bare line
  // feed, the rows in carriage return and line feed.
  EXPECT_EQ(d.WriteText(out), 2);
  EXPECT_EQ(out.Text(),
            "/tenken-d\n"
            "         3       120  0.850000\r\n"
            "$pier 4\r\n");

  // An archive made without text is for writing, so ReadText returns 0.
  vorn::CTextArchive storing;
  EXPECT_EQ(d.ReadText(storing, line), 0);
}

TEST(DkTables, DocumentBlock) {
  // Slot count 3, flags 1, 0, 1; each row its data fields only.
  const std::string_view block =
      "\x03\x00\x00\x00"
      "\x01\x00\x00\x00\x03\x00\x00\x00\x78\x00\x00\x00\x00\x00\x00\x00\x00\x00\xE0\x3F"
      "\x00\x00\x00\x00"
      "\x01\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"sv;
  CDkdTable table;
  vorn::CArchive in{std::string(block)};
  table.Serialize(in);
  EXPECT_TRUE(in.AtEnd());
  ASSERT_EQ(table.GetRowCount(), 3);
  // The bytes 78 00 00 00 are a little-endian 0x78, which is 120.
  EXPECT_EQ(table.At(0)->GetFieldValue(1), "120");
  EXPECT_EQ(table.GetRow(1), nullptr);
  EXPECT_EQ(table.At(2)->GetNumber(), 4);

  vorn::CArchive out;
  table.Serialize(out);
  // Storing gives back the same bytes, including the lone zero flag of the null slot.
  EXPECT_EQ(out.Bytes(), block);

  // A comment row is stored as a present row of zeros.
  CDktTable t;
  // Column -1 is the comment. Its text is not in the block: after the count and the flag come a
  // zero number and a zero text length.
  t.SetCell(0, -1, "note");
  vorn::CArchive comment;
  t.Serialize(comment);
  EXPECT_EQ(comment.Bytes(), "\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00"sv);
}

TEST(DkTables, EditsJoinTheHistory) {
  CDkrTable table;
  table.SetCell(0, 0, "10");
  table.SetCell(0, 2, "y");
  CellPos cell;

  table.SaveUndo(0, 1, CUndoStep::modified);
  table.SetCell(0, 2, "z");
  EXPECT_EQ(table.Undo(cell), 1);
  EXPECT_EQ(table.At(0)->GetText(), "y");
  EXPECT_EQ(table.Redo(cell), 1);
  EXPECT_EQ(table.At(0)->GetText(), "z");

  table.SaveUndo(0, 1, CUndoStep::deleted);
  // The last argument 0 removes the row without destroying it, so the undo step saved just before
  // can put it back.
  table.DeleteRows(0, 1, 0);
  EXPECT_EQ(table.GetRowCount(), 0);
  EXPECT_EQ(table.Undo(cell), 1);
  ASSERT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.At(0)->GetNumber(), 10);

  // Clear drops the history together with the rows, so neither Undo nor Redo finds a step.
  table.Clear();
  EXPECT_EQ(table.GetRowCount(), 0);
  EXPECT_EQ(table.Undo(cell), 0);
  EXPECT_EQ(table.Redo(cell), 0);
}
