/*
 * Covers the section table from card reading, history and lookup to the printed report and the
 * sketch. Sections are assembled from blocks and rebars by two helpers; the report functions are
 * then asked for the layout and text of a cell by row and cell number, while the sketch is drawn
 * on a canvas that records its calls as strings. The expected strings therefore fix the order of
 * drawing as well as the rounding of coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "history/UndoStep.h"
#include "tables/SectionTable.h"
#include "platform/RecordingCanvas.h"
#include "records/MxMaterial.h"
#include "support/CardTestSupport.h"

namespace {

// NW is fixed at 2, which is why the plate sketch below has one dividing line across its width.
CMxSecBlock Block(int nt, int material, double yi, double zi, double yj, double zj, double t) {
  CMxSecBlock b;
  b.m_nNT = nt, b.m_nNW = 2, b.m_nMaterial = material;
  b.m_dYi = yi, b.m_dZi = zi, b.m_dYj = yj, b.m_dZj = zj, b.m_dThick = t;
  return b;
}

CMxSecRebar Bars(int count, double y1, double y2, double area) {
  CMxSecRebar r;
  r.m_nCount = count, r.m_nNW = 1;
  r.m_dY1 = y1, r.m_dY2 = y2, r.m_dArea = area;
  return r;
}

}  // namespace

TEST(SectionTable, Identity) {
  CSectionsTable table;
  EXPECT_EQ(table.m_strKeyword, "/sections");
  EXPECT_EQ(table.m_strTag, "");
  EXPECT_EQ(table.ColumnLayout(1), 0);
  // A section takes no cell text: a new row is empty at once and goes again.
  EXPECT_EQ(table.SetCell(4, 0, "12"), 1);
  EXPECT_EQ(table.At(4), nullptr);
}

TEST(SectionTable, ReaderMeetsTheKeywordThatCutASectionShort) {
  LayoutScope layout(0);
  auto ar = vorn::CTextArchive::ForReading(
      "    1    0    2    0\n"
      "    1    2 -1.000000         0  1.000000         0  0.100000    0    0\n"
      "/materials\n"
      "    1    0         0         0         0\n");
  // The header's 2 calls for more than the single block line that follows. The reader must stop at
  // the keyword, keep the section with its one block and hand the keyword back, or the next
  // table's data would be read as section parts.
  std::string line;
  CSectionTable table;
  EXPECT_EQ(table.ReadText(ar, line), 1);
  EXPECT_EQ(line, "/materials");
  ASSERT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.At(0)->GetBlockCount(), 1);
}

TEST(SectionTable, HistoryRestoresASectionWithItsParts) {
  CSectionTable table;
  auto* s = new CMxSection;
  s->m_nNo = 1;
  s->AddBlock(Block(1, 0, -1, 0, 1, 0, 0.1));
  // Makes room for the one integer parameter that the next line writes.
  s->ReserveParams(1, 0);
  s->m_aIntParams[0] = 3;
  table.AddRow(s);
  table.SaveUndo(0, 1, CUndoStep::modified);
  s->ClearParts();
  s->m_aIntParams[0] = 0;
  // From here the row is fetched through the table again: undo may put a copy in the slot, so the
  // old pointer must not be relied on.
  CellPos cell;
  ASSERT_EQ(table.Undo(cell), 1);
  ASSERT_EQ(table.At(0)->GetBlockCount(), 1);
  EXPECT_EQ(table.At(0)->GetBlock(0)->m_dThick, 0.1);
  EXPECT_EQ(table.At(0)->m_aIntParams[0], 3);
  ASSERT_EQ(table.Redo(cell), 1);
  EXPECT_EQ(table.At(0)->GetBlockCount(), 0);
}

TEST(SectionTable, LookupsAndRowNumbers) {
  CSectionTable table;
  auto* first = new CMxSection;
  first->m_nNo = 10;
  auto* third = new CMxSection;
  third->m_nNo = 30;
  table.SetRow(0, first);
  table.SetRow(2, third);
  // Row numbers count from 1 and include empty slots, so index 2 gives 3. A section not in the
  // table gives 0.
  EXPECT_EQ(table.GetRowNumber(third), 3);
  EXPECT_EQ(table.GetRowNumber(first), 1);
  CMxSection outside;
  EXPECT_EQ(table.GetRowNumber(&outside), 0);
  EXPECT_EQ(table.FindByNumber(30), third);
  EXPECT_EQ(table.FindByNumber(20), nullptr);
  // Deleting the first row closes the gap: the third section moves from index 2 to 1, and its row
  // number from 3 to 2.
  table.DeleteRows(0, 1, 1);
  EXPECT_EQ(table.GetRowNumber(third), 2);
}

TEST(SectionTable, PrintLayout) {
  // Row 0 is the section's heading block with 37 cells. Row 1 has 18 because it carries nine
  // column titles followed by the nine values of the first part; later rows have just the nine
  // values.
  EXPECT_EQ(CSectionTable::GetPrintLayout(CSectionTable::printCellCount, 0, 0), 37);
  EXPECT_EQ(CSectionTable::GetPrintLayout(CSectionTable::printCellCount, 1, 0), 18);
  EXPECT_EQ(CSectionTable::GetPrintLayout(CSectionTable::printCellCount, 5, 0), 9);
  struct Case {
    int row, cell, line, right, align;
  };
  const Case cases[] = {
      {0, 0, 1, 8, 6},     {0, 1, 1, 8, 2},    {0, 3, 1, 0, 0},     {0, 7, 2, 0, 0},    {0, 8, 3, -50, 6},
      {0, 9, 3, 0, 6},     {0, 10, 4, -14, 6}, {0, 13, 5, -14, 2},  {0, 15, 6, -14, 2}, {0, 16, 7, -14, 6},
      {0, 17, 7, -7, 6},   {0, 19, 8, -14, 6}, {0, 36, 13, -7, 6},  {1, 0, 1, -5, 6},   {1, 3, 1, -14, 6},
      {1, 8, 1, 0, 2},     {1, 9, 2, -5, 2},   {1, 17, 2, 0, 2},    {2, 0, 1, -5, 2},   {2, 5, 1, -14, 2},
      {3, 8, 1, 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSectionTable::GetPrintLayout(CSectionTable::printCellLine, c.row, c.cell), c.line) << c.row << "," << c.cell;
    EXPECT_EQ(CSectionTable::GetPrintLayout(CSectionTable::printCellRight, c.row, c.cell), c.right) << c.row << "," << c.cell;
    EXPECT_EQ(CSectionTable::GetPrintLayout(CSectionTable::printCellAlign, c.row, c.cell), c.align) << c.row << "," << c.cell;
  }
  // A cell number past the row's 37 cells gives 0.
  EXPECT_EQ(CSectionTable::GetPrintLayout(CSectionTable::printCellRight, 0, 40), 0);
}

TEST(SectionTable, PrintTexts) {
  CMxSection s;
  s.m_nNo = 7, s.m_nMaterial = 2, s.m_dVz = 1, s.m_nTorsion = 1, s.m_dDampingRatio = 0.02;
  s.SetComment("P1");
  // Bits 0 and 9 show up in cells 20 and 30 of row 0. Cells 19 to 36 are six groups of a label and
  // two states, so the clear bits beside them print the restrained text in cells 21 and 29.
  s.m_nRelease = (1 << 0) | (1 << 9);
  s.AddBlock(Block(1, 0, -1, 0, 1, 0, 0.1));
  // This block names material 4 and prints it. The blocks and bars that print 2 have no material
  // of their own and take the section's.
  s.AddBlock(Block(2, 4, -1, 1, 1, 1, 0.1));
  s.AddBlock(Block(3, 0, -1, 2, 1, 2, 0.1));
  s.AddRebar(Bars(5, -0.5, 0.5, 0.01));
  s.AddRebar(Bars(6, -0.5, 0.5, 0.01));
  // One heading row, three blocks and two bar rows make 6. Numbering runs on from blocks to bars,
  // so the first bar row is number 4, and row 6 is past the end and prints blank.
  ASSERT_EQ(s.GetPrintRows(), 6);

  struct Case {
    int row, cell;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "断面番号"}, {0, 1, "7"}, {0, 3, "P1"}, {0, 5, "形状断面"}, {0, 7, ""},
      {0, 9, "(     0.000,     0.000,     1.000)"}, {0, 11, "薄肉閉断面"}, {0, 13, "     0.020"},
      {0, 15, "     0.000"}, {0, 19, "xﾛｰﾗ"}, {0, 20, "ﾛｰﾗ"}, {0, 21, "拘束"}, {0, 28, "xﾋﾟﾝ"}, {0, 29, "拘束"},
      {0, 30, "ﾋﾟﾝ"}, {0, 36, "拘束"},
      {1, 0, "No"}, {1, 8, "材質"}, {1, 9, "1"}, {1, 10, "1"}, {1, 11, "2"}, {1, 12, "   -1.0000"},
      {1, 16, "    0.1000"}, {1, 17, "2"},
      {2, 0, "2"}, {2, 1, "2"}, {2, 4, "    1.0000"}, {2, 8, "4"},
      {3, 0, "3"}, {3, 8, "2"},
      {4, 0, "4"}, {4, 1, "5"}, {4, 2, "1"}, {4, 7, "    0.0100"}, {4, 8, "2"},
      {5, 0, "5"}, {5, 1, "6"},
      {6, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CSectionTable::GetPrintText(c.row, c.cell, s), c.text) << c.row << "," << c.cell;

  CMxMaterial steel;
  steel.m_nNo = 2;
  steel.SetComment("SD345");
  // The title comes from the linked material, not from the number: with the number 2 alone, cell 7
  // was blank above.
  s.m_pMaterial = &steel;
  EXPECT_EQ(CSectionTable::GetPrintText(0, 7, s), "[ 2]:SD345");

  CMxSection empty;
  // Without any part, row 1 still prints its titles, and its value cells from 9 on are blank.
  EXPECT_EQ(CSectionTable::GetPrintText(1, 3, empty), "yi");
  EXPECT_EQ(CSectionTable::GetPrintText(1, 9, empty), "");
  EXPECT_EQ(CSectionTable::GetPrintText(1, 17, empty), "");
  EXPECT_EQ(CSectionTable::GetPrintText(0, 11, empty), "計算しない");
}

TEST(SectionTable, SketchRect) {
  // The results fit a left edge 28 percent into the width, and top and bottom 3 and 13 line
  // heights from the origin in the direction of the last argument. Here 100 + 280 = 380, 1000 -
  // 120 = 880 and 1000 - 520 = 480; in the next case 27.72 is cut to 27.
  EXPECT_EQ(CSectionTable::GetSketchRect(100, 1000, 40, 1000, 1500, -1), (vorn::Rect{380, 880, 1500, 480}));
  EXPECT_EQ(CSectionTable::GetSketchRect(0, 0, 10, 99, 50, 1), (vorn::Rect{27, 30, 50, 130}));
}

TEST(SectionTable, SketchOfAPlateAndBars) {
  CMxSection s;
  s.AddBlock(Block(2, 0, -1, 0, 1, 0, 1));  // corners (-1, 0.5) (1, 0.5) (1, -0.5) (-1, -0.5)
  s.AddRebar(Bars(2, -0.5, 0.5, 0.0314));   // bar radius 0.09997
  vorn::RecordingCanvas canvas;
  // The extent of 2 by 1 fits 200 by 100 at scale 100, so (y, z) lands at (100 + 100 y, 50 + 100
  // z). The first bar is centred on (50, 50) with radius 9.997: its edges 40.003 and 59.997 come
  // out as 41 and 60.
  CSectionTable::DrawSectionSketch(canvas, s, 0, 0, 200, 100);
  const std::vector<std::string> expected = {
      "pen 0 1 000000",
      "polyline (0,100) (200,100) (200,0) (0,0) (0,100)",
      "move (100,100)", "line (100,0)",  // NW = 2
      "move (0,50)", "line (200,50)",    // NT = 2
      "ellipse (41,41,60,60)",
      "ellipse (141,41,160,60)",
      "pen 0 0 000000",
  };
  EXPECT_EQ(canvas.calls, expected);
  // The canvas gets its earlier pen back, so later drawing isn't affected.
  EXPECT_EQ(canvas.CurrentPen(), vorn::Pen{});
}

TEST(SectionTable, SketchOfAnArcStrip) {
  CMxSection s;
  CMxSecBlock arc;
  // With this coordinate kind, Yi and Yj serve as the inner and outer radius, and Zi and Zj as the
  // start and end angle in degrees.
  arc.m_nCoord = -1, arc.m_nNT = 1, arc.m_nNW = 1;
  arc.m_dYi = 0.1, arc.m_dYj = 2, arc.m_dZi = 0, arc.m_dZj = 180;
  s.AddBlock(arc);
  vorn::RecordingCanvas canvas;
  // Extent y -2 to 2, z 0 to 2: scale 100, (y, z) -> (200 + 100 y, 100 z).
  CSectionTable::DrawSectionSketch(canvas, s, 0, 0, 400, 200);
  // Inner radius 10 device units: h = 2, n = 180 / (pi / 2) = 115 segments.
  ASSERT_EQ(canvas.calls.size(), 9u);
  const std::string& outline = canvas.calls[1];
  // 115 segments need 116 points on each of the two arcs, and one more point closes the outline:
  // 233.
  EXPECT_EQ(std::count(outline.begin(), outline.end(), '('), 2 * 115 + 3);
  EXPECT_EQ(outline.substr(0, 18), "polyline (400,0) (");
  EXPECT_EQ(outline.substr(outline.size() - 8), " (400,0)");
  EXPECT_EQ(canvas.calls[2], "move (210,0)");  // radial line at 0 degrees
  EXPECT_EQ(canvas.calls[3], "line (400,0)");
  EXPECT_EQ(canvas.calls[4], "move (190,0)");  // and at 180 degrees
  EXPECT_EQ(canvas.calls[5], "line (0,0)");
  EXPECT_EQ(canvas.calls[6].substr(0, 18), "polyline (210,0) (");
  EXPECT_EQ(std::count(canvas.calls[7].begin(), canvas.calls[7].end(), '('), 116);
}

// The extent comes from the blocks. Bars alone give none, and a block of zero thickness has no
// height to scale by, so nothing is drawn, not even a pen change.
TEST(SectionTable, NoSketchWithoutAnExtent) {
  CMxSection bars;
  bars.AddRebar(Bars(3, -1, 1, 0.01));
  CMxSection flat;
  flat.AddBlock(Block(1, 0, -1, 0, 1, 0, 0));  // thickness 0: every corner on one line
  for (const CMxSection* s : {&bars, &flat}) {
    vorn::RecordingCanvas canvas;
    CSectionTable::DrawSectionSketch(canvas, *s, 0, 0, 100, 100);
    EXPECT_TRUE(canvas.calls.empty());
  }
}
