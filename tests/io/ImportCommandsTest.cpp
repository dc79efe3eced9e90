#include "io/ImportCommands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SmallModel.h"
#include "history/UndoStep.h"
#include "model/Document.h"
#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "support/CardTestSupport.h"
#include "support/FailingAllocation.h"
#include "support/TempFolder.h"

namespace {

// Scripted answers that also keep what the file dialogs were given (the
// save dialog of the script answers through the open dialog).
class RecordingPrompts : public vorn::ScriptedPrompts {
 public:
  std::optional<std::string> OpenFileName(const std::string& title, const std::string& filter,
                                          const std::string& start) override {
    filters.push_back(filter);
    starts.push_back(start);
    return ScriptedPrompts::OpenFileName(title, filter, start);
  }
  std::vector<std::string> filters, starts;
};

std::string ExchangeText(CMxDataMng& model) {
  vorn::CTextArchive ar;
  model.SerializeExchange(ar);
  return ar.Text();
}

class ImportCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    vorn::SetCurrentPrompts(&m_prompts);
  }
  void TearDown() override {
    vorn::SetCurrentPrompts(nullptr);
  }

  // A model with a node and an edit in its history, standing for the one open.
  void FillOpenModel(CMxDataMng& model) {
    auto& node = small_model::Add<CMxNode>(model.m_nodes);
    node.m_nNo = 99;
    node.m_dX = 7.0;
    model.m_nodes.SaveUndo(0, 1, CUndoStep::modified);
  }

  LayoutScope m_layout{1};
  RecordingPrompts m_prompts;
  TempFolder m_folder;
};

const ChooseImportOptions kReplace = [](const ImportOptions& initial) { return std::optional(initial); };

}  // namespace

TEST(ImportCommandPaths, ExtensionIsThePartAfterTheLastDotOfTheFileName) {
  const struct {
    const char* document;
    const char* kind;
    const char* proposed;
  } cases[] = {
      {"/data/model.fem", "zdu", "/data/model.zdu"},
      {"/dir.old/model", "chk", "/dir.old/model.chk"},  // a dot in a directory is no extension
      {"", "zfu", ".zfu"},                              // a document never saved
      {"model.v2.fem", "dat", "model.v2.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportFileName(c.document, c.kind), c.proposed) << c.document;
  EXPECT_EQ(RemoveExtension("/work/bridge.dat"), "/work/bridge");
  EXPECT_EQ(RemoveExtension("/work.d/bridge"), "/work.d/bridge");
}

TEST(ImportCommandPaths, FormatsAndTheirDialogTexts) {
  EXPECT_EQ(DialogFilter(FindFileFormat("zdu")->filter), "Z-TARVIK/NLﾌｧｲﾙ(*.zdu)");
  EXPECT_EQ(DialogFilter("A(*.a)|*.a|B(*.b)|*.b||"), "A(*.a);;B(*.b)");
  EXPECT_STREQ(FindFileFormat("dat")->openTitle, "FemDat形式ﾌｧｲﾙ");
  EXPECT_STREQ(FindFileFormat("chk")->saveTitle, "点検箇所定義形式で保存");
  EXPECT_EQ(FindFileFormat("chk")->openTitle, nullptr);
  EXPECT_EQ(FindFileFormat("fem"), nullptr);
}

// The full solver text written and read back by the commands gives the model
// again; the open model loses its rows and history, and the path name is the
// file's without its extension.
TEST_F(ImportCommands, SolverTextExportThenReplacingImportRoundTrips) {
  CMxDataMng original;
  full_model::Fill(original);
  m_prompts.answers = {vorn::Answer::yes};  // long layout
  m_prompts.fileNames = {m_folder.File("bridge")};  // typed without extension
  ASSERT_TRUE(ExportSolverText(original, "/data/bridge.fem"));
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>({kLongFormatQuestion, "MIRVU-FEM形式で保存"}));
  EXPECT_EQ(m_prompts.starts, std::vector<std::string>{"/data/bridge.dat"});
  EXPECT_EQ(m_prompts.filters, std::vector<std::string>{"FemDatﾌｧｲﾙ(*.dat)"});
  ASSERT_TRUE(std::filesystem::exists(m_folder.File("bridge.dat")));

  CMxDataMng open;
  FillOpenModel(open);
  m_prompts.shown.clear();
  m_prompts.answers = {vorn::Answer::yes, vorn::Answer::yes};  // long layout, move the initial forces back
  m_prompts.fileNames = {m_folder.File("bridge.dat")};
  const ImportOutcome outcome = ImportSolverText(open, false, kReplace);
  EXPECT_EQ(outcome.result, ImportResult::replaced);
  EXPECT_EQ(outcome.pathName, m_folder.File("bridge"));
  EXPECT_EQ(DocumentBytes(open), DocumentBytes(original));
  EXPECT_FALSE(open.m_nodes.History().CanUndo());
  EXPECT_EQ(g_pDataMng, &open);
  EXPECT_EQ(m_prompts.starts.back(), "");
}

TEST_F(ImportCommands, ExchangeFormatsRoundTrip) {
  for (const char* kind : {"zdu", "zfu"}) {
    CMxDataMng original;
    small_model::Fill(original);
    m_prompts.fileNames = {m_folder.File(std::string("model.") + kind)};
    ASSERT_TRUE(ExportData(original, "", kind)) << kind;
    CMxDataMng open;
    FillOpenModel(open);
    m_prompts.fileNames = {m_folder.File(std::string("model.") + kind)};
    EXPECT_EQ(ImportData(open, kind, nullptr, false).result, ImportResult::replaced) << kind;
    EXPECT_EQ(ExchangeText(open), ExchangeText(original)) << kind;
    EXPECT_EQ(open.m_damping.m_bDefault, 1);
  }
}

TEST_F(ImportCommands, InspectionFileIsExportedOnly) {
  CMxDataMng model;
  full_model::Fill(model);
  m_prompts.fileNames = {m_folder.File("points.chk")};
  ASSERT_TRUE(ExportData(model, m_folder.File("bridge.fem"), "chk"));
  EXPECT_EQ(m_prompts.starts, std::vector<std::string>{m_folder.File("bridge.chk")});
  EXPECT_EQ(vorn::ReadWholeFile(m_folder.File("points.chk")).rfind("# ", 0), 0u);
  EXPECT_EQ(ImportData(model, "chk", nullptr, false).result, ImportResult::failed);
}

// Cancel to the question leaves everything as it was and asks nothing more.
TEST_F(ImportCommands, CancelAtTheModifiedQuestionChangesNothing) {
  CMxDataMng open;
  FillOpenModel(open);
  const std::string bytes = DocumentBytes(open);
  m_prompts.answers = {vorn::Answer::cancel};
  m_prompts.fileNames = {m_folder.File("never.zdu")};
  EXPECT_EQ(ImportData(open, "zdu", nullptr, true).result, ImportResult::declined);
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{kDiscardChangesQuestion});
  EXPECT_EQ(m_prompts.defaults.back(), vorn::Answer::cancel) << "Enter keeps the edits";
  EXPECT_EQ(DocumentBytes(open), bytes);
  EXPECT_TRUE(open.m_nodes.History().CanUndo());

  // A merge asks nothing about the changes.
  m_prompts.shown.clear();
  m_prompts.fileNames.clear();
  ImportOptions merge;
  EXPECT_EQ(ImportData(open, "dat", &merge, true).result, ImportResult::noFile);
  EXPECT_EQ(m_prompts.shown, std::vector<std::string>{"FemDat形式ﾌｧｲﾙ"});
}

// A file that cannot be opened, or whose reading fails halfway, leaves the
// open model, its history included, as it was, and says why.
TEST_F(ImportCommands, FailedReplacingImportLeavesTheModel) {
  std::string tooMany = "/nodes\n";
  for (int i = 0; i <= CDataTable::kMaxRows; ++i) tooMany += "    1\n";
  vorn::WriteFileAtomically(m_folder.File("big.dat"), tooMany);
  const struct {
    std::string path, message;
  } cases[] = {
      {m_folder.File("missing.dat"), m_folder.File("missing.dat") + kCannotOpenSuffix + "\n\nﾌｧｲﾙ未定義"},
      {m_folder.File("big.dat"), TableFullError("節点").what()},
  };
  for (const auto& c : cases) {
    CMxDataMng open;
    FillOpenModel(open);
    const std::string bytes = DocumentBytes(open);
    g_bLongFormat = 1;
    m_prompts.shown.clear();
    m_prompts.answers = {vorn::Answer::no};
    m_prompts.fileNames = {c.path};
    EXPECT_EQ(ImportSolverText(open, false, kReplace).result, ImportResult::failed);
    EXPECT_EQ(m_prompts.shown.back(), c.message);
    EXPECT_EQ(DocumentBytes(open), bytes);
    EXPECT_TRUE(open.m_nodes.History().CanUndo());
    EXPECT_EQ(g_bLongFormat, 1);  // the answer held for the command only
    EXPECT_EQ(g_pDataMng, &open);
  }
}

// No to the layout question writes the short layout; the layout in force
// before is back afterwards.
TEST_F(ImportCommands, LongFormatAnswerHoldsForOneExport) {
  CMxDataMng model;
  auto& node = small_model::Add<CMxNode>(model.m_nodes);
  node.m_nNo = 12;
  m_prompts.answers = {vorn::Answer::no};
  m_prompts.fileNames = {m_folder.File("short.dat")};
  ASSERT_TRUE(ExportSolverText(model, ""));
  EXPECT_EQ(g_bLongFormat, 1);
  const std::string text = vorn::ReadWholeFile(m_folder.File("short.dat"));
  EXPECT_NE(text.find("/nodes\n   12    0    0"), std::string::npos) << text;
}

TEST_F(ImportCommands, ExportThatCannotBeWrittenSaysSo) {
  CMxDataMng model;
  const std::string path = m_folder.File("no/such/dir/out.zfu");
  m_prompts.fileNames = {path};
  EXPECT_FALSE(ExportData(model, "", "zfu"));
  EXPECT_EQ(m_prompts.shown.back(), path + kCannotOpenSuffix + "\n\n不正ﾊﾟｽ");
}

// The merge through the command: the options of the dialog reach it, and a
// refused merge is a failed import.
TEST_F(ImportCommands, MergeThroughTheCommand) {
  CMxDataMng part;
  auto& node = small_model::Add<CMxNode>(part.m_nodes);
  node.m_nNo = 1;
  m_prompts.answers = {vorn::Answer::yes};
  m_prompts.fileNames = {m_folder.File("part.dat")};
  ASSERT_TRUE(ExportSolverText(part, ""));

  CMxDataMng open;
  FillOpenModel(open);
  auto merge = [](int offsetMode) {
    return [offsetMode](const ImportOptions& initial) {
      EXPECT_EQ(initial.bReplace, 1);
      ImportOptions o;
      o.bRenumber = 1;
      o.nOffsetMode = offsetMode;
      o.nOffset = INT32_MAX;
      return std::optional(o);
    };
  };
  m_prompts.answers = {vorn::Answer::yes};
  m_prompts.fileNames = {m_folder.File("part.dat")};
  EXPECT_EQ(ImportSolverText(open, true, merge(0)).result, ImportResult::merged);
  ASSERT_EQ(open.m_nodes.GetRowCount(), 2);
  EXPECT_EQ(open.m_nodes.At(1)->m_nNo, 10001);

  m_prompts.answers = {vorn::Answer::yes};
  m_prompts.fileNames = {m_folder.File("part.dat")};
  EXPECT_EQ(ImportSolverText(open, true, merge(1)).result, ImportResult::failed);
  EXPECT_EQ(open.m_nodes.GetRowCount(), 2);

  m_prompts.answers = {vorn::Answer::yes};
  EXPECT_EQ(ImportSolverText(open, true, [](const ImportOptions&) { return std::optional<ImportOptions>(); }).result,
            ImportResult::declined);
}

namespace {

// What an import that stops must leave of the open model: its document
// bytes, the node table's undo and redo steps (the same objects) and the
// rows its anchors hold.
struct OpenModelState {
  std::string bytes;
  const CUndoStep* nextUndo;
  const CUndoStep* nextRedo;
  std::vector<int> anchors;
  bool operator==(const OpenModelState&) const = default;
};

OpenModelState StateOf(CMxDataMng& model, const std::vector<CRowAnchor>& held) {
  OpenModelState state{DocumentBytes(model), model.m_nodes.History().NextUndo(), model.m_nodes.History().NextRedo(),
                       {}};
  for (const CRowAnchor& anchor : held) state.anchors.push_back(anchor.Index());
  return state;
}

// Nodes with an undo and a redo step, and anchors on the first and the last.
void FillWithHistory(CMxDataMng& model, std::vector<CRowAnchor>& held) {
  for (int i = 0; i < 3; ++i) small_model::Add<CMxNode>(model.m_nodes).m_nNo = 90 + i;
  for (int row : {0, 1}) {
    model.m_nodes.SaveUndo(row, 1, CUndoStep::modified);
    model.m_nodes.SetCell(row, 1, "7.5");
  }
  CellPos cell;
  model.m_nodes.Undo(cell);
  model.m_nodes.HoldRow(held[0], 0);
  model.m_nodes.HoldRow(held[1], 2);
}

}  // namespace

// Both replacing imports and the merge, with each of their allocations
// failing in turn, to the last: an import that says it failed leaves the open
// model as it was, with its history and anchors; a replace that says it is
// done has done all of it, its notes on the lines passed over included; a
// merge that says it is done may leave out notes it could not make.
TEST_F(ImportCommands, AnImportStoppedByALackOfMemoryLeavesTheModelAsItWas) {
  CMxDataMng source;
  full_model::Fill(source);
  for (const char* kind : {"dat", "zdu"}) {
    m_prompts.fileNames = {m_folder.File(std::string("bridge.") + kind)};
    ASSERT_TRUE(ExportData(source, "", kind));
  }
  // Lines the reading passes over, listed after the merge.
  vorn::WriteFileAtomically(m_folder.File("part.dat"), "/nodes\n         7       1.0\n/unknown\n  1\n");
  ImportOptions merge;
  merge.bRenumber = 1;
  const struct {
    const char* what;
    std::string file, kind;
    const ImportOptions* options;
  } cases[] = {
      {"solver text, replacing", m_folder.File("bridge.dat"), "dat", nullptr},
      {"exchange file, replacing", m_folder.File("bridge.zdu"), "zdu", nullptr},
      {"solver text passing over lines, replacing", m_folder.File("part.dat"), "dat", nullptr},
      {"solver text, merged", m_folder.File("part.dat"), "dat", &merge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto import = [&](CMxDataMng& model) {
      try {
        m_prompts.fileNames = {c.file};
        m_prompts.answers = {vorn::Answer::yes};
        return ImportData(model, c.kind, c.options, false);
      } catch (const std::bad_alloc&) {
        return ImportOutcome{ImportResult::failed, {}, {}};  // before the file was read
      }
    };
    std::string done;
    std::vector<std::string> notes;
    {
      CMxDataMng model;
      std::vector<CRowAnchor> held(2);
      FillWithHistory(model, held);
      const ImportOutcome outcome = import(model);
      ASSERT_NE(outcome.result, ImportResult::failed);
      done = DocumentBytes(model);
      notes = outcome.notes;
    }
    int failed = 0, finished = 0;
    for (long count = 0;; ++count) {
      CMxDataMng model;
      std::vector<CRowAnchor> held(2);
      FillWithHistory(model, held);
      const OpenModelState before = StateOf(model, held);
      test_support::FailAllocationAfter(count);
      const ImportOutcome outcome = import(model);
      if (!test_support::StopFailingAllocation()) break;
      EXPECT_EQ(g_pDataMng, &model);
      if (outcome.result == ImportResult::failed) {
        ++failed;
        ASSERT_TRUE(StateOf(model, held) == before) << "allocation " << count;
      } else {
        ++finished;
        ASSERT_EQ(DocumentBytes(model), done) << "allocation " << count;
        if (!c.options || !outcome.notes.empty()) {
          ASSERT_EQ(outcome.notes, notes) << "allocation " << count;
        }
      }
    }
    EXPECT_GT(failed, 0);
    if (c.options) {
      EXPECT_GT(finished, 0);  // the list of lines passed over left out
    }
  }
}
