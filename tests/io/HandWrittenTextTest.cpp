// Solver texts written and edited by hand, imported through the command:
// blank lines, indented keywords, a byte order mark, lone carriage returns,
// files that hold nothing to read, and the message on what was passed over.
#include <gtest/gtest.h>

#include <string>

#include "SmallModel.h"
#include "history/UndoStep.h"
#include "io/ImportCommands.h"
#include "io/SolverText.h"
#include "model/Document.h"
#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "support/CardTestSupport.h"
#include "support/TempFolder.h"

namespace {

const char kNodeLine[] = "    1    0    0  1.000000  1.000000\n";
const char kElementLine[] = "    1    0    0         1    1    2\n";
const char kNothingRead[] = "ﾌｧｲﾙには読み込めるデータがありません。編集中のデータはそのままです。";

std::string SectionText(CDataTable& table) {
  vorn::CTextArchive ar;
  table.WriteText(ar);
  return ar.Text();
}

class HandWrittenText : public ::testing::Test {
 protected:
  void SetUp() override { vorn::SetCurrentPrompts(&m_prompts); }
  void TearDown() override { vorn::SetCurrentPrompts(nullptr); }

  // Imports the bytes as a replacing import of a short-layout text over a
  // model with one node and an edit in its history, and shows its notes.
  ImportOutcome Import(const std::string& bytes) {
    FillOpenModel();
    vorn::WriteFileAtomically(m_folder.File("hand.dat"), bytes);
    m_prompts.shown.clear();
    m_prompts.answers = {vorn::Answer::no};  // short layout
    m_prompts.fileNames = {m_folder.File("hand.dat")};
    const auto replace = [](const ImportOptions& initial) { return std::optional(initial); };
    ImportOutcome outcome = ImportSolverText(m_model, false, replace);
    ShowImportNotes(outcome);
    return outcome;
  }

  void FillOpenModel() {
    m_model.ClearAll();
    auto& node = small_model::Add<CMxNode>(m_model.m_nodes);
    node.m_nNo = 99;
    m_model.m_nodes.SaveUndo(0, 1, CUndoStep::modified);
  }

  // What was shown after the layout question and the file dialog.
  std::vector<std::string> Messages() const {
    return std::vector<std::string>(m_prompts.shown.begin() + 2, m_prompts.shown.end());
  }

  LayoutScope m_layout{0};
  vorn::ScriptedPrompts m_prompts;
  TempFolder m_folder;
  CMxDataMng m_model;
};

}  // namespace

// A blank line adds no row: the grid, the check and the file see the same rows.
TEST_F(HandWrittenText, BlankLineAddsNoRow) {
  ASSERT_EQ(Import(std::string("/nodes\n") + kNodeLine + "\n   \n/elements\n\n" + kElementLine + "\n" +
                   "/support\n\n/materials\n\n    2   -1         0         0         0200000.000\n\n" +
                   "/functions\n\n")
                .result,
            ImportResult::replaced);
  EXPECT_EQ(m_model.m_nodes.GetRowCount(), 1);
  ASSERT_EQ(m_model.m_elements.GetRowCount(), 1);
  EXPECT_EQ(m_model.m_elements.At(0)->m_nNodeJ, 2);
  EXPECT_EQ(m_model.m_supports.GetRowCount(), 0);
  ASSERT_EQ(m_model.m_materials.GetRowCount(), 1);
  EXPECT_EQ(m_model.m_materials.At(0)->m_nNo, 2);
  EXPECT_EQ(m_model.m_functions.GetRowCount(), 0);
  EXPECT_EQ(SectionText(m_model.m_nodes),
            "/nodes\n    1    0    0  1.000000  1.000000         0         0         0         0\n");
  EXPECT_TRUE(Messages().empty());
}

// A row the grid shows blank is written as nothing by every writer, as an
// empty slot is; the rows around it are written as before.
TEST_F(HandWrittenText, EmptyRowsAreWrittenAsNothing) {
  CMxDataMng model;
  auto& node = small_model::Add<CMxNode>(model.m_nodes);
  node.m_nNo = 1;
  small_model::Add<CMxNode>(model.m_nodes);
  small_model::Add<CMxElement>(model.m_elements);
  small_model::Add<CMxSupport>(model.m_supports);
  small_model::Add<CMxMaterial>(model.m_materials);
  EXPECT_EQ(SectionText(model.m_nodes),
            "/nodes\n    1    0    0         0         0         0         0         0         0\n");
  for (CDataTable* table :
       std::initializer_list<CDataTable*>{&model.m_elements, &model.m_supports, &model.m_materials})
    EXPECT_EQ(SectionText(*table), table->m_strKeyword + "\n");
  vorn::CTextArchive run;
  model.WriteDynamicInput(run);
  EXPECT_EQ(run.Text().find("    0    0    0"), std::string::npos) << run.Text();
  vorn::CTextArchive exchange;
  model.SerializeExchange(exchange);
  vorn::CTextArchive fromExchange = vorn::CTextArchive::ForReading(exchange.Text());
  CMxDataMng back;
  back.SerializeExchange(fromExchange);
  EXPECT_EQ(back.m_nodes.GetRowCount(), 1);
  EXPECT_EQ(back.m_elements.GetRowCount(), 0);
}

// A line whose first character other than a blank is "/" ends the section.
TEST_F(HandWrittenText, IndentedKeywordEndsTheSection) {
  ASSERT_EQ(Import(std::string("/nodes\n") + kNodeLine + "  /elements\n" + kElementLine + "\t/support\n" +
                   "    1    0    0 111111\n")
                .result,
            ImportResult::replaced);
  ASSERT_EQ(m_model.m_nodes.GetRowCount(), 1);
  EXPECT_EQ(m_model.m_nodes.At(0)->m_nNo, 1);
  ASSERT_EQ(m_model.m_elements.GetRowCount(), 1);
  EXPECT_EQ(m_model.m_elements.At(0)->m_nNodeI, 1);
  EXPECT_EQ(m_model.m_supports.GetRowCount(), 1);
}

// A byte order mark before the first keyword, and lines ended by a lone
// carriage return, read as the same text with line feeds.
TEST_F(HandWrittenText, ByteOrderMarkAndLoneCarriageReturns) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"byte order mark", std::string("\xEF\xBB\xBF/nodes\n") + kNodeLine + "/elements\n" + kElementLine},
      {"lone CR", "/nodes\r    1    0    0  1.000000  1.000000\r/elements\r    1    0    0         1    1    2"},
      {"both, CR LF mixed in", "\xEF\xBB\xBF/nodes\r    1    0    0  1.000000  1.000000\r\n/elements\r"
                               "    1    0    0         1    1    2\r\n"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Import(c.bytes).result, ImportResult::replaced) << c.what;
    ASSERT_EQ(m_model.m_nodes.GetRowCount(), 1) << c.what;
    EXPECT_DOUBLE_EQ(m_model.m_nodes.At(0)->m_dY, 1.0) << c.what;
    EXPECT_EQ(m_model.m_elements.GetRowCount(), 1) << c.what;
    EXPECT_TRUE(Messages().empty()) << c.what;
  }
}

// A replacing import that reads no row and no block keeps the open model,
// its edit history included, and says so, with what it passed over.
TEST_F(HandWrittenText, FileWithNothingToReadKeepsTheOpenModel) {
  const struct {
    const char* what;
    std::string bytes, message;
  } cases[] = {
      {"empty", "", kNothingRead},
      {"binary", std::string("\x00\x01GIF89a\xFF\x1A", 10),
       std::string(kNothingRead) + "\n\n次の行はそのままでは読み込めませんでした。\n1 行目: セクションの外の行「GIF89a\uF7FF」"},
      {"no section", "$ comment\n\nnodes 1 2 3\n/NODES\n" + std::string(kNodeLine),
       std::string(kNothingRead) +
           "\n\n次の行はそのままでは読み込めませんでした。\n3 行目: セクションの外の行「nodes 1 2 3」\n4 行目: 不明なキーワード「/NODES」"},
      {"a section without rows", "/nodes\n\n", kNothingRead},
  };
  for (const auto& c : cases) {
    FillOpenModel();
    const std::string before = DocumentBytes(m_model);
    EXPECT_EQ(Import(c.bytes).result, ImportResult::failed) << c.what;
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(DocumentBytes(m_model), before) << c.what;
    EXPECT_TRUE(m_model.m_nodes.History().CanUndo()) << c.what;
  }
}

// One message lists the first lines passed over, with their line numbers
// and reasons, and counts the rest; the rows read are kept.
TEST_F(HandWrittenText, MessageListsWhatWasPassedOver) {
  const std::string text = std::string("$ 261216\n") +  // 1
                           "stray line\n"                   // 2
                           "/nodes\n" + kNodeLine +         // 3, 4
                           "/Elements\n" + kElementLine +   // 5, 6
                           "/damping  (\x8C\xB8\x90\x8A)\n"  // 7, in code page 932
                           "  0.020000  1.000000  0.020000 10.000000\n"
                           "/materials\n"                   // 9
                           "    1    0         0         0         0\n"
                           "    2    0         0         0         0\n"
                           "345.000000  0.050000         0         0         0         0\n"  // 12
                           "/dampingX\n"
                           "/title\n"
                           "Bridge\n"
                           "after the title\n";  // 16
  ASSERT_EQ(Import(text).result, ImportResult::replaced);
  EXPECT_EQ(m_model.m_nodes.GetRowCount(), 1);
  EXPECT_EQ(m_model.m_elements.GetRowCount(), 0);
  EXPECT_EQ(m_model.m_title.m_strTitle, "Bridge");
  // The first material took the second's header as its parameters; the
  // parameter line, read as a header, was cut short by the next keyword.
  EXPECT_EQ(m_model.m_materials.GetRowCount(), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"次の行はそのままでは読み込めませんでした。\n"
                                                 "2 行目: セクションの外の行「stray line」\n"
                                                 "5 行目: 不明なキーワード「/Elements」\n"
                                                 "7 行目: 不明なキーワード「/damping  (減衰)」\n"
                                                 "12 行目: 途中で切れたカード\n"
                                                 "13 行目: 不明なキーワード「/dampingX」\n"
                                                 "ほか 1 行"});
}

// A card that the next keyword or the end of the file cut short is listed
// with what was made of it: a waveform takes its missing values as 0, a
// section or a nonlinear spring keeps the lines it has; the rows after it
// are read.
TEST_F(HandWrittenText, CutCardSaysWhatWasMadeOfIt) {
  const std::string waveform = "/functions\n"
                               "    7\n"
                               "         4    0       1.000000  0.010000\n"
                               "  0.100000  0.200000\n";
  const std::string section = "/sections\n"
                              "    3    1    2    1\n";
  const std::string nodes = std::string("/nodes\n") + kNodeLine;
  const std::string waveformCutBeforeItsLastLine =
      "/functions\n    7\n        16    0       1.000000  0.010000\n"
      "  0.100000  0.200000  0.300000  0.400000  0.500000  0.600000  0.700000  0.800000\n";
  const char kWaveformMade[] = "途中で切れたカード（波形 7 は値 4 個のうち 2 個しかなく、残りを 0 としました）";
  const char kSectionMade[] =
      "途中で切れたカード（断面 3 はﾌﾞﾛｯｸ 2 個と鉄筋 1 個のうちﾌﾞﾛｯｸ 0 個と鉄筋 0 個しかなく、それだけで読み込みました）";
  const struct {
    const char* what;
    std::string bytes, entry;
  } cases[] = {
      {"waveform cut by the next keyword", waveform + nodes, std::string("2 行目: ") + kWaveformMade},
      {"waveform cut by the end of the file", nodes + waveform, std::string("4 行目: ") + kWaveformMade},
      {"waveform with a short line among its values",
       "/functions\n    7\n        16    0       1.000000  0.010000\n  0.100000  0.200000\n"
       "  0.300000  0.400000  0.500000  0.600000  0.700000  0.800000  0.900000  1.000000\n" + nodes,
       "2 行目: 途中で切れたカード（波形 7 は値 16 個のうち 10 個しかなく、残りを 0 としました）"},
      {"waveform cut by the next keyword before its last value line", waveformCutBeforeItsLastLine + nodes,
       "2 行目: 途中で切れたカード（波形 7 は値 16 個のうち 8 個しかなく、読み込みませんでした）"},
      {"waveform cut by the end of the file before its value lines",
       nodes + "/functions\n    7\n         4    0       1.000000  0.010000\n",
       "4 行目: 途中で切れたカード（波形 7 は値 4 個のうち 0 個しかなく、読み込みませんでした）"},
      {"waveform cut by the next keyword before its header", "/functions\n    9\n" + nodes,
       "2 行目: 途中で切れたカード（波形 9 は値の個数の行がなく、読み込みませんでした）"},
      {"waveform with a blank line among its values and a short last line",
       "/functions\n    7\n        12    0       1.000000  0.010000\n\n  0.900000\n" + nodes,
       "2 行目: 途中で切れたカード（波形 7 は値 12 個のうち 9 個しかなく、残りを 0 としました）"},
      {"section cut by the next keyword", section + nodes, std::string("2 行目: ") + kSectionMade},
      {"section whose header counts blocks below 0", "/sections\n    3    1   -1    1\n" + nodes,
       "2 行目: 途中で切れたカード（断面 3 は鉄筋 1 個のうち鉄筋 0 個しかなく、それだけで読み込みました）"},
      {"section cut by the end of the file", nodes + section, std::string("4 行目: ") + kSectionMade},
      {"nonlinear spring whose skeleton is cut by the next keyword",
       "/nspring\n"
       "    5    2100.0000002000.00000 10.000000    6\n"
       "         0  1.000000  1.000000100.000000  1.000000  1.000000\n" + nodes,
       "2 行目: 途中で切れたカード（非線形バネ 5 は骨格 3 行のうち 1 行しかなく、それだけで読み込みました）"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Import(c.bytes).result, ImportResult::replaced) << c.what;
    EXPECT_EQ(Messages(), std::vector<std::string>{"次の行はそのままでは読み込めませんでした。\n" + c.entry}) << c.what;
    EXPECT_EQ(m_model.m_nodes.GetRowCount(), 1) << c.what;
  }
  ASSERT_EQ(Import(waveform + nodes).result, ImportResult::replaced);
  ASSERT_EQ(m_model.m_functions.GetRowCount(), 1);
  EXPECT_EQ(m_model.m_functions.At(0)->m_aValues, (std::vector<double>{0.1, 0.2, 0.0, 0.0}));
  // Only the waveforms whose values the text reaches are taken.
  ASSERT_EQ(Import(waveformCutBeforeItsLastLine + nodes).result, ImportResult::replaced);
  EXPECT_EQ(m_model.m_functions.GetRowCount(), 0);
  ASSERT_EQ(Import(section + nodes).result, ImportResult::replaced);
  ASSERT_EQ(m_model.m_sections.GetRowCount(), 1);
  EXPECT_EQ(m_model.m_sections.At(0)->m_nNo, 3);
  EXPECT_EQ(m_model.m_sections.At(0)->GetBlockCount(), 0);
  EXPECT_EQ(m_model.m_sections.At(0)->GetRebarCount(), 0);
}

// A blank line among a waveform's values gives zeros for its fields; the
// values are all read, and nothing is listed.
TEST_F(HandWrittenText, BlankLineAmongWaveformValuesIsReadAsZeros) {
  const std::string values = "  0.100000  0.200000  0.300000  0.400000  0.500000  0.600000  0.700000  0.800000\n";
  ASSERT_EQ(Import("/functions\n    7\n        24    0       1.000000  0.010000\n" + values + "\n" + values +
                   "/nodes\n" + kNodeLine)
                .result,
            ImportResult::replaced);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ASSERT_EQ(m_model.m_functions.GetRowCount(), 1);
  const std::vector<double>& read = m_model.m_functions.At(0)->m_aValues;
  ASSERT_EQ(read.size(), 24u);
  EXPECT_EQ(read[7], 0.8);
  EXPECT_EQ(read[8], 0.0);
  EXPECT_EQ(read[15], 0.0);
  EXPECT_EQ(read[16], 0.1);
}

// The program's own full export reads back byte for byte, passing over nothing.
TEST_F(HandWrittenText, OwnExportPassesOverNothing) {
  for (int layout : {0, 1}) {
    LayoutScope scope(layout);
    CMxDataMng original;
    full_model::Fill(original);
    vorn::CTextArchive out;
    original.WriteFullText(out);
    CMxDataMng back;
    m_prompts.answers = {vorn::Answer::yes};
    vorn::CTextArchive in = vorn::CTextArchive::ForReading(out.Text());
    const CMxDataMng::TextReadReport report = back.ReadSolverText(in);
    EXPECT_EQ(report.passedOverCount, 0) << PassedOverText(report) << out.Text();
    vorn::CTextArchive again;
    back.WriteFullText(again);
    EXPECT_EQ(again.Text(), out.Text());
  }
}

// A merge lists the sections it does not read, each at its keyword line, as
// it lists what no reading knows; the rows after them are read.
TEST_F(HandWrittenText, MergeListsTheSectionsItDoesNotRead) {
  const std::string text = std::string("/nodes\n") + kNodeLine +           // 1, 2
                           "/damping\n"                                    // 3
                           "  0.020000  1.000000  0.020000 10.000000\n"
                           "/functions\n"                                  // 5
                           "    1\n"
                           "         4    0       1.000000  0.010000\n"
                           "  0.100000  0.200000\n"
                           "/quake\n"                                      // 9
                           "    1    1    1  1.000000\n"
                           "/elements\n" + kElementLine +                  // 11, 12
                           "/sufload\n"                                    // 13
                           "    1    0    0  1.000000\n"
                           "/analysis\n"                                   // 15
                           "   10    0  0.001000  0.001000\n";
  CMxDataMng model;
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(text);
  CMxDataMng::TextReadReport report;
  ASSERT_EQ(model.ImportMerge(ar, ImportOptions{}, &report), 1);
  EXPECT_EQ(model.m_nodes.GetRowCount(), 1);
  EXPECT_EQ(model.m_elements.GetRowCount(), 1);
  EXPECT_EQ(model.m_functions.GetRowCount(), 0);
  EXPECT_EQ(PassedOverText(report), "次の行はそのままでは読み込めませんでした。\n"
                                    "3 行目: 追加読み込みでは読まないセクション「/damping」\n"
                                    "5 行目: 追加読み込みでは読まないセクション「/functions」\n"
                                    "9 行目: 追加読み込みでは読まないセクション「/quake」\n"
                                    "13 行目: 追加読み込みでは読まないセクション「/sufload」\n"
                                    "15 行目: 追加読み込みでは読まないセクション「/analysis」");
}

// Blocks and the sections the options leave out are listed in the file's
// order with the keywords that no reading knows.
TEST_F(HandWrittenText, MergeListsWhatItLeavesOutWithUnknownKeywords) {
  CMxDataMng model;
  vorn::CTextArchive ar = vorn::CTextArchive::ForReading(std::string("/title\nBridge\n/materials\n") +
                                                         "    1   -1         0         0         0200000.000\n" +
                                                         "/NODES\n" + kNodeLine + "/nodes\n" + kNodeLine);
  CMxDataMng::TextReadReport report;
  ASSERT_EQ(model.ImportMerge(ar, ImportOptions{}, &report), 1);
  EXPECT_EQ(model.m_nodes.GetRowCount(), 1);
  EXPECT_EQ(model.m_materials.GetRowCount(), 0);
  EXPECT_EQ(PassedOverText(report), "次の行はそのままでは読み込めませんでした。\n"
                                    "1 行目: 追加読み込みでは読まないセクション「/title」\n"
                                    "3 行目: 追加読み込みでは読まないセクション「/materials」\n"
                                    "5 行目: 不明なキーワード「/NODES」");
}
