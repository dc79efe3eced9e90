/*
 * Writes the files of one solver run and starts the program that shows results. PrepareAnalysis
 * picks the batch or the monitor form, and both go through Run. There the data check, the choice
 * of file and the save of the document come before the solver input; the pushover file and the
 * batch file follow it. Once the input is written the outcome says so even if a later file fails,
 * and PrepareAnalysis then makes the scrambled copy.
 */
#include "app/AnalysisRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <optional>
#include <vector>

#include "app/ProgramPaths.h"
#include "app/TextRoutines.h"
#include "app/ZVornDoc.h"
#include "io/ImportCommands.h"
#include "io/RunFiles.h"
#include "io/ScrambledCopy.h"
#include "model/DataMng.h"
#include "platform/Codec.h"
#include "platform/Prompts.h"
#include "platform/qt/WaitCursor.h"

namespace {

constexpr int kDynamic = 1;
constexpr int kPushover = 3;
constexpr double kDirectionThreshold = 1e-10;

const char kAnalysisFileTitle[] = "解析ファイル";
const char kAnalysisFileFilter[] = "解析ﾌｧｲﾙ(*.dat)|*.dat||";
const char kSaveQuestion[] = "ﾌｧｲﾙを上書き保存してよろしいですか?";
const char kSaveFailed[] = "ﾌｧｲﾙの保存に失敗しました.\n解析を中止します.";
const char kOutputBusy[] = "解析がまだ実行中である可能性があります";
const char kDocumentAsAnalysisFile[] = "は編集中のﾌｧｲﾙのため解析ﾌｧｲﾙにできません";
const char kRefusedStem[] = "解析ﾌｧｲﾙ名に使えない文字があるため、追加コマンドは出力しません";

vorn::Prompts& Ask() { return vorn::CurrentPrompts(); }
void Warn(const std::string& text) { Ask().Message(text, vorn::Buttons::ok, vorn::Icon::warning); }

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

// Compares device and inode, so a link or a differently spelled path to the same file is found. A
// path that is empty or cannot be examined matches nothing.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  if (a.empty() || b.empty() || ::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Whether the run can write its files beside the chosen analysis file; its
// folder must take them. An existing file is opened for writing and never
// emptied; one that is not there is made and removed again, so that a run
// that stops after the choice leaves the folder as it was.
bool CanWriteAnalysisFile(const std::string& path) {
  const std::string directory = DirectoryOfPath(path);
  if (::access(directory.empty() ? "." : directory.c_str(), W_OK | X_OK) != 0) return false;
  struct stat info;
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return false;
  // O_EXCL makes the open fail if a file appeared since the stat, so the unlink below is reached
  // only for a file made here.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL), 0666);
  if (fd < 0) return false;
  ::close(fd);
  if (!exists) ::unlink(path.c_str());
  return true;
}

// The analysis file chosen in the file dialog; nothing when cancelled or refused.
std::optional<std::string> ChooseAnalysisFile(const CRunRequest& request) {
  const auto chosen = Ask().SaveFileName(kAnalysisFileTitle, DialogFilter(kAnalysisFileFilter),
                                         ProposedAnalysisFile(request.documentPath, request.loadFactor));
  if (!chosen) return std::nullopt;
  std::string path = AbsolutePath(*chosen);
  // The extension is added first, so that the checks below see the final path: "/w/plan" becomes
  // "/w/plan.da_".
  if (RemoveExtension(path) == path) path += ".da_";  // the dialog's default extension
  if (SameFile(path, request.documentPath)) {
    Warn(path + kDocumentAsAnalysisFile);
    return std::nullopt;
  }
  if (!CanWriteAnalysisFile(path)) {
    Warn(path + kCannotOpenSuffix);
    return std::nullopt;
  }
  return path;
}

// True when none of the run's files would replace the document's own file.
bool SparesDocument(const std::string& stem, const std::string& documentPath) {
  // All five names are tried, although not every run writes them all: .hot is for pushover, .out
  // for the monitor form. A file that does not exist yet cannot match.
  for (const char* extension : {".dat", ".hot", ".bat", ".out", ".ana"})
    if (SameFile(stem + extension, documentPath)) {
      Warn(stem + extension + kDocumentAsAnalysisFile);
      return false;
    }
  return true;
}

// The lines a Shift run adds to the batch file; none when the extra-command
// file is absent or the user cancels the mail settings.
std::vector<std::string> ExtraCommandLines(CMxDataMng& model, const std::string& stemName, const RunHooks& hooks) {
  const auto lines = ReadExtraCommandLines(hooks.extraCommandFile);
  if (!lines) return {};
  std::string subject = model.m_strMailSubject;
  std::string recipients = model.m_strMailTo;
  if (!hooks.editMailSettings || !hooks.editMailSettings(subject, recipients)) return {};
  model.m_strMailSubject = subject;
  model.m_strMailTo = recipients;
  // Comes after the mail settings are stored, so a refused name drops the extra lines but keeps
  // the settings.
  if (HasRefusedBatchCharacter(stemName)) {
    Warn(kRefusedStem);
    return {};
  }
  std::vector<std::string> expanded;
  for (const std::string& line : *lines) expanded.push_back(ExpandExtraCommand(line, stemName, subject, recipients));
  return expanded;
}

RunOutcome Run(const CRunRequest& request, const RunHooks& hooks, bool monitor) {
  CMxDataMng& model = *request.model;
  // The kind is the type plus 1, so a dynamic run (1) asks for check 2. Without a hook the check
  // is passed over.
  if (hooks.passDataCheck && !hooks.passDataCheck(model, request.type + 1)) return {};
  if (!monitor && request.type == kDynamic && !model.ConfirmOutputSize(1)) return {};

  std::string analysisPath = request.analysisPath;
  if (analysisPath.empty()) {
    const auto chosen = ChooseAnalysisFile(request);
    if (!chosen) return {};
    analysisPath = *chosen;
  }
  const std::string stem = RunFileStem(analysisPath);
  if (!SparesDocument(stem, request.documentPath)) return {};
  if (request.type == kPushover) model.EvalSteelPlates();

  // The document is saved before the solver input is written, so Cancel or a failed save ends the
  // run with no input file made. A missing save hook counts as a failed save.
  if (g_bModified) {
    if (Ask().Message(kSaveQuestion, vorn::Buttons::okCancel, vorn::Icon::question) != vorn::Answer::ok) return {};
    if (!hooks.saveDocument || !hooks.saveDocument()) {
      Warn(kSaveFailed);
      return {};
    }
  }

  RunOutcome outcome;
  std::string error;
  {
    CWaitCursor wait;
    if (!WriteSolverInput(model, stem + ".dat", request.type, error)) {
      Warn(error);
      return {};
    }
  }
  g_bAnalysisSaved = 1;
  // From here each return hands back the outcome, so a failure in a later file still lets
  // PrepareAnalysis make the scrambled copy of the input.
  outcome.wroteInput = true;
  outcome.inputPath = stem + ".dat";

  if (request.type == kPushover) {
    error = model.Serialize4H(stem + ".hot");
    if (!error.empty()) {
      Warn(error);
      return outcome;
    }
  }
  std::vector<std::string> extraLines;
  if (!monitor && model.m_nRunKeyState == 1) extraLines = ExtraCommandLines(model, StemName(analysisPath), hooks);
  const std::string batch = BatchText(SolverCommand(g_strExeDir, request.solver), extraLines);
  if (!WriteTextFile(stem + ".bat", vorn::ToCp932(batch), error)) {
    Warn(error);
    return outcome;
  }
  // The single blank replaces the old output. A failed write only brings the warning that a run
  // may still be going on; the outcome stands.
  if (monitor && !WriteTextFile(stem + ".out", " ", error)) Warn(kOutputBusy);
  return outcome;
}

}  // namespace

std::string ProgramFileIn(const std::string& directory, const std::string& name) {
  const std::string path = directory + name;
  if (Exists(path)) return path;
  constexpr size_t kExe = 4;
  // The size test keeps a bare ".exe" from becoming an empty name. "quil3s.exe" is looked for
  // first as it stands, then as "quil3s".
  if (name.size() > kExe && name.compare(name.size() - kExe, kExe, ".exe") == 0) {
    const std::string native = directory + name.substr(0, name.size() - kExe);
    if (Exists(native)) return native;
  }
  return path;
}

std::string MonitorProgramPath() {
  const std::string path = ProgramFileIn(g_strExeDir, "brolt.exe");
  return Exists(path) ? path : std::string();
}

std::string ExpandExtraCommand(std::string line, const std::string& stem, const std::string& subject,
                               const std::string& recipients) {
  ReplaceAllText(line, stem, "%name%");
  ReplaceAllText(line, subject, "%subject%");
  ReplaceAllText(line, recipients, "%mail%");
  return line;
}

std::string ProposedAnalysisFile(const std::string& documentPath, double loadFactor) {
  std::string name = RemoveExtension(documentPath);
  // A factor within 1e-10 of zero counts as no direction. For "/w/frame.x", 1.5 gives
  // "/w/frame_正方向.dat", -1.5 gives "/w/frame_負方向.dat", and 0, the default of a request, gives
  // "/w/frame.dat".
  if (loadFactor > kDirectionThreshold)
    name += "_正方向";
  else if (loadFactor < -kDirectionThreshold)
    name += "_負方向";
  return name + ".dat";
}

RunOutcome RunAnalysisBatch(const CRunRequest& request, const RunHooks& hooks) { return Run(request, hooks, false); }

RunOutcome RunAnalysisMonitor(const CRunRequest& request, const RunHooks& hooks) { return Run(request, hooks, true); }

void PrepareAnalysis(const CRunRequest& request, const RunHooks& hooks) {
  // Ctrl without the monitor program falls back to the batch form, which then adds no extra
  // commands because the key state is 2, not 1.
  const bool monitor = request.model->m_nRunKeyState == 2 && !MonitorProgramPath().empty();
  const RunOutcome outcome = monitor ? RunAnalysisMonitor(request, hooks) : RunAnalysisBatch(request, hooks);
  if (!outcome.wroteInput) return;
  const std::string copyPath = RemoveExtension(outcome.inputPath) + ".ana";
  const std::string error = MakeScrambledCopy(outcome.inputPath, copyPath, g_nCopyKey);
  if (!error.empty()) Warn(error);
}

void ShowAnalysisResults(const std::string& documentPath) {
  std::string name = ShortPathOf(documentPath);
  if (name.empty()) name = "NoName";
  name = RemoveExtension(name) + ".dat.in";
  // An unreadable file only brings a warning; the start of the viewer is tried all the same.
  if (::access(name.c_str(), R_OK) != 0) Warn("解析結果情報ﾌｧｲﾙ" + name + "が開けません");

  const std::string program = ProgramFileIn(g_strExeDir, "Skarnview.exe");
  const QFileInfo info(QString::fromStdString(program));
  // 0 means the program was started. Otherwise 2 stands for no such file, 5 for one that may not
  // be executed and 11 for a failed start, and WinExecErrorText makes the message from it.
  int failure = 0;
  if (!info.exists())
    failure = 2;
  else if (!info.isExecutable())
    failure = 5;
  else if (!QProcess::startDetached(info.absoluteFilePath(), {QString::fromStdString(name)}))
    failure = 11;
  if (failure) Warn(WinExecErrorText(failure, program));
}

std::string ExtraCommandFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString() + "/postcmd.txt";
}
