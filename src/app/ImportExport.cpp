// The document's import and export commands: the commands' logic with the
// import dialog, and what an import leaves on the document.
#include <QApplication>

#include "app/ImportDlg.h"
#include "app/WorkCopyOwner.h"
#include "app/ZVornDoc.h"
#include "io/ImportCommands.h"

namespace {

// After an import: a replaced model is the file's, under the file's name
// without its extension and not modified; a merged one is modified.
void FinishImport(CZVornDoc& doc, const ImportOutcome& outcome) {
  switch (outcome.result) {
    case ImportResult::declined: return;
    case ImportResult::replaced:
      doc.SetPathName(outcome.pathName);
      g_bModified = 0;
      g_bAnalysisSaved = 0;
      doc.SetModifiedFlag(false);
      emit doc.ModelReplaced();
      break;
    case ImportResult::merged:
      g_bModified = 1;
      doc.SetModifiedFlag(true);
      break;
    case ImportResult::noFile:
    case ImportResult::failed: break;
  }
  doc.UpdateAllViews();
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
  FinishImport(*this, ::ImportData(DataMng(), kind, options, g_bModified != 0));
}

void CZVornDoc::OnImportZdu() { ImportData("zdu", nullptr); }
void CZVornDoc::OnImportZfu() { ImportData("zfu", nullptr); }

void CZVornDoc::OnImportText() {
  FinishImport(*this, ImportSolverText(DataMng(), g_bModified, AskImportOptions));
}

void CZVornDoc::OnExportZdu() { ExportData("zdu"); }
void CZVornDoc::OnExportZfu() { ExportData("zfu"); }
void CZVornDoc::OnExportText() { ExportSolverText(DataMng(), GetPathName()); }
void CZVornDoc::OnExportInspection() { ExportData("chk"); }
