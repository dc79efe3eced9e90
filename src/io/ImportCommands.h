#pragma once
// The import and export commands of the document without their windows: the
// formats with their file-dialog texts, the file names proposed, the
// questions, and the reading and writing of the chosen file. Everything the
// user is asked goes through the current prompts; the import options come
// from a function the caller gives (the import dialog in the program).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/ErrorText.h"
#include "io/ImportMerge.h"

// A file format of the commands, by its extension without the dot.
struct FileFormat {
  const char* kind;
  const char* filter;     // "description|pattern||"
  const char* saveTitle;
  const char* openTitle;  // null for a format that is only written
};
const FileFormat* FindFileFormat(std::string_view kind);

// The path without its extension: the part from the last "." on, when that
// dot comes after the last "/".
std::string RemoveExtension(const std::string& path);
// The file name an export proposes: the document's path without its
// extension, then "." and the kind ("." and the kind for a document never saved).
std::string ExportFileName(const std::string& documentPath, std::string_view kind);
// The filter in the form the prompts take: "description;;description".
std::string DialogFilter(std::string_view filter);

inline constexpr char kLongFormatQuestion[] = "ロングフォーマットですか？";
inline constexpr char kDiscardChangesQuestion[] = "編集中のﾌｧｲﾙは変更されています.\n破棄してもよろしいですか？";

// Asks for a file to save (the proposed name from the document's path) and
// writes it in the format of the kind; "dat" writes the solver text of the
// mode. Written through a temporary file, so that a failure leaves an earlier
// file whole. True when the file was written.
bool ExportData(CMxDataMng& model, const std::string& documentPath, std::string_view kind, int mode = -1);

// How an import ended.
enum class ImportResult {
  declined,   // Cancel to the question about the changes or to the import options
  noFile,     // the file dialog was cancelled
  failed,     // the file could not be read, or the merge was refused: the model as it was
  replaced,   // the model is the file's
  merged,     // the file's model was added
};
struct ImportOutcome {
  ImportResult result;
  std::string pathName;  // after a replace: the file's path without its extension
  // The messages on what the reading passed over, for ShowImportNotes once
  // the caller has finished the import; a replace makes them before the
  // model is replaced.
  std::vector<std::string> notes;
};

// Called by a replacing import with the file's path without its extension
// before the open model is replaced: the caller makes there what it needs to
// finish the import (the document's new names), so that nothing after the
// replace can fail. When it throws, the import fails with the model as it was.
using PrepareReplace = std::function<void(const std::string& pathName)>;

// Asks for a file to open and reads it into the model: replacing it (no
// options, or bReplace) or merging into it. `modified` is whether the model
// holds unsaved changes, which a replace asks to discard first. Nothing
// after the model is replaced can fail; the notes are left to the caller.
ImportOutcome ImportData(CMxDataMng& model, std::string_view kind, const ImportOptions* options, bool modified,
                         const PrepareReplace& prepare = {});

// Shows the import's notes; one that cannot be shown (memory runs short) is
// left out, and the import stays done.
void ShowImportNotes(const ImportOutcome& outcome) noexcept;

// The message after an import that passed over lines of the file: the first
// few with their line numbers and reasons, and how many more; empty when the
// reading passed over nothing.
std::string PassedOverText(const CMxDataMng::TextReadReport& report);

// The options the import dialog starts from: replace, nothing else.
ImportOptions InitialImportOptions();

// The solver-text import: asks whether the file has the long layout, lets
// `chooseOptions` give the options (nothing when cancelled) and imports.
// `modified` is read once the options are chosen: what choosing them asks
// may register an editor's work into the model.
// g_bLongFormat is back as it was afterwards, also when the import fails.
using ChooseImportOptions = std::function<std::optional<ImportOptions>(const ImportOptions&)>;
ImportOutcome ImportSolverText(CMxDataMng& model, const int& modified, const ChooseImportOptions& chooseOptions,
                               const PrepareReplace& prepare = {});

// The full solver-text export in the layout the user answers for; g_bLongFormat
// is back as it was afterwards.
bool ExportSolverText(CMxDataMng& model, const std::string& documentPath);
