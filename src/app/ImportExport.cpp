// The document's import and export commands: the commands' logic with the
// import dialog, and what an import leaves on the document.
#include <QApplication>
#include <utility>

#include "app/ImportDlg.h"
#include "app/WorkCopyOwner.h"
#include "app/ZVornDoc.h"
#include "io/ImportCommands.h"
#include "platform/Prompts.h"

namespace {

// After an import: a replaced model is the file's, under the file's name
// without its extension and not modified; a merged one is modified. The
// names were made before the model was replaced, so that the document takes
// them whole; a window that cannot show the new model is said (and closed,
// for a replaced model), and the import stays done. The notes come once the
// windows show the file's model.
void FinishImport(CZVornDoc& doc, const ImportOutcome& outcome, CZVornDoc::Names& names) {
  switch (outcome.result) {
    case ImportResult::declined: return;
    case ImportResult::replaced:
      doc.TakeNames(std::move(names));
      g_bModified = 0;
      g_bAnalysisSaved = 0;
      doc.SetModifiedFlag(false);
      if (!doc.AnnounceReplacedModel()) vorn::Say(kModelNotShownText, vorn::Icon::warning);
      break;
    case ImportResult::merged:
      g_bModified = 1;
      doc.SetModifiedFlag(true);
      doc.AnnounceChangedModel();
      break;
    case ImportResult::noFile:
    case ImportResult::failed: doc.UpdateAllViews(); break;
  }
  ShowImportNotes(outcome);
}

// Makes the document's names for a replacing import, before the model is replaced.
PrepareReplace NamesInto(CZVornDoc::Names& names) {
  return [&names](const std::string& pathName) { names = CZVornDoc::NamesOf(pathName); };
}

std::optional<ImportOptions> AskImportOptions(const ImportOptions& initial) {
  CImportDlg dialog(QApplication::activeWindow());
  dialog.m_options = initial;
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // A replace lets go of the editors' work copies with the old model.
  if (dialog.m_options.bReplace && !LetGoOfAllWorkCopies()) return std::nullopt;
  return dialog.m_options;
}

}  // namespace

void CZVornDoc::ExportData(const std::string& kind, int mode) { ::ExportData(DataMng(), GetPathName(), kind, mode); }

void CZVornDoc::ImportData(const std::string& kind, const ImportOptions* options) {
  if ((!options || options->bReplace) && !LetGoOfAllWorkCopies()) return;
  Names names;
  const ImportOutcome outcome = ::ImportData(DataMng(), kind, options, g_bModified != 0, NamesInto(names));
  FinishImport(*this, outcome, names);
}

void CZVornDoc::OnImportZdu() { ImportData("zdu", nullptr); }
void CZVornDoc::OnImportZfu() { ImportData("zfu", nullptr); }

void CZVornDoc::OnImportText() {
  Names names;
  const ImportOutcome outcome = ImportSolverText(DataMng(), g_bModified, AskImportOptions, NamesInto(names));
  FinishImport(*this, outcome, names);
}

void CZVornDoc::OnExportZdu() { ExportData("zdu"); }
void CZVornDoc::OnExportZfu() { ExportData("zfu"); }
void CZVornDoc::OnExportText() { ExportSolverText(DataMng(), GetPathName()); }
void CZVornDoc::OnExportInspection() { ExportData("chk"); }
