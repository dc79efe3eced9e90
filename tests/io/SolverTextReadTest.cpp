/*
 * Reads solver texts into models and checks what arrives in which table. Read is the short way in
 * and returns the report; the round trip goes through SerializeText, and the file tests through
 * LoadSolverText, which returns a message, empty on success. Whole models are compared by
 * DocumentBytes. The fixture supplies the answers to the reader's question, and LayoutScope fixes
 * the column layout while a text is written or read. Reading adds to what a model already holds,
 * so expected row counts include earlier rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SmallModel.h"
#include "io/SolverText.h"
#include "model/Document.h"
#include "platform/Prompts.h"
#include "support/CardTestSupport.h"

namespace {

std::string FullText(CMxDataMng& model) {
  vorn::CTextArchive ar;
  model.WriteFullText(ar);
  return ar.Text();
}

// The archive lives only for this call; what outlasts it is the changed model and the report.
CMxDataMng::TextReadReport Read(CMxDataMng& model, std::string text) {
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(std::move(text));
  return model.ReadSolverText(ar);
}

// Answers the model's questions from a script for the life of a test.
class SolverTextRead : public ::testing::Test {
 protected:
  // The prompts are registered through a global pointer. TearDown clears it before m_prompts is
  // destroyed with the fixture, so no later test reaches a dead object.
  void SetUp() override { vorn::SetCurrentPrompts(&m_prompts); }
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }

  // answers is the script for the questions to come, shown the list of those asked. An empty shown
  // means that the reading asked nothing.
  vorn::ScriptedPrompts m_prompts;
};

// Asks whether the data of non-fiber sections among the initial stresses should move to the
// initial forces. It is compared as a whole, so a change of wording in the model has to be made
// here too.
const char kMoveQuestion[] = "初期応力データの中の非ファイバー断面に関するデータを初期力へ移しますか？";

}  // namespace

// Every table and block of the text form comes back; the initial force,
// which travels inside the initial-stress section, returns to its table on Yes.
TEST_F(SolverTextRead, FullExportReadBackGivesTheSameModel) {
  // Each pass writes and reads within one scope, since a text has to be read in the layout it was
  // written in.
  for (int layout : {1, 0}) {
    LayoutScope scope(layout);
    CMxDataMng original;
    full_model::Fill(original);
    const std::string text = FullText(original);
    CMxDataMng back;
    // The fixture serves both passes; without this the second would find two questions in shown.
    m_prompts.shown.clear();
    // Yes takes the initial force of element 2 out of the initial stresses again. With No it would
    // stay there and the bytes would differ.
    m_prompts.answers = {vorn::Answer::yes};
    vorn::CTextArchive in = vorn::CTextArchive::ForReading(text);
    back.SerializeText(in, 0);
    EXPECT_EQ(m_prompts.shown, std::vector<std::string>{kMoveQuestion});
    EXPECT_EQ(DocumentBytes(back), DocumentBytes(original)) << "layout " << layout;
    EXPECT_EQ(FullText(back), text);
    EXPECT_EQ(back.m_dks.GetRowCount(), 1);
    EXPECT_EQ(back.m_dkt.GetRowCount(), 1);
  }
}

// The file names the analysis of neither block: both land in the dynamic
// analysis's records.
TEST_F(SolverTextRead, RestartAndInitialStateGoToTheDynamicAnalysis) {
  LayoutScope scope(0);
  CMxDataMng model;
  // The names static.rst and eigen.ini have no say in the choice; the records ending in 2 stay at
  // their defaults.
  Read(model, "/restart\n          static.rst\n/initial condition\n          eigen.ini\n");
  EXPECT_EQ(model.m_restart1.m_strFile, "static.rst");
  EXPECT_EQ(model.m_restart1.m_bDefault, 0);
  EXPECT_EQ(model.m_initial1.m_strFile, "eigen.ini");
  EXPECT_EQ(model.m_restart2.m_bDefault, 1);
  EXPECT_EQ(model.m_initial2.m_bDefault, 1);
}

TEST_F(SolverTextRead, CheckpointGoesByItsLoadNumber) {
  for (int layout : {0, 1}) {
    LayoutScope scope(layout);
    // Layout 1 has the numbers before the file name, layout 0 after it. Load 2 selects m_ckpoint2
    // and load 0 m_ckpoint1, though the static block comes first here.
    const char* text = layout ? "/ckpoint\n$ static\n                   2         7sta.ck\n"
                                "/ckpoint\n                   0       300dyn.ck\n"
                              : "/ckpoint\n$ static\n            sta.ck      2    7\n"
                                "/ckpoint\n            dyn.ck      0  300\n";
    CMxDataMng model;
    Read(model, text);
    EXPECT_EQ(model.m_ckpoint2.m_strFile, "sta.ck");
    EXPECT_EQ(model.m_ckpoint2.m_nLoad, 2);
    EXPECT_EQ(model.m_ckpoint2.m_nStep, 7);
    // The blank after the dollar sign belongs to the comment.
    EXPECT_EQ(model.m_ckpoint2.GetComment(), " static");
    EXPECT_EQ(model.m_ckpoint2.m_bDefault, 0);
    EXPECT_EQ(model.m_ckpoint1.m_strFile, "dyn.ck");
    EXPECT_EQ(model.m_ckpoint1.m_nStep, 300);
    // The first block's comment does not follow the second.
    EXPECT_EQ(model.m_ckpoint1.GetComment(), "");
    EXPECT_EQ(model.m_ckpoint1.m_bDefault, 0);
  }
}

TEST_F(SolverTextRead, LegacyElasticBeamsJoinTheCurrentOnes) {
  LayoutScope scope(0);
  CMxDataMng model;
  // Beam 4 is in the model before the reading, so the /property row of that number adds no second
  // one.
  auto& named = small_model::Add<CMxGProperty>(model.m_gproperty);
  named.m_nNo = 4;
  named.SetComment("deck");
  Read(model,
       "/property\n"
       "    1    1  0.100000\n"
       "    2    1  0.200000\n"
       "    4    1  0.400000\n"
       "/gproperty\n"
       "    2    1  0.300000\n"
       "    3    1  0.400000\n");
  ASSERT_EQ(model.m_gproperty.GetRowCount(), 4);
  // The row already held comes first, then the rows of /gproperty, then those of /property whose
  // number is still free, here 1, although /property stands first in the text.
  const int numbers[] = {4, 2, 3, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(model.m_gproperty.At(i)->m_nNo, numbers[i]);
  // 0.3 is from /gproperty: for number 2 the current row wins over the legacy 0.2.
  EXPECT_DOUBLE_EQ(model.m_gproperty.At(1)->m_dA, 0.3);
  EXPECT_DOUBLE_EQ(model.m_gproperty.At(3)->m_dA, 0.1);
  EXPECT_EQ(model.m_oldGProperty.GetRowCount(), 0);
}

// Bearing rows go to the table of their type; rows of other types are
// dropped and counted.
TEST_F(SolverTextRead, BearingRowsAreSplitByType) {
  LayoutScope scope(0);
  CMxDataMng model;
  // The third field is the type. In /hsupport, 21 and 25 have type 1, 22 type 2 and 23 type 3; 24
  // has type 4 and is dropped. In /gsupport, 61 has type 3 and 63 type 1; 62 and 64, with types 0
  // and 5, are dropped.
  const CMxDataMng::TextReadReport report = Read(model,
                                                 "/hsupport\n"
                                                 "   21    1    1  5.000000\n"
                                                 "   22    1    2\n"
                                                 "   23    1    3\n"
                                                 "   24    1    4\n"
                                                 "   25    1    1\n"
                                                 "/gsupport\n"
                                                 "   61    1    3\n"
                                                 "   62    1    0\n"
                                                 "   63    1    1\n"
                                                 "   64    1    5\n"
                                                 "\n");
  ASSERT_EQ(model.m_movableBearings.GetRowCount(), 2);
  EXPECT_EQ(model.m_movableBearings.At(0)->m_nNo, 21);
  EXPECT_DOUBLE_EQ(model.m_movableBearings.At(0)->m_dValue1, 5.0);
  EXPECT_EQ(model.m_movableBearings.At(1)->m_nNo, 25);
  ASSERT_EQ(model.m_fixedBearings.GetRowCount(), 1);
  ASSERT_EQ(model.m_collisionSprings.GetRowCount(), 1);
  EXPECT_EQ(model.m_collisionSprings.At(0)->m_nNo, 23);
  ASSERT_EQ(model.m_pinRollers.GetRowCount(), 1);
  EXPECT_EQ(model.m_pinRollers.At(0)->m_nNo, 63);
  EXPECT_EQ(model.m_fixedPins.GetRowCount(), 0);
  ASSERT_EQ(model.m_pivotBpb.GetRowCount(), 1);
  EXPECT_EQ(model.m_pivotBpb.At(0)->m_nNo, 61);
  EXPECT_EQ(report.droppedBearings, 1);
  EXPECT_EQ(report.droppedPinBearings, 2);  // the blank line's empty row is not counted

  // The input tables start afresh with the next reading.
  const CMxDataMng::TextReadReport again = Read(model, "/hsupport\n   26    1    2\n");
  // The movable bearings stay at 2; input rows left over from the first reading would have been
  // sorted in again and made them 4.
  EXPECT_EQ(model.m_movableBearings.GetRowCount(), 2);
  EXPECT_EQ(model.m_fixedBearings.GetRowCount(), 2);
  EXPECT_EQ(again.droppedBearings, 0);
  EXPECT_EQ(again.droppedPinBearings, 0);
}

// The initial forces come back through the initial-stress table; the user
// decides once whether the stresses of non-fiber elements move.
TEST_F(SolverTextRead, StressesOfNonFiberElementsAreOfferedOnce) {
  LayoutScope scope(0);
  // Neither model has a fiber section 11, so both stresses are offered, and one question covers
  // the two rows.
  const char kText[] =
      "/elements\n"
      "    1    0    0        11    1    3\n"
      "    2    0    0        11    3   10\n"
      "/pres\n"
      "    1    1    0    0    0 50.000000\n"
      "    1    2    0    0    0 60.000000\n";
  CMxDataMng declined;
  m_prompts.answers = {vorn::Answer::no};
  // -1 means declined, with the rows left where they were; 0, as at the end of the test, means
  // that there was nothing to move; otherwise it is the number of rows moved.
  EXPECT_EQ(Read(declined, kText).movedStresses, -1);
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{kMoveQuestion});
  EXPECT_EQ(declined.m_prestress.GetRowCount(), 2);
  EXPECT_EQ(declined.m_pres.GetRowCount(), 0);

  CMxDataMng moved;
  m_prompts.answers = {vorn::Answer::yes};
  EXPECT_EQ(Read(moved, kText).movedStresses, 2);
  EXPECT_EQ(moved.m_prestress.GetRowCount(), 0);
  ASSERT_EQ(moved.m_pres.GetRowCount(), 2);
  EXPECT_EQ(moved.m_pres.At(1)->m_nElem, 2);
  // The stress value of the card becomes the axial force.
  EXPECT_DOUBLE_EQ(moved.m_pres.At(1)->m_dAxial, 60.0);

  // Stresses the model held before are not the text's to offer.
  m_prompts.shown.clear();
  EXPECT_EQ(Read(declined, "/title\nAgain\n").movedStresses, 0);
  EXPECT_TRUE(m_prompts.shown.empty());
  EXPECT_EQ(declined.m_prestress.GetRowCount(), 2);
}

TEST_F(SolverTextRead, LinesEndingInCarriageReturnAndLineFeed) {
  LayoutScope scope(0);
  CMxDataMng model;
  Read(model,
       "$ 240101\r\n"
       "/title\r\n"
       "Bridge\r\n"
       "/nodes\r\n"
       "    1    0    0  1.500000\r\n"
       "/damping\r\n"
       "  0.020000  1.000000  0.020000 10.000000\r\n");
  // The title is taken from a whole line, so a carriage return left on it would show here.
  EXPECT_EQ(model.m_title.m_strTitle, "Bridge");
  ASSERT_EQ(model.m_nodes.GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(model.m_nodes.At(0)->m_dX, 1.5);
  EXPECT_DOUBLE_EQ(model.m_damping.m_dF2, 10.0);
}

// A block whose card is missing does not end the reading: the keyword after
// it opens its section as usual.
TEST_F(SolverTextRead, BlockWithoutItsCardIsFollowedByTheNextSection) {
  LayoutScope scope(0);
  CMxDataMng model;
  Read(model,
       "/title\n"
       "/nodes\n"
       "    1\n"
       "/damping\n"
       "/restart\n"
       "$ no file\n"
       "/dynamic\n"
       " 1000\n"
       "/gravity\n");
  // The line after /title is a keyword and is not taken as the title.
  EXPECT_EQ(model.m_title.m_strTitle, "");
  EXPECT_EQ(model.m_nodes.GetRowCount(), 1);
  // A comment line does not count as the card, so the block stays at its default.
  EXPECT_EQ(model.m_restart1.m_bDefault, 1);
  EXPECT_EQ(model.m_dynamic.m_nSteps, 1000);
  // The text ends right after this keyword, which is treated like a missing card.
  EXPECT_EQ(model.m_gravity.m_bDefault, 1);
}

// Keywords are matched on their first five characters ("/node", "/pres"),
// blocks on any beginning of their keyword ("/init"); the inspection
// sections on their whole keyword; lines that select nothing are passed over.
TEST_F(SolverTextRead, KeywordMatching) {
  LayoutScope scope(0);
  CMxDataMng model;
  // "/le" is too short to select a table, so the card under it is passed over as well. Blanks
  // around a keyword do not matter. The two inspection keywords share their first eight
  // characters, so five would not tell them apart.
  Read(model,
       "$ header\n"
       "/le\n"
       "    1    2\n"
       "  /node  \n"
       "    7\n"
       "/pres\n"
       "    1    2    0    0    0 50.000000\n"
       "/init\n"
       "          start.ini\n"
       "/tenken-s\n"
       "         1         2         y       4.0\n"
       "/tenken-k\n"
       "         1         2       3.0\n");
  ASSERT_EQ(model.m_nodes.GetRowCount(), 1);
  EXPECT_EQ(model.m_nodes.At(0)->m_nNo, 7);
  EXPECT_EQ(model.m_le.GetRowCount(), 0);
  // "/pres" selects the initial stresses, although the table of the initial forces is the one
  // named m_pres.
  ASSERT_EQ(model.m_prestress.GetRowCount(), 1);
  EXPECT_EQ(model.m_prestress.At(0)->m_nElem, 2);
  EXPECT_EQ(model.m_initial1.m_strFile, "start.ini");
  EXPECT_EQ(model.m_dks.GetRowCount(), 1);
  EXPECT_EQ(model.m_dkk.GetRowCount(), 1);
  EXPECT_EQ(model.m_dkt.GetRowCount(), 0);
}

TEST_F(SolverTextRead, TextWithoutKeywordsLeavesTheModelAsItWas) {
  CMxDataMng model;
  small_model::Fill(model);
  const std::string before = DocumentBytes(model);
  // Without its slash "nodes" is no keyword, and the card under an unknown keyword goes to no
  // table.
  Read(model, "$ nothing\n\nnodes 1 2 3\n/unknown\n   1\n");
  EXPECT_EQ(DocumentBytes(model), before);
  EXPECT_TRUE(m_prompts.shown.empty());
}

// Any cut of a text, at any byte, reads without failing.
TEST_F(SolverTextRead, TruncatedTextsReadWithoutFailing) {
  for (int layout : {0, 1}) {
    LayoutScope scope(layout);
    CMxDataMng original;
    full_model::Fill(original);
    const std::string text = FullText(original);
    CMxDataMng model;
    // The bound takes in the uncut text as well. Each cut is read from the start, so the time
    // grows with the square of the text's length, which matters when rows are added to
    // full_model::Fill.
    for (size_t length = 0; length <= text.size(); ++length) {
      // One model serves all cuts, so the rows of the cut before have to go first.
      model.ClearAll();
      EXPECT_NO_THROW(Read(model, text.substr(0, length))) << "cut at " << length;
    }
  }
}

TEST_F(SolverTextRead, MalformedNumbersReadAsTheirLeadingDigits) {
  LayoutScope scope(0);
  CMxDataMng model;
  // The integer fields are five characters wide: "1x" gives 1 and "ab" gives 0, while the
  // coordinate 1.5e3 followed by letters gives 1500. The /analysis card has no check of its own;
  // it only has to be read without failing.
  Read(model,
       "/nodes\n"
       "   1x   ab    -   1.5e3xyz\n"
       "/analysis\n"
       "   16    0         0         0999999\n");
  ASSERT_EQ(model.m_nodes.GetRowCount(), 1);
  EXPECT_EQ(model.m_nodes.At(0)->m_nNo, 1);
  EXPECT_EQ(model.m_nodes.At(0)->m_nEnd, 0);
  EXPECT_DOUBLE_EQ(model.m_nodes.At(0)->m_dX, 1500.0);
}

TEST_F(SolverTextRead, FileErrorsAreReportedAndLeaveTheModel) {
  CMxDataMng model;
  small_model::Fill(model);
  const std::string before = DocumentBytes(model);
  CMxDataMng::TextReadReport report;
  EXPECT_NE(LoadSolverText(model, ::testing::TempDir() + "no such dir/model.dat", report), "");
  EXPECT_EQ(DocumentBytes(model), before);

  const std::string path = ::testing::TempDir() + "solvertext_read.dat";
  {
    // The archive is gone at the end of this block, before the file is read.
    vorn::CTextArchive out;
    out.Write("/hsupport\n   24    1    4\n");
    out.SaveToFile(path);
  }
  EXPECT_EQ(LoadSolverText(model, path, report), "");
  // Bearing 24 has type 4, so the count of dropped rows reaches the caller through LoadSolverText
  // too.
  EXPECT_EQ(report.droppedBearings, 1);
  std::filesystem::remove(path);
}

// A section larger than its table can hold ends the reading with the
// message; the model is as it was before.
TEST_F(SolverTextRead, OverfullSectionLeavesTheModelAsItWas) {
  LayoutScope scope(0);
  CMxDataMng model;
  small_model::Fill(model);
  const std::string before = DocumentBytes(model);
  // These sections stand before the nodes that overflow, so each of them would leave a trace if
  // the reading were not undone as a whole.
  std::string text = "/title\nOther\n/analysis\n   20    1         0         0    1    21  20\n/hsupport\n   29    1    1\n";
  text += "/elements\n    9\n/nodes\n";
  // As many lines as a table may hold; with the three node rows of the small model the limit is
  // passed.
  for (int i = 0; i < CDataTable::kMaxRows; ++i) text += "    1\n";
  // text is not moved into the archive, since the file below is written from it as well.
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
  EXPECT_THROW(model.ReadSolverText(ar), TableFullError);
  EXPECT_EQ(DocumentBytes(model), before);

  const std::string path = ::testing::TempDir() + "solvertext_overfull.dat";
  vorn::CTextArchive out;
  out.Write(text);
  out.SaveToFile(path);
  CMxDataMng::TextReadReport report;
  // LoadSolverText turns the exception into a message with the table's name, here the nodes, and
  // the row limit.
  EXPECT_EQ(LoadSolverText(model, path, report), "表「節点」の行数が上限の 65536 行を超えるため、読み込めません。");
  EXPECT_EQ(DocumentBytes(model), before);
  std::filesystem::remove(path);
}
