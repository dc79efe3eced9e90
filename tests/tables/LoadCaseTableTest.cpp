/*
 * Checks how the analysis card and its list of load cases are written, read back, archived and
 * edited. The card's header gives the number of rows, and the first three rows share the header's
 * line; further rows go seven to a line. ReadCard starts after the keyword line and hands back in
 * its line argument the last line it took, so the tests check that argument to see how far reading
 * went. The list on its own is driven through cell edits, which create and remove rows, and
 * through undo and redo.
 */
#include <gtest/gtest.h>

#include "tables/LoadCaseTable.h"
#include "tables/MxAnalysis.h"
#include "support/CardTestSupport.h"
#include "support/TestBytes.h"

namespace {

// Fills a row through cell edits, so an empty slot gets its row from the first nonzero value.
// AddCase(list, 1, 2, 1, 20) sets the texts "2", "1" and "20" in row 1.
void AddCase(CLoadCaseTable& list, int row, int loadCase, int method, int steps) {
  list.SetCell(row, 0, std::to_string(loadCase));
  list.SetCell(row, 1, std::to_string(method));
  list.SetCell(row, 2, std::to_string(steps));
}

// Fields are cut by width, 5, 5, 10 and 10 columns, not by blanks: the type 1 touches the
// tolerance 1.00000E-3.
const std::string kShortHeader = "   16    11.00000E-3  0.010000";

}  // namespace

TEST(CMxAnalysis, TwoRowsShareTheHeaderLine) {
  LayoutScope shortLayout(0);
  CMxAnalysis analysis;
  analysis.m_nType = 1, analysis.m_dTold = 0.001, analysis.m_dTolp = 0.01;
  AddCase(analysis.m_loadCases, 0, 1, 0, 10);
  AddCase(analysis.m_loadCases, 1, 2, 1, 20);
  // After the 5-column row count, a row takes 10 columns: 5 for the case, 1 for the method and 4
  // for the steps. "    21  20" is therefore case 2, method 1, 20 steps.
  const std::string card = "/analysis\n" + kShortHeader + "    2" + "    10  10" + "    21  20" + "\n";
  EXPECT_EQ(CardOf(analysis), card);

  CMxAnalysis read;
  // Ten characters are dropped, "/analysis" and its line end, because ReadCard expects the keyword
  // line to be consumed already.
  auto in = Reader(card.substr(10) + "/dynamic\n");
  std::string line;
  EXPECT_EQ(read.ReadCard(in, line), 1);
  EXPECT_EQ(read.m_nMaxIter, 16);
  EXPECT_EQ(read.m_nType, 1);
  EXPECT_EQ(read.m_dTold, 0.001);
  EXPECT_EQ(read.m_dTolp, 0.01);
  ASSERT_EQ(read.m_loadCases.GetRowCount(), 2);
  EXPECT_EQ(read.m_loadCases.At(1)->m_nCase, 2);
  EXPECT_EQ(read.m_loadCases.At(1)->m_nMethod, 1);
  EXPECT_EQ(read.m_loadCases.At(1)->m_nSteps, 20);
  EXPECT_EQ(read.m_bDefault, 1);
  // Two rows leave the header line unfilled, so no further line is fetched and "/dynamic" stays
  // unread.
  EXPECT_EQ(line, kShortHeader + "    2    10  10    21  20");
}

TEST(CMxAnalysis, TenRowsFillTheHeaderLineThenSevenToALine) {
  LayoutScope shortLayout(0);
  CMxAnalysis analysis;
  analysis.m_nType = 1, analysis.m_dTold = 0.001, analysis.m_dTolp = 0.01;
  for (int i = 0; i < 10; ++i) AddCase(analysis.m_loadCases, i, i + 1, 0, 5);
  std::string first = kShortHeader + "   10", second;
  for (int i = 1; i <= 3; ++i) first += "    " + std::to_string(i) + "0   5";
  // Case 10 gets one blank less, which keeps the case number 5 columns wide and the row 10.
  for (int i = 4; i <= 10; ++i) second += (i < 10 ? "    " : "   ") + std::to_string(i) + "0   5";
  EXPECT_EQ(CardOf(analysis), "/analysis\n" + first + "\n" + second + "\n");

  CMxAnalysis read;
  auto in = Reader(first + "\n" + second + "\n/creep\n");
  std::string line;
  EXPECT_EQ(read.ReadCard(in, line), 1);
  ASSERT_EQ(read.m_loadCases.GetRowCount(), 10);
  EXPECT_EQ(read.m_loadCases.At(9)->m_nCase, 10);
  // The seventh row fills the second line, and the reader has then already moved on to the next
  // one.
  EXPECT_EQ(line, "/creep");
}

TEST(CMxAnalysis, ThreeRowsEndTheLineAndReadingTakesTheNextLine) {
  CMxAnalysis analysis;
  analysis.m_nMaxIter = 20;
  analysis.SetComment("static");
  for (int i = 0; i < 3; ++i) AddCase(analysis.m_loadCases, i, 100 + i, 1, 1000);
  // No short layout is set here, so header fields are 10 columns wide and a row takes 20: 10 for
  // the case, 1 for the method, 9 for the steps. "       1001     1000" is case 100, method 1,
  // 1000 steps.
  const std::string header = "        20         0         0         0         3";
  const std::string rows = "       1001     1000       1011     1000       1021     1000";
  EXPECT_EQ(CardOf(analysis), "/analysis\n$static\n" + header + rows + "\n");

  CMxAnalysis read;
  auto in = Reader("$static\n" + header + rows + "\n/output\n");
  std::string line;
  EXPECT_EQ(read.ReadCard(in, line), 1);
  EXPECT_EQ(read.GetComment(), "static");
  ASSERT_EQ(read.m_loadCases.GetRowCount(), 3);
  EXPECT_EQ(read.m_loadCases.At(2)->m_nCase, 102);
  EXPECT_EQ(read.m_loadCases.At(2)->m_nSteps, 1000);
  EXPECT_EQ(line, "/output");
}

TEST(CMxAnalysis, FewerRowsThanCountedStopAtTheNextKeyword) {
  LayoutScope shortLayout(0);
  CMxAnalysis read;
  // The header counts 12 rows but three follow. The keyword line ends the list and is handed back,
  // so the caller can go on from it.
  auto in = Reader(kShortHeader + "   12    10  10    21  20    30  30\n/dynamic\n 1000\n");
  std::string line;
  EXPECT_EQ(read.ReadCard(in, line), 1);
  EXPECT_EQ(line, "/dynamic");
  EXPECT_EQ(read.m_loadCases.GetRowCount(), 3);
  // The line after the keyword is still there, which shows that reading went no further than the
  // keyword.
  EXPECT_EQ(in.ReadLine(line) ? line : "", " 1000");

  CMxAnalysis atEnd;
  auto shortFile = Reader(kShortHeader + "    5    10  10    21  20    30  30\n");
  // When the file ends before the counted rows do, the result is 0 and the line is empty, yet the
  // three rows already read are kept.
  EXPECT_EQ(atEnd.ReadCard(shortFile, line), 0);
  EXPECT_EQ(line, "");
  EXPECT_EQ(atEnd.m_loadCases.GetRowCount(), 3);
}

TEST(CMxAnalysis, ReadingEdgeLines) {
  CMxAnalysis analysis;
  analysis.m_nMaxIter = 9;
  analysis.m_dTolp = 3;
  // A blank line counts as a header whose fields are all blank: it overwrites 9 and 3 with zeros,
  // and "/output" stays unread.
  auto in = Reader("\n/output\n");
  std::string line;
  EXPECT_EQ(analysis.ReadCard(in, line), 1);
  EXPECT_EQ(analysis.m_nMaxIter, 0);
  EXPECT_EQ(analysis.m_dTolp, 0.0);
  EXPECT_EQ(analysis.m_loadCases.GetRowCount(), 0);
  EXPECT_EQ(line, "");

  CMxAnalysis next;
  // A keyword where the header should be is handed back with result 0, and the iteration limit
  // keeps its initial 16.
  auto keyword = Reader("/output\n");
  EXPECT_EQ(next.ReadCard(keyword, line), 0);
  EXPECT_EQ(line, "/output");
  EXPECT_EQ(next.m_nMaxIter, 16);
}

TEST(CMxAnalysis, OnlyRowsThatWriteACardAreCountedAndWritten) {
  LayoutScope shortLayout(0);
  CMxAnalysis analysis;
  EXPECT_EQ(analysis.IsEmpty(), 1);
  CLoadCaseTable& list = analysis.m_loadCases;
  list.SetCell(0, 0, "$comment row");
  list.SetRow(2, new CMxLoadCase());  // an all-zero row, as a reader leaves it
  EXPECT_EQ(list.CountCards(), 0);
  EXPECT_EQ(analysis.IsEmpty(), 1);
  // The comment row and the all-zero row still occupy slots 0 and 2, but the card's count is 1 and
  // its one row reads case 7, method 0, 4 steps.
  AddCase(list, 3, 7, 0, 4);
  EXPECT_EQ(list.CountCards(), 1);
  EXPECT_EQ(analysis.IsEmpty(), 0);
  EXPECT_EQ(CardOf(analysis), "/analysis\n   16    0         0         0    1    70   4\n");
}

TEST(CMxAnalysis, ArchiveCarriesTheLoadingList) {
  CMxAnalysis analysis;
  AddCase(analysis.m_loadCases, 0, 1, 1, 10);
  analysis.m_loadCases.SetCell(2, 0, "3");
  analysis.m_dTold = 0.5;
  // The list starts at the 3: a filled slot is a 1 followed by five integers, the last three being
  // case, method and steps, and an empty slot is a single 0. Slot 1 is stored this way so that
  // case 3 returns to slot 2.
  const std::string bytes = Hex(
      "00000000 00000000 01000000 10000000 00000000 000000000000e03f 0000000000000000 "
      "03000000 01000000 00000000 00000000 01000000 01000000 0a000000 00000000 "
      "01000000 00000000 00000000 03000000 00000000 00000000");
  EXPECT_EQ(Stored(analysis), bytes);
  CMxAnalysis loaded;
  // These rows stretch the list to six slots beforehand. Ending with three shows that loading
  // replaces the list instead of adding to it.
  AddCase(loaded.m_loadCases, 0, 9, 0, 9);
  AddCase(loaded.m_loadCases, 5, 9, 0, 9);
  LoadArchive(loaded, bytes);
  ASSERT_EQ(loaded.m_loadCases.GetRowCount(), 3);
  EXPECT_EQ(loaded.m_loadCases.At(0)->m_nSteps, 10);
  EXPECT_EQ(loaded.m_loadCases.At(1), nullptr);
  EXPECT_EQ(loaded.m_loadCases.At(2)->m_nCase, 3);
  EXPECT_EQ(loaded.m_dTold, 0.5);
}

// Asks the rows the "/analysis" card carries: past empty slots, no comment row.
TEST(CLoadCaseTable, HasLoadStepAsksTheWrittenCases) {
  CMxAnalysis analysis;
  AddCase(analysis.m_loadCases, 0, 1, 0, 10);
  AddCase(analysis.m_loadCases, 2, 2, 0, 20);
  AddCase(analysis.m_loadCases, 3, 3, 0, 30);
  analysis.m_loadCases.At(3)->SetComment("off");
  // The step count is an inclusive limit: with 10 steps, step 10 is found and step 11 is not. Case
  // 2 lies beyond the empty slot 1.
  EXPECT_EQ(analysis.HasLoadStep(1, 10), 1);
  EXPECT_EQ(analysis.HasLoadStep(1, 11), 0);
  EXPECT_EQ(analysis.HasLoadStep(2, 5), 1);
  EXPECT_EQ(analysis.HasLoadStep(3, 5), 0);
}

TEST(CLoadCaseTable, GridCellsAndColumns) {
  CLoadCaseTable list;
  EXPECT_EQ(list.m_strKeyword, "");
  EXPECT_EQ(list.m_strTag, "");
  ASSERT_EQ(list.GetColumnCount(), 3);
  EXPECT_EQ(list.GetColumnTitle(2), "荷重ｽﾃｯﾌﾟ数");
  EXPECT_EQ(list.GetTotalWidth(), 34);
  EXPECT_EQ(list.ColumnLayout(1), 34);
  EXPECT_EQ(list.m_nPrintMode, 1);

  EXPECT_EQ(list.SetCell(0, 0, "5"), 1);
  EXPECT_EQ(list.At(0)->GetFieldValue(1), "0");
  // The entry 7 is stored as 1; the card has a single column for the method.
  EXPECT_EQ(list.SetCell(0, 1, "7"), 1);
  EXPECT_EQ(list.At(0)->m_nMethod, 1);
  EXPECT_EQ(list.At(0)->GetFieldText(1, 0), "1");
  EXPECT_EQ(list.At(0)->GetFieldValue(2), "");

  // A method of 0 shows as "0" beside a case number but as blank without one.
  CMxLoadCase noCase;
  noCase.m_nSteps = 4;
  EXPECT_EQ(noCase.GetFieldValue(0), "");
  EXPECT_EQ(noCase.GetFieldValue(1), "");
  EXPECT_EQ(noCase.GetFieldValue(2), "4");
  EXPECT_EQ(noCase.SetField(3, "1"), 0);

  // Clearing the case alone leaves method 1 in the row. The row goes once the method is 0 as well,
  // since its steps were 0 already.
  EXPECT_EQ(list.SetCell(0, 0, "0"), 1);
  EXPECT_EQ(list.SetCell(0, 1, "0"), 1);
  EXPECT_EQ(list.At(0), nullptr);
  std::string line;
  auto in = Reader("    1    10  10\n");
  // The list reads no text by itself. The count of 1 is the slot emptied above, which still
  // counts.
  EXPECT_EQ(list.ReadText(in, line), 0);
  EXPECT_EQ(list.GetRowCount(), 1);
}

TEST(CLoadCaseTable, EditsJoinTheHistory) {
  CLoadCaseTable list;
  AddCase(list, 0, 1, 0, 10);
  // The state must be saved before the edit, so that Undo has the 10 steps to return to.
  list.SaveUndo(0, 1, 1);
  list.SetCell(0, 2, "99");
  CellPos cell;
  EXPECT_EQ(list.Undo(cell), 1);
  EXPECT_EQ(list.At(0)->m_nSteps, 10);
  EXPECT_EQ(list.Redo(cell), 1);
  EXPECT_EQ(list.At(0)->m_nSteps, 99);
}
