/*
 * Checks node records and their table: fixed-width cards in two layouts, comma-separated exchange
 * lines, the binary block, lookups, printing, cell edits and the merge import. A record may stand
 * for a whole series of nodes, so many expected values follow from start plus k times increment.
 * The card layout is a global setting held by LayoutScope, which must be alive while cards are
 * written or read. The merge tests match first and rebuild afterwards, passing their result
 * through the global node map.
 */
#include <gtest/gtest.h>

#include "tables/NodesTable.h"
#include "support/CardTestSupport.h"

namespace {

CMxNode* Node(int no, int end, int inc, double x, double y = 0, double z = 0, double dx = 0) {
  auto* n = new CMxNode();
  n->m_nNo = no;
  n->m_nEnd = end;
  n->m_nInc = inc;
  n->m_dX = x;
  n->m_dY = y;
  n->m_dZ = z;
  n->m_dDX = dx;
  return n;
}

// Builds the string byte by byte, because one made from a character literal would end at the first
// zero byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

}  // namespace

TEST(NodeRecord, CardsInBothLayouts) {
  CMxNode node;
  node.m_nNo = 1, node.m_nEnd = 9, node.m_nInc = 2, node.m_dX = 0.5, node.m_dDX = 1.0;
  {
    LayoutScope layout(0);
    std::string out;
    EXPECT_EQ(node.WriteCard(out), 1);
    EXPECT_EQ(out, "    1    9    2  0.500000         0         0  1.000000         0         0\n");
    // Three number fields of 5 and six value fields of 10 make 75 characters, plus the line end.
    EXPECT_EQ(out.size(), 76u);
  }
  {
    LayoutScope layout(1);
    std::string out;
    node.WriteCard(out);
    EXPECT_EQ(out,
              "         1         9         2  0.50000000000              0              0  1.000000"
              "         0         0\n");
    // Here the numbers take 10 each, the coordinates 15 and the increments 10: 30 + 45 + 30 = 105,
    // plus the line end. Reading back happens in the same scope, since the field widths must
    // agree.
    EXPECT_EQ(out.size(), 106u);
    vorn::CTextArchive ar = vorn::CTextArchive::ForReading(out);
    CMxNode back;
    std::string line;
    ASSERT_EQ(back.ReadCard(ar, line), 1);
    EXPECT_EQ(back.m_nNo, 1);
    EXPECT_EQ(back.m_nEnd, 9);
    EXPECT_EQ(back.m_nInc, 2);
    EXPECT_DOUBLE_EQ(back.m_dX, 0.5);
    EXPECT_DOUBLE_EQ(back.m_dDX, 1.0);
  }
  CMxNode comment;
  comment.SetComment("橋脚 P1");
  std::string out;
  comment.WriteCard(out);
  // The comment is written in Shift_JIS, two bytes for each of the two kanji, while ASCII stays as
  // it is.
  EXPECT_EQ(out, "$\x8B\xB4\x8B\x72 P1\n");
}

TEST(NodeRecord, ExchangeLines) {
  CMxNode node;
  node.m_nNo = 1, node.m_nEnd = 9, node.m_nInc = 2, node.m_dX = 0.5, node.m_dDX = 1.0;
  std::string out;
  // The result is 1 for the record, not the number of lines: the row 1 to 9 by 2 writes five, with
  // x growing by 1.0 from 0.5.
  EXPECT_EQ(node.WriteExchange(out), 1);
  EXPECT_EQ(out,
            "         1,  5.000000e-001,  0.000000e+000,  0.000000e+000\n"
            "         3,  1.500000e+000,  0.000000e+000,  0.000000e+000\n"
            "         5,  2.500000e+000,  0.000000e+000,  0.000000e+000\n"
            "         7,  3.500000e+000,  0.000000e+000,  0.000000e+000\n"
            "         9,  4.500000e+000,  0.000000e+000,  0.000000e+000\n");

  CMxNode against;
  against.m_nNo = 10, against.m_nEnd = 1, against.m_nInc = 1;
  std::string none;
  // A rising increment from 10 down to 1 gives 0. With -1 the result is 1 although nothing is
  // written, so a result of 1 does not promise any text.
  EXPECT_EQ(against.WriteExchange(none), 0);
  against.m_nInc = -1;
  EXPECT_EQ(against.WriteExchange(none), 1);
  EXPECT_EQ(none, "");
  CMxNode commented;
  commented.SetComment("old pier");
  EXPECT_EQ(commented.WriteExchange(none), 0);
  // A downward row that starts at its End is the one node, not an endless walk.
  CMxNode single;
  single.m_nNo = 4, single.m_nEnd = 4, single.m_nInc = -2;
  EXPECT_EQ(single.WriteExchange(none), 1);
  EXPECT_EQ(none, "         4,  0.000000e+000,  0.000000e+000,  0.000000e+000\n");

  // Four reads from one text: a full line, a line without commas, a blank line that counts as read
  // but leaves the record empty, and a tag line. The tag gives 0 and stays in line, so the caller
  // can go on from it.
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading("  12,1.5e+003,2.5e+00,-3\n7\n\n\"BEAM\"\n");
  std::string line;
  CMxNode a, b, c, d;
  ASSERT_EQ(a.ReadExchange(ar, line), 1);
  EXPECT_EQ(a.m_nNo, 12);
  EXPECT_DOUBLE_EQ(a.m_dX, 1500);
  EXPECT_DOUBLE_EQ(a.m_dY, 2.5);
  EXPECT_DOUBLE_EQ(a.m_dZ, -3);
  ASSERT_EQ(b.ReadExchange(ar, line), 1);  // no commas: every value from the one text
  EXPECT_EQ(b.m_nNo, 7);
  EXPECT_DOUBLE_EQ(b.m_dZ, 7);
  ASSERT_EQ(c.ReadExchange(ar, line), 1);
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_EQ(d.ReadExchange(ar, line), 0);
  EXPECT_EQ(line, "\"BEAM\"");
}

TEST(NodeRecord, CellsCoverageAndDrawing) {
  LayoutScope layout(0);
  CMxNode node;
  // Without a node number a zero coordinate shows as blank. Once the record has a number, the zero
  // is a real value and is shown.
  EXPECT_EQ(node.GetFieldValue(1), "");
  node.m_nNo = 3;
  EXPECT_EQ(node.GetFieldValue(1), "  0.000000");
  node.m_nNo = 1, node.m_nEnd = 9, node.m_nInc = 2, node.m_dX = 0.5, node.m_dDX = 1.0;
  // The second argument picks the item: item 2 is node 1 + 2 * 2 = 5, at x = 0.5 + 2 * 1.0 = 2.5.
  EXPECT_EQ(node.GetFieldText(0, 2), "5");
  EXPECT_EQ(node.GetFieldText(1, 2), "    2.5000");
  EXPECT_EQ(node.Covers(5), 1);
  EXPECT_EQ(node.Covers(4), 0);
  node.m_nEnd = 0;
  EXPECT_EQ(node.Covers(5), 0);

  CMxNode range;
  range.m_nNo = 1, range.m_nEnd = 3, range.m_nInc = 1, range.m_dX = 1, range.m_dDX = 2;
  range.Project(1, 0, 1, 0, 0, 0, 3);  // plan view: x = X
  double minX, minY, maxX, maxY;
  // The extent covers the whole series: nodes at x = 1, 3 and 5.
  range.GetDrawExtent(minX, minY, maxX, maxY);
  EXPECT_DOUBLE_EQ(minX, 1);
  EXPECT_DOUBLE_EQ(maxX, 5);
  double x = -1, y = -1, z = -1;
  range.GetCoordinates(3, x, y, z);
  EXPECT_DOUBLE_EQ(x, 5);
  range.GetCoordinates(4, x, y, z);
  EXPECT_DOUBLE_EQ(x, 5);  // unchanged
}

TEST(NodesTable, BlockWithAnEmptySlotAsBytes) {
  CNodesTable table;
  table.AddRow(Node(1, 0, 0, 2.0));
  table.AddRow(nullptr);
  CMxNode* named = Node(0, 0, 0, 0);
  named->SetComment("x");
  table.AddRow(named);
  vorn::CArchive ar;
  table.Serialize(ar);
  const std::string i0 = Bytes({0, 0, 0, 0}), i1 = Bytes({1, 0, 0, 0}), f0(8, '\0');
  const std::string two = Bytes({0, 0, 0, 0, 0, 0, 0, 0x40});  // 2.0
  // The block starts with the row count, then each row has a flag. An empty slot is the flag 0
  // alone, so it survives the round trip as an empty slot.
  std::string expected = Bytes({3, 0, 0, 0}) +
                         // row 0: flag, base (stored integer, no comment), No, X, Y, Z, End, Inc, dX, dY, dZ
                         i1 + i0 + i0 + i1 + two + f0 + f0 + i0 + i0 + f0 + f0 + f0 +
                         // row 1: empty
                         i0 +
                         // row 2: flag, base with the comment "x", then zeros
                         i1 + i0 + i1 + Bytes({1, 'x'}) + i0 + f0 + f0 + f0 + i0 + i0 + f0 + f0 + f0;
  EXPECT_EQ(ar.Bytes(), expected);

  CNodesTable back;
  vorn::CArchive in(ar.Bytes());
  back.Serialize(in);
  ASSERT_EQ(back.GetRowCount(), 3);
  EXPECT_EQ(back.GetRow(1), nullptr);
  EXPECT_DOUBLE_EQ(back.At(0)->m_dX, 2.0);
  EXPECT_EQ(back.At(2)->GetComment(), "x");
}

TEST(NodesTable, DamagedBlocksFailWithoutGrowingWithoutBound) {
  CNodesTable table;
  // A row count of 2147483647 with no rows behind it must end in an exception, not in an attempt
  // to make room for them all.
  vorn::CArchive huge(Bytes({0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_THROW(table.Serialize(huge), std::runtime_error);
  // Promises two rows, but the data stops two bytes into the first one after its flag.
  vorn::CArchive cut(Bytes({2, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_THROW(table.Serialize(cut), vorn::ArchiveError);
}

TEST(NodesTable, SectionTextAndLookups) {
  LayoutScope layout(0);
  CNodesTable table;
  vorn::CTextArchive in = vorn::CTextArchive::ForReading(
      "$ piers\n"
      "    1    9    2       0.0\n"
      "\n"
      "    5                 1.0\n"
      "/elements\n");
  std::string line;
  EXPECT_EQ(table.ReadText(in, line), 1);
  EXPECT_EQ(line, "/elements");
  ASSERT_EQ(table.GetRowCount(), 3);  // the blank line adds no row
  // Puts an empty record ahead of node 5, which moves to row 3. The lookups below must pass over
  // it and not stop there.
  table.InsertRows(2, 1);
  table.SetRow(2, new CMxNode());
  EXPECT_TRUE(table.At(2)->IsEmpty());

  EXPECT_EQ(table.FindNode(7), table.At(1));
  EXPECT_EQ(table.FindNode(8), nullptr);
  EXPECT_EQ(table.FindNode(0), nullptr);
  EXPECT_EQ(table.FindNode(5), table.At(1));  // the first row that holds it
  EXPECT_EQ(table.CountNumber(5), 2);          // rows beyond the empty row count too
  // Changed after lookups have been made, so an answer remembered from before the edit would show
  // up here.
  table.SetCell(3, 0, "6");
  EXPECT_EQ(table.FindNode(5), table.At(1));
  EXPECT_EQ(table.CountNumber(5), 1);
  EXPECT_EQ(table.FindNode(6), table.At(3));

  EXPECT_EQ(table.ColumnLayout(1), 5 + 10 * 3 + 5 + 5 + 30);
  EXPECT_EQ(table.GetPrintColumnCount(), 9);
  EXPECT_EQ(table.ColumnLayout(0), 35);
  EXPECT_EQ(table.GetPrintColumnCount(), 4);
  // Item mode prints each generated row from its last item down.
  int item = -1;
  EXPECT_EQ(table.GetPrintLine(1, item), table.At(1));
  EXPECT_EQ(item, 4);
  EXPECT_EQ(table.GetPrintLine(5, item), table.At(1));
  EXPECT_EQ(item, 0);
  EXPECT_EQ(table.GetCount(), 1 + 5 + 1 + 1);

  vorn::CTextArchive out;
  EXPECT_EQ(table.WriteText(out), 3);  // the empty row is written as nothing
  // The 17 characters are the keyword line (7), the comment line (8) and the first two blanks of
  // the next card.
  EXPECT_EQ(out.Text().substr(0, 17), "/nodes\n$ piers\n  ");
}

TEST(NodesTable, KeywordTagAndBlockEdges) {
  CNodesTable table;
  EXPECT_EQ(table.MatchKeyword("   /node x"), 1);
  EXPECT_EQ(table.MatchKeyword("/nod"), 0);
  EXPECT_EQ(table.MatchTag("\"NODE\" rest"), 1);
  EXPECT_EQ(table.MatchTag(""), 0);

  table.AddRow(Node(1, 0, 0, 0));
  table.AddRow(Node(2, 0, 0, 0));
  table.AddRow(nullptr);
  table.AddRow(Node(4, 0, 0, 0));
  // The edge is the next row where filled changes to empty or back, going down with 0 and up with
  // 1. With no change left it is the row count downwards and -1 upwards.
  EXPECT_EQ(table.FindBlockEdge(0, 0), 2);
  EXPECT_EQ(table.FindBlockEdge(2, 0), 3);
  EXPECT_EQ(table.FindBlockEdge(3, 0), 4);
  EXPECT_EQ(table.FindBlockEdge(3, 1), 2);
  EXPECT_EQ(table.FindBlockEdge(0, 1), -1);

  // A cell that leaves the row empty removes its record but keeps the row.
  EXPECT_EQ(table.SetCell(3, 0, "0"), 1);
  EXPECT_EQ(table.GetRow(3), nullptr);
  EXPECT_EQ(table.GetRowCount(), 4);
  // Writing past the end grows the table up to that row. Row index 65536 is refused and gives 0.
  EXPECT_EQ(table.SetCell(10, 0, "11"), 1);
  EXPECT_EQ(table.GetRowCount(), 11);
  EXPECT_EQ(table.SetCell(65536, 0, "11"), 0);
}

TEST(NodesTable, MergeImportMatchesAndRebuilds) {
  CNodesTable table;
  table.AddRow(Node(1, 0, 0, 0.0));
  table.AddRow(Node(2, 0, 0, 10.0));
  const int first = table.GetRowCount();
  CMxNode* comment = Node(0, 0, 0, 0);
  comment->SetComment("imported");
  table.AddRow(comment);
  table.AddRow(Node(101, 103, 1, 5.0, 0, 0, 5.0));  // 101 at 5, 102 at 10 (on node 2), 103 at 15

  EXPECT_EQ(table.ImportMatch(first, 0.001), 1);
  EXPECT_TRUE(g_NodeImportMap.IsMerged(102));
  EXPECT_EQ(g_NodeImportMap.MergedNumber(102), 2);
  EXPECT_EQ(g_NodeImportMap.MergedNumber(101), 101);

  EXPECT_EQ(table.ImportRebuild(first), 1);
  // Two existing rows, the comment, and nodes 101 and 103. Dropping 102 splits the row into two
  // single nodes, and 103 gets its own x: 5 + 2 * 5 = 15.
  ASSERT_EQ(table.GetRowCount(), 5);
  EXPECT_EQ(table.At(2)->GetComment(), "imported");
  EXPECT_EQ(table.At(3)->m_nNo, 101);
  EXPECT_EQ(table.At(3)->m_nInc, 0);
  EXPECT_EQ(table.At(4)->m_nNo, 103);
  EXPECT_DOUBLE_EQ(table.At(4)->m_dX, 15.0);
  // The rebuild empties the map, so tables that refer to nodes must be renumbered before it.
  EXPECT_TRUE(g_NodeImportMap.IsEmpty());
}

TEST(NodesTable, MergeImportLastExistingNodeWithinToleranceWins) {
  CNodesTable table;
  table.AddRow(Node(1, 0, 0, 0.0));
  table.AddRow(Node(2, 0, 0, 0.4));
  table.AddRow(Node(3, 0, 0, 9.0));
  table.AddRow(Node(50, 0, 0, 0.2));
  // Node 50 is 0.2 away from both node 1 and node 2. The later one is taken, and its only imported
  // row then disappears.
  EXPECT_EQ(table.ImportMatch(3, 0.5), 1);
  EXPECT_EQ(g_NodeImportMap.MergedNumber(50), 2);
  table.ImportRebuild(3);
  EXPECT_EQ(table.GetRowCount(), 3);

  // A run kept whole folds back into one generated row with the source increments.
  CNodesTable run;
  run.AddRow(Node(1, 0, 0, 100.0));
  run.AddRow(Node(10, 14, 2, 0.0, 0, 0, 1.0));
  EXPECT_EQ(run.ImportMatch(1, 0.01), 0);
  EXPECT_EQ(run.ImportRebuild(1), 0);
  ASSERT_EQ(run.GetRowCount(), 2);
  EXPECT_EQ(run.At(1)->m_nEnd, 14);
  EXPECT_EQ(run.At(1)->m_nInc, 2);
  EXPECT_DOUBLE_EQ(run.At(1)->m_dDX, 1.0);
}

TEST(NodesTable, ImportTransformMovesAndRotates) {
  CNodesTable table;
  table.AddRow(Node(1, 0, 0, 1.0));
  table.AddRow(Node(2, 4, 1, 1.0, 0, 0, 1.0));
  const double quarterTurn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  const double a[3] = {1, 0, 0}, b[3] = {0, 0, 0};
  table.ImportTransform(quarterTurn, a, b, 1);
  EXPECT_DOUBLE_EQ(table.At(0)->m_dX, 1.0);  // before the first row: untouched
  EXPECT_DOUBLE_EQ(table.At(1)->m_dX, 0.0);
  // Node 2 at (1, 0, 0) is first moved by a to (2, 0, 0) and then turned to (0, 2, 0). Turning
  // first would give (1, 1, 0).
  EXPECT_DOUBLE_EQ(table.At(1)->m_dY, 2.0);
  // Increments are directions, so they are turned but not moved: (1, 0, 0) becomes (0, 1, 0).
  EXPECT_DOUBLE_EQ(table.At(1)->m_dDY, 1.0);
}
