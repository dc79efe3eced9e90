/*
 * Drives PrepareAnalysis and ShowAnalysisResults inside a temporary folder and judges them by what
 * they leave behind. A test scripts the user's answers, sets the hook results and the model,
 * starts a run, then compares the files in the folder, the messages shown and the hook counters.
 * The fixture points the global program folder and the current prompts at its own objects, so they
 * must be put back before it is destroyed. Messages accumulate over the runs of one test unless it
 * clears them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ShellTestSupport.h"
#include "app/AnalysisRun.h"
#include "app/ProgramPaths.h"
#include "app/ZVornDoc.h"
#include "io/CheckFixture.h"
#include "io/RunFiles.h"
#include "platform/FileRead.h"
#include "platform/Prompts.h"
#include "support/TempFolder.h"
#include "support/TestBytes.h"

namespace {

// These texts are compared byte for byte with what the run shows, so the half-width kana and the
// line breaks inside them matter.
const char kSaveQuestion[] = "ﾌｧｲﾙを上書き保存してよろしいですか?";
const char kSaveFailed[] = "ﾌｧｲﾙの保存に失敗しました.\n解析を中止します.";
const char kOutputQuestion[] = "予測される出力ファイルの合計は、 2.33 ＧＢです。\n解析を行いますか？";
// Three fields of 10 characters, three of 15 and three of 10: 105 in all, right-aligned, for node
// 1 at the origin.
const std::string kNodeLine =
    "         1         0         0              0              0              0         0         0         0";

class AnalysisRunTest : public testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    std::filesystem::create_directories(folder_.File("program"));
    savedExeDir_ = g_strExeDir;
    // The trailing slash is needed: Batch() puts the solver's name directly after this string.
    g_strExeDir = folder_.File("program/");
    vorn::SetCurrentPrompts(&prompts_);
    g_bModified = 0;
    g_bAnalysisSaved = 0;
    model_.m_title.m_strTitle = "Bridge";
    AddNode(model_, 1, 0, 0, 0);
    folder_.Write("bridge.fem", "model");

    // The check finds the unused node and the missing supports: the user chooses.
    hooks_.passDataCheck = [this](CMxDataMng& model, int kind) {
      model.CheckData(kind);
      // Recording the kind shows both that the check was asked for and which one; run types 0 to 3
      // ask for kinds 1 to 4.
      gateKinds_.push_back(kind);
      EXPECT_GT(model.m_errors.GetCount(), 0);
      return goOn_;
    };
    // The modified flag is cleared only when the save succeeds, so a failed save leaves the
    // document modified and the next run asks again.
    hooks_.saveDocument = [this] {
      ++saves_;
      if (saveWorks_) g_bModified = 0;
      return saveWorks_;
    };
    // Without an answer this plays Cancel: it returns false and leaves both strings as they came
    // in.
    hooks_.editMailSettings = [this](std::string& subject, std::string& recipients) {
      ++mailDialogs_;
      if (!mailAnswer_) return false;
      subject = mailAnswer_->first;
      recipients = mailAnswer_->second;
      return true;
    };
    // Only the path is set here. The file does not exist until a test writes it, and without it a
    // run adds no extra commands.
    hooks_.extraCommandFile = folder_.File("postcmd.txt");
  }
  void TearDown() override {
    // The prompts object is a member of the fixture, so the global pointer to it must be dropped
    // before the fixture goes.
    vorn::SetCurrentPrompts(nullptr);
    g_strExeDir = savedExeDir_;
    g_bModified = 0;
  }

  std::string Read(const std::string& name) const { return vorn::ReadWholeFile(folder_.File(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder_.File(name)); }
  // The files of the folder besides the document and the program folder.
  std::vector<std::string> RunFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      const std::string name = entry.path().filename().string();
      if (name != "bridge.fem" && name != "program" && name != "postcmd.txt") names.push_back(name);
    }
    // The directory iterator gives its entries in no set order; sorted, they can be compared with
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  CRunRequest Request(int type, const std::string& analysisPath, double loadFactor = 0) {
    // Indexed by run type without a check, so the type must be 0 to 3. Types 0 and 3 share one
    // solver.
    static const char* const kSolvers[] = {"quil3s.exe", "quil3d.exe", "quil3m.exe", "quil3s.exe"};
    return {kSolvers[type], folder_.File("bridge.fem"), analysisPath, type, 1, &model_, loadFactor};
  }
  // The pushover run (type 3) gets no analysis path, which makes it ask for one. The run key is 0
  // for none, 1 for Shift and 2 for Ctrl.
  void Run(int type, int runKey = 0) {
    model_.m_nRunKeyState = runKey;
    PrepareAnalysis(Request(type, type == 3 ? "" : folder_.File("bridge.fem")), hooks_);
  }
  // The middle part must bring its own CR LF after each line, as PAUSE follows it directly.
  std::string Batch(const std::string& solver, const std::string& middle = "") const {
    return g_strExeDir + solver + "\r\n" + middle + "PAUSE\r\n";
  }

  TempFolder folder_;
  std::string savedExeDir_;
  vorn::ScriptedPrompts prompts_;
  CMxDataMng model_;
  RunHooks hooks_;
  std::vector<int> gateKinds_;
  bool goOn_ = true;
  int saves_ = 0;
  bool saveWorks_ = true;
  int mailDialogs_ = 0;
  // Subject first, then recipients; empty stands for Cancel in the mail dialog.
  std::optional<std::pair<std::string, std::string>> mailAnswer_;
};

// One record of the copy before scrambling.
std::string Record(const std::string& text) { return text + " " + std::string(159 - text.size(), ' '); }

// The copy is XORed with a repeating four-byte key. Its plain text starts with "$ " and two date
// digits, so copy[i % 4] ^ known[i % 4] gives the key byte for position i. The first four
// characters therefore always come out as expected; only those from the fifth on test anything.
// The run must have set g_szRunDate before this is called.
std::string Decode(const std::string& copy) {
  const std::string known = "$ " + g_szRunDate.substr(0, 2);
  std::string plain = copy;
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(plain[i] ^ copy[i % 4] ^ known[i % 4]);
  return plain;
}

}  // namespace

TEST_F(AnalysisRunTest, StaticRunWritesInputBatchAndCopyBesideTheDocument) {
  const auto cwd = std::filesystem::current_path();
  Run(0);
  EXPECT_EQ(gateKinds_, std::vector<int>{1});
  EXPECT_TRUE(prompts_.shown.empty()) << "a saved, unchanged document is not asked about";
  EXPECT_EQ(RunFiles(), (std::vector<std::string>{"bridge.ana", "bridge.bat", "bridge.dat"}));
  const std::string header = "$ " + RunDateDigits(Today()) + "\n";
  const std::string text = "/title\nBridge\n/nodes\n" + kNodeLine + "\n";
  EXPECT_EQ(Read("bridge.dat"), header + text);
  EXPECT_EQ(Read("bridge.bat"), Batch("quil3s.exe"));
  // The copy has no line ends: each input line becomes one 160-character record, five here, 800
  // bytes. The header's first 8 characters are "$ " and six date digits, without the newline.
  EXPECT_EQ(Decode(Read("bridge.ana")),
            Record(header.substr(0, 8)) + Record("/title") + Record("Bridge") + Record("/nodes") + Record(kNodeLine));
  EXPECT_EQ(g_bAnalysisSaved, 1);
  EXPECT_EQ(std::filesystem::current_path(), cwd) << "the run changes no current directory";
  EXPECT_EQ(Read("bridge.fem"), "model");
}

TEST_F(AnalysisRunTest, ShiftAddsTheExtraCommandsWithTheMailSettings) {
  // One line ends in CR LF and the other in LF alone; both must reach the batch file with CR LF.
  folder_.Write("postcmd.txt", "mail -s %subject% %mail% < %name%.out\r\necho %name% %name%\n");
  mailAnswer_ = {{"済", "a@b.jp c@d.jp"}};
  Run(0, 1);
  EXPECT_EQ(mailDialogs_, 1);
  // The subject is written in Shift_JIS, two bytes for this character, while the model keeps it in
  // UTF-8. %name% becomes the stem without its folder, at every place in a line.
  EXPECT_EQ(Read("bridge.bat"), Batch("quil3s.exe", "mail -s \x8d\xcf a@b.jp c@d.jp < bridge.out\r\n"
                                                    "echo bridge bridge\r\n"));
  EXPECT_EQ(model_.m_strMailSubject, "済");
  EXPECT_EQ(model_.m_strMailTo, "a@b.jp c@d.jp");

  // The settings come back into the dialog; Cancel there adds no line.
  mailAnswer_.reset();
  Run(0, 1);
  EXPECT_EQ(Read("bridge.bat"), Batch("quil3s.exe"));
  EXPECT_EQ(model_.m_strMailSubject, "済");

  // Ctrl without a monitor program: the batch form without extra commands.
  Run(0, 2);
  // The two Shift runs account for both dialogs; the Ctrl run opened none.
  EXPECT_EQ(mailDialogs_, 2);
  EXPECT_EQ(Read("bridge.bat"), Batch("quil3s.exe"));
  EXPECT_FALSE(Exists("bridge.out"));

  // Without the extra-command file, Shift brings neither the dialog nor a line.
  std::filesystem::remove(folder_.File("postcmd.txt"));
  Run(0, 1);
  EXPECT_EQ(mailDialogs_, 2);
  EXPECT_EQ(Read("bridge.bat"), Batch("quil3s.exe"));
}

TEST_F(AnalysisRunTest, TheDefaultSubjectGoesIntoTheBatchFileInTheFilesCodePage) {
  folder_.Write("postcmd.txt", "notify %subject%\r\n");
  // Accepts the dialog without touching either string, so the subject written is the one the run
  // itself passed in.
  hooks_.editMailSettings = [](std::string&, std::string&) { return true; };
  Run(2, 1);
  EXPECT_EQ(Read("bridge.bat"), Batch("quil3m.exe", "notify " + Hex("89 f0 90 cd 8f 49 97 b9") + "\r\n"));
}

TEST_F(AnalysisRunTest, AnalysisFileWhoseNameCouldChangeTheCommandGetsNoExtraLines) {
  folder_.Write("postcmd.txt", "echo %name%\r\n");
  // An accepted mail dialog is on offer, so a cancelled one cannot be the reason that the extra
  // lines are missing.
  mailAnswer_ = {{"done", "a@b"}};
  prompts_.fileNames.push_back(folder_.File("a;b.dat"));
  Run(3, 1);
  EXPECT_EQ(Read("a;b.bat"), Batch("quil3s.exe"));
  EXPECT_EQ(prompts_.shown.back(), "解析ﾌｧｲﾙ名に使えない文字があるため、追加コマンドは出力しません");
}

TEST_F(AnalysisRunTest, FindingsStopTheRunWhenTheUserSaysSo) {
  goOn_ = false;
  // All four types run with the check refused; each must stop there, before any question or file.
  for (int type = 0; type < 4; ++type) Run(type);
  EXPECT_EQ(gateKinds_, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(RunFiles().empty());
  EXPECT_TRUE(prompts_.shown.empty()) << "not even the file dialog of the pushover run";
  EXPECT_EQ(g_bAnalysisSaved, 0);
}

TEST_F(AnalysisRunTest, DynamicRunAnsweredNoAtTheOutputSizeWritesNothing) {
  // One element of 267844 fibers, 1000 steps written every third.
  AddNode(model_, 2, 0, 0, 10);
  AddElement(model_, 1, 1, 1, 2);
  AddMaterial(model_, 1);
  CMxSection& section = AddSection(model_, 1, 1, 1, 0, 0);
  // The fiber count is the product of the two divisions, 1 x 267844.
  section.GetBlock(0)->m_nNT = 1;
  section.GetBlock(0)->m_nNW = 267844;
  model_.m_dynamic.m_nSteps = 1000;
  model_.m_dynamic.m_dEnd = 1;
  model_.m_output.m_nInterval = 3;

  prompts_.answers = {vorn::Answer::no};
  Run(1);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{kOutputQuestion});
  EXPECT_TRUE(RunFiles().empty());

  // The monitor form (Ctrl, with the monitor program present) never asks it.
  folder_.Write("program/brolt.exe", "");
  prompts_.shown.clear();
  Run(1, 2);
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_EQ(RunFiles(), (std::vector<std::string>{"bridge.ana", "bridge.bat", "bridge.dat", "bridge.out"}));
  // The monitor form creates the output file itself, holding a single space.
  EXPECT_EQ(Read("bridge.out"), " ");
  EXPECT_EQ(Read("bridge.bat"), Batch("quil3d.exe"));
}

TEST_F(AnalysisRunTest, MonitorFormTakesNoExtraCommands) {
  folder_.Write("program/brolt", "");  // a monitor built for this system
  folder_.Write("postcmd.txt", "echo %name%\r\n");
  mailAnswer_ = {{"done", "a@b"}};
  Run(2, 2);
  // The dialog is not even opened, although the command file and an answer are both there.
  EXPECT_EQ(mailDialogs_, 0);
  EXPECT_EQ(Read("bridge.bat"), Batch("quil3m.exe"));
  EXPECT_EQ(Read("bridge.out"), " ");
}

TEST_F(AnalysisRunTest, AModifiedDocumentIsSavedFirst) {
  g_bModified = 1;
  prompts_.answers = {vorn::Answer::cancel};
  Run(0);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(saves_, 0);
  EXPECT_TRUE(RunFiles().empty());

  // No answer is scripted for this run; the save count rising to 1 shows that the question then
  // counts as accepted.
  saveWorks_ = false;
  prompts_.shown.clear();
  Run(0);
  EXPECT_EQ(prompts_.shown, (std::vector<std::string>{kSaveQuestion, kSaveFailed}));
  EXPECT_EQ(saves_, 1);
  EXPECT_TRUE(RunFiles().empty());
  EXPECT_EQ(g_bModified, 1);

  saveWorks_ = true;
  prompts_.shown.clear();
  Run(0);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{kSaveQuestion});
  // One failed save and one that worked. The flag was still set after the failure, so this run
  // asked without the test setting it again.
  EXPECT_EQ(saves_, 2);
  EXPECT_EQ(RunFiles(), (std::vector<std::string>{"bridge.ana", "bridge.bat", "bridge.dat"}));
}

TEST_F(AnalysisRunTest, PushoverAsksForTheAnalysisFile) {
  // The sign of the load factor picks the suffix, and a factor as small as 5e-11 counts as zero
  // and gets none.
  const std::pair<double, const char*> proposals[] = {
      {1.5, "/w/bridge_正方向.dat"}, {-1.5, "/w/bridge_負方向.dat"}, {5e-11, "/w/bridge.dat"}, {0, "/w/bridge.dat"}};
  for (const auto& [factor, name] : proposals) EXPECT_EQ(ProposedAnalysisFile("/w/bridge.fem", factor), name);
  EXPECT_EQ(ProposedAnalysisFile("", 0), ".dat");

  // Cancel writes nothing.
  Run(3);
  // With no file name queued the file dialog is cancelled, and its title is the only thing
  // recorded.
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"解析ファイル"});
  EXPECT_TRUE(RunFiles().empty());

  // A bare name gets the dialog's extension; the run's files take its stem, and no empty file of that name stays.
  prompts_.fileNames.push_back(folder_.File("abc"));
  Run(3);
  // The pushover run leaves a fourth file, .hot, beside the three of the static run.
  EXPECT_EQ(RunFiles(), (std::vector<std::string>{"abc.ana", "abc.bat", "abc.dat", "abc.hot"}));
  EXPECT_EQ(Read("abc.bat"), Batch("quil3s.exe"));
}

TEST_F(AnalysisRunTest, TheChosenFileIsNeverEmptiedAndMustBeWritable) {
  // A folder that is not there: the chosen path and "が開けません".
  prompts_.fileNames.push_back(folder_.File("none/pz.dat"));
  Run(3);
  // Only the last message is compared, since the dialog's title is recorded before it and earlier
  // runs of this test stay in the list.
  EXPECT_EQ(prompts_.shown.back(), folder_.File("none/pz.dat") + "が開けません");
  EXPECT_TRUE(RunFiles().empty());

  // A folder in the place of the file.
  std::filesystem::create_directories(folder_.File("dir.dat"));
  prompts_.fileNames.push_back(folder_.File("dir.dat"));
  Run(3);
  EXPECT_EQ(prompts_.shown.back(), folder_.File("dir.dat") + "が開けません");

  // A folder this user may not write into (a privileged user may write anywhere).
  if (::geteuid() != 0) {
    std::filesystem::create_directories(folder_.File("locked"));
    ::chmod(folder_.File("locked").c_str(), 0555);
    prompts_.fileNames.push_back(folder_.File("locked/pz.dat"));
    Run(3);
    EXPECT_EQ(prompts_.shown.back(), folder_.File("locked/pz.dat") + "が開けません");
    // Mode 0555 forbids creating files but still lets the test look inside the folder.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("locked/pz.dat")));
    ::chmod(folder_.File("locked").c_str(), 0755);
  }

  // The document's own file is refused and stays whole.
  prompts_.fileNames.push_back(folder_.File("bridge.fem"));
  Run(3);
  EXPECT_EQ(prompts_.shown.back(), folder_.File("bridge.fem") + "は編集中のﾌｧｲﾙのため解析ﾌｧｲﾙにできません");
  EXPECT_EQ(Read("bridge.fem"), "model");

  // An existing file keeps its bytes when the run stops after the choice.
  folder_.Write("old.dat", "previous");
  // A modified document brings the save question after the file choice, and cancelling there stops
  // the run at the point wanted.
  g_bModified = 1;
  prompts_.fileNames.push_back(folder_.File("old.dat"));
  prompts_.answers = {vorn::Answer::cancel};
  Run(3);
  EXPECT_EQ(Read("old.dat"), "previous");
  EXPECT_FALSE(Exists("old.bat"));
}

// Every run that asks for its analysis file (the pushover run, and any run of
// a document never saved) and stops after the choice, at the save question
// or when the save fails, leaves the folder as it was: no empty file stays.
TEST_F(AnalysisRunTest, ARunStoppedAfterTheChoiceLeavesTheFolderAsItWas) {
  const struct {
    const char* stop;
    vorn::Answer answer;
    bool saveWorks;
  } stops[] = {{"キャンセル at the save question", vorn::Answer::cancel, true},
               {"the save failing", vorn::Answer::ok, false}};
  for (int type : {0, 1, 2, 3}) {
    for (const auto& stop : stops) {
      SCOPED_TRACE(std::to_string(type) + " " + stop.stop);
      g_bModified = 1;
      saveWorks_ = stop.saveWorks;
      // Assigning empties the messages, answers and file names of the last round, while the object
      // stays at the address the global pointer holds.
      prompts_ = {};
      prompts_.answers = {stop.answer};
      const std::string chosen = folder_.File(type == 3 ? "bridge_正方向.dat" : "new.dat");
      prompts_.fileNames.push_back(chosen);
      CRunRequest request = Request(type, "", 1.5);
      // Without a document path types 0 to 2 have nothing to take a name from and ask for the
      // file, as type 3 does anyway.
      if (type != 3) request.documentPath.clear();
      PrepareAnalysis(request, hooks_);
      // The dialog's title and the save question make two; a failed save adds its message as the
      // third. The assertion also guards the index below.
      ASSERT_EQ(prompts_.shown.size(), stop.saveWorks ? 2u : 3u);
      EXPECT_EQ(prompts_.shown[1], kSaveQuestion);
      // front() is evaluated only when the check fails, that is, when the list has an entry.
      EXPECT_TRUE(RunFiles().empty()) << RunFiles().front();
    }
  }
}

TEST_F(AnalysisRunTest, ADocumentNamedLikeTheSolverInputIsNotOverwritten) {
  folder_.Write("model.dat", "model");
  CRunRequest request = Request(0, folder_.File("model.dat"));
  // Request() names bridge.fem as the document, so the path is replaced to make document and
  // solver input the same file.
  request.documentPath = folder_.File("model.dat");
  PrepareAnalysis(request, hooks_);
  EXPECT_EQ(prompts_.shown.back(), folder_.File("model.dat") + "は編集中のﾌｧｲﾙのため解析ﾌｧｲﾙにできません");
  EXPECT_EQ(Read("model.dat"), "model");
  EXPECT_FALSE(Exists("model.bat"));
}

TEST_F(AnalysisRunTest, ResultsCommandStartsThePostProcessorWithTheResultFile) {
  // The post-processor stand-in notes its argument.
  folder_.Write("program/Skarnview", "#!/bin/sh\necho \"$1\" > \"" + folder_.File("started") + "\"\n");
  ::chmod(folder_.File("program/Skarnview").c_str(), 0755);
  ShowAnalysisResults(folder_.File("bridge.fem"));
  // The missing result file is reported, yet the program is started all the same, as the file
  // awaited below shows.
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"解析結果情報ﾌｧｲﾙ" + folder_.File("bridge.dat.in") + "が開けません"});
  // The program runs as a process of its own, so its mark is waited for, at most 100 times 50 ms,
  // or 5 seconds.
  for (int i = 0; i < 100 && !Exists("started"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Read("started"), folder_.File("bridge.dat.in") + "\n");

  // With the result file and without the program.
  folder_.Write("bridge.dat.in", "");
  std::filesystem::remove(folder_.File("program/Skarnview"));
  prompts_.shown.clear();
  ShowAnalysisResults(folder_.File("bridge.fem"));
  EXPECT_EQ(prompts_.shown,
            std::vector<std::string>{"ERROR2:解析実行ﾌｧｲﾙ " + g_strExeDir + "Skarnview.exe" + "が見つかりません"});
}
