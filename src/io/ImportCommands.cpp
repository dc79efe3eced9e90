/*
 * Runs the document's file exports and imports from first question to last message. A kind such as
 * "dat" selects a row of the format table, which supplies the dialog texts; the same kind then
 * selects the writer or reader. An export asks for a path, writes and warns on failure. An import
 * settles the question about unsaved changes, opens the chosen file, and only then merges into the
 * model or fills a fresh one that replaces it. The solver-text entry points wrap these two,
 * setting g_bLongFormat for the whole run because the card layout depends on it.
 */
#include "io/ImportCommands.h"

#include <exception>
#include <stdexcept>

#include "io/Exchange.h"
#include "io/InspectionFile.h"
#include "io/ReplacingImport.h"
#include "io/SolverText.h"
#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/ScopedValue.h"
#include "records/CardFormat.h"

namespace {

// A null openTitle marks a format that ImportData turns down before it asks anything.
constexpr FileFormat kFormats[] = {
    {"zdu", "Z-TARVIK/NLﾌｧｲﾙ(*.zdu)|*.zdu||", "Z-TARVIK/NL形式で保存", "Z-TARVIK/NL形式ﾌｧｲﾙ"},
    {"zfu", "Z-OSKEL3Dﾌｧｲﾙ(*.zfu)|*.zfu||", "Z-OSKEL3D形式で保存", "Z-OSKEL3D形式ﾌｧｲﾙ"},
    {"dat", "FemDatﾌｧｲﾙ(*.dat)|*.dat||", "MIRVU-FEM形式で保存", "FemDat形式ﾌｧｲﾙ"},
    {"chk", "点検箇所定義ﾌｧｲﾙ(*.chk)|*.chk||", "点検箇所定義形式で保存", nullptr},
};

constexpr char kDroppedBearingsText[] = "種類が 1 から 3 のいずれでもない支承データ %d 行は読み込まれませんでした。";
constexpr char kNothingReadText[] = "ﾌｧｲﾙには読み込めるデータがありません。編集中のデータはそのままです。";
constexpr char kPassedOverHead[] = "次の行はそのままでは読み込めませんでした。";
constexpr char kPassedOverMore[] = "ほか %d 行";
// Indexed by the numeric value of a passed line's reason, so the order here must follow that
// enumeration.
constexpr const char* kPassReasonTexts[] = {"不明なキーワード", "セクションの外の行", "途中で切れたカード",
                                            "追加読み込みでは読まないセクション"};
// The bytes of a line shown in the message.
constexpr size_t kMostShownLineBytes = 40;

// A replacing reading that found nothing to read: the open model stays.
class NothingReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A line of the file as the message shows it: control bytes as blanks,
// trimmed, cut short.
std::string ShownLine(std::string_view cp932) {
  std::string bytes(cp932);
  // The cast keeps bytes from 0x80 up out of the test where char is signed. Trail bytes of CP932
  // start at 0x40 and leave out 0x7F, so blanking byte by byte cannot split a two-byte character.
  for (char& c : bytes)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  bytes = std::string(Trim(bytes));
  // The limit counts CP932 bytes, so the cut has to come before the conversion.
  if (bytes.size() > kMostShownLineBytes) bytes.resize(vorn::Cp932SafeLength(bytes, kMostShownLineBytes));
  return vorn::FromCp932(bytes);
}

vorn::Prompts& Ask() { return vorn::CurrentPrompts(); }

void Warn(const std::string& text) { Ask().Message(text, vorn::Buttons::ok, vorn::Icon::warning); }

// The messages on the rows the reading dropped and the lines it passed over.
std::vector<std::string> NotReadNotes(const CMxDataMng::TextReadReport& report) {
  std::vector<std::string> notes;
  const int dropped = report.droppedBearings + report.droppedPinBearings;
  if (dropped > 0) notes.push_back(vorn::StrFormat(kDroppedBearingsText, dropped));
  if (report.passedOverCount > 0) notes.push_back(PassedOverText(report));
  return notes;
}

// Writes the file of the kind; returns the error text, empty on success.
std::string WriteFile(CMxDataMng& model, std::string_view kind, const std::string& path, int mode) {
  // The mode matters to "dat" alone; a kind that is neither "dat" nor "chk" is written as an
  // exchange file.
  if (kind == "dat") return SaveSolverText(model, path, mode);
  if (kind == "chk") return SaveInspectionFile(model, path);
  return SaveExchange(model, path);
}

int AskLongFormat() {
  // Any answer but yes selects the short layout.
  return Ask().Message(kLongFormatQuestion, vorn::Buttons::yesNo, vorn::Icon::question) == vorn::Answer::yes ? 1 : 0;
}

}  // namespace

const FileFormat* FindFileFormat(std::string_view kind) {
  for (const FileFormat& format : kFormats)
    if (kind == format.kind) return &format;
  return nullptr;
}

std::string RemoveExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  // A dot inside a folder name is no extension: "/a.b/model" comes back whole, while
  // "/a.b/model.dat" gives "/a.b/model".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string ExportFileName(const std::string& documentPath, std::string_view kind) {
  return RemoveExtension(documentPath) + "." + std::string(kind);
}

std::string DialogFilter(std::string_view filter) {
  std::string result;
  // Descriptions and patterns alternate; an empty description ends the list.
  for (size_t at = 0; at < filter.size();) {
    // For "FemDat(*.dat)|*.dat||" the first bar is at 13 and the next at 19, so the second round
    // starts at 20, finds a bar there at once and stops on the empty description. The result is
    // "FemDat(*.dat)"; the pattern between the bars is skipped.
    const size_t bar = filter.find('|', at);
    const std::string_view description = filter.substr(at, bar == std::string_view::npos ? bar : bar - at);
    if (description.empty()) break;
    if (!result.empty()) result += ";;";
    result += description;
    if (bar == std::string_view::npos) break;
    const size_t next = filter.find('|', bar + 1);
    if (next == std::string_view::npos) break;
    at = next + 1;
  }
  return result;
}

// False covers an unknown kind, a cancelled dialog and a failed writing; only the last shows a
// message.
bool ExportData(CMxDataMng& model, const std::string& documentPath, std::string_view kind, int mode) {
  const FileFormat* format = FindFileFormat(kind);
  if (!format) return false;
  const auto chosen =
      Ask().SaveFileName(format->saveTitle, DialogFilter(format->filter), ExportFileName(documentPath, kind));
  if (!chosen) return false;
  // A name typed without an extension takes the format's.
  std::string path = *chosen;
  // An unchanged result means that the path has no extension. One that differs from the kind is
  // kept: "model.txt" stays, with the content still chosen by the kind.
  if (RemoveExtension(path) == path) path.append(".").append(kind);
  if (const std::string error = WriteFile(model, kind, path, mode); !error.empty()) {
    Warn(error);
    return false;
  }
  return true;
}

ImportOutcome ImportData(CMxDataMng& model, std::string_view kind, const ImportOptions* options, bool modified,
                         const PrepareReplace& prepare) {
  const FileFormat* format = FindFileFormat(kind);
  if (!format || !format->openTitle) return {ImportResult::failed, {}, {}};
  // Only a replace discards the open model, so a merge skips the question about unsaved changes.
  const bool replacing = !options || options->bReplace;
  if (replacing && modified && !vorn::ConfirmedDiscard(Ask(), kDiscardChangesQuestion))
    return {ImportResult::declined, {}, {}};

  const auto chosen = Ask().OpenFileName(format->openTitle, DialogFilter(format->filter), "");
  if (!chosen) return {ImportResult::noFile, {}, {}};
  const std::string& path = *chosen;
  // The optional lets the archive be built inside the try block and still be there for the reading
  // below.
  std::optional<vorn::CTextArchive> ar;
  try {
    ar.emplace(vorn::CTextArchive::FromFile(path));
  } catch (const std::exception& error) {
    Warn(FileErrorMessage(path, error));
    return {ImportResult::failed, {}, {}};
  }

  CMxDataMng::TextReadReport report;
  ImportOutcome outcome{ImportResult::merged, {}, {}};
  try {
    if (!replacing) {
      // A merge refused over its placement or its offset has already shown its own message, so
      // none is added here.
      if (!model.ImportMerge(*ar, *options, &report)) return {ImportResult::failed, {}, {}};
    } else {
      // Whatever can fail comes before the model is replaced.
      outcome = {ImportResult::replaced, RemoveExtension(path), {}};
      if (prepare) prepare(outcome.pathName);
      ReadReplacing(model, [&](CMxDataMng& fresh) {
        // The exchange reading fills no report, so its outcome carries no notes.
        if (kind != "dat") return fresh.SerializeExchange(*ar);
        report = fresh.ReadSolverText(*ar);
        // Throwing here abandons the fresh model. The passed-over lines go into the error text,
        // because a failed outcome returns no notes.
        if (report.rowsRead == 0 && report.blocksRead == 0) {
          const std::string passed = PassedOverText(report);
          throw NothingReadError(passed.empty() ? kNothingReadText : std::string(kNothingReadText) + "\n\n" + passed);
        }
        outcome.notes = NotReadNotes(report);
      });
      return outcome;
    }
  } catch (const std::exception& error) {
    Warn(error.what());
    return {ImportResult::failed, {}, {}};
  }
  // The merged rows are in: notes that cannot be made are left out.
  try {
    outcome.notes = NotReadNotes(report);
  } catch (const std::exception&) {
  }
  return outcome;
}

void ShowImportNotes(const ImportOutcome& outcome) noexcept {
  for (const std::string& note : outcome.notes) {
    // The try block sits inside the loop so that one failing note does not keep the later ones
    // from being shown.
    try {
      Warn(note);
    } catch (const std::exception&) {
    }
  }
}

std::string PassedOverText(const CMxDataMng::TextReadReport& report) {
  if (report.passedOverCount == 0) return {};
  std::string text = kPassedOverHead;
  for (const CMxDataMng::PassedLine& passed : report.passedOver) {
    text += vorn::StrFormat("\n%d 行目: %s", passed.line, kPassReasonTexts[static_cast<int>(passed.reason)]);
    // The line's text is still CP932 and is converted by ShownLine, whereas the made text is
    // appended as it is.
    if (!passed.text.empty()) text += "「" + ShownLine(passed.text) + "」";
    if (!passed.made.empty()) text += "（" + passed.made + "）";
  }
  // The count can exceed the list: 12 lines passed over with 5 listed leaves 7 for the closing
  // line.
  const int unlisted = report.passedOverCount - static_cast<int>(report.passedOver.size());
  if (unlisted > 0) text += "\n" + vorn::StrFormat(kPassedOverMore, unlisted);
  return text;
}

ImportOptions InitialImportOptions() {
  ImportOptions options;
  options.bReplace = 1;
  return options;
}

ImportOutcome ImportSolverText(CMxDataMng& model, const int& modified, const ChooseImportOptions& chooseOptions,
                               const PrepareReplace& prepare) {
  // Set before the options are chosen and held until the return, since the merge also takes the
  // permitted number range from g_bLongFormat: up to 99999 in the short layout, INT_MAX in the
  // long one.
  vorn::ScopedValue<int> layout(g_bLongFormat, AskLongFormat());
  const std::optional<ImportOptions> options = chooseOptions(InitialImportOptions());
  if (!options) return {ImportResult::declined, {}, {}};
  // The options are passed even for a replace; their bReplace then decides.
  return ImportData(model, "dat", &*options, modified != 0, prepare);
}

bool ExportSolverText(CMxDataMng& model, const std::string& documentPath) {
  vorn::ScopedValue<int> layout(g_bLongFormat, AskLongFormat());
  return ExportData(model, documentPath, "dat", -1);
}
