/*
 * Turns menu commands into solver runs. AttachAnalysisCommands binds table entries to CZVornDoc
 * handlers; a condition handler copies values from the model into its dialog, writes them back
 * once it is accepted, and hands a CRunRequest to the document's PrepareAnalysis. That method adds
 * dialogs and the save command as hooks and calls the global PrepareAnalysis for the file work.
 * Changed values set g_bModified, which makes the run ask for a save, so they must be stored
 * before the request is handed on.
 */
#include "app/AnalysisCommands.h"

#include <QApplication>

#include "app/AnalysisRun.h"
#include "app/AppSettings.h"
#include "app/CommandTable.h"
#include "app/DynamicCondDlg.h"
#include "app/ErrCheckDlg.h"
#include "app/MailNotifyDlg.h"
#include "app/MainFrame.h"
#include "app/StaticCondDlg.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/SolverProcesses.h"

namespace {

QWidget* DialogParent() { return QApplication::activeWindow(); }

// Stores the value and tells whether it changed.
template <class T>
bool Store(T& field, const T& value) {
  // Compared before the assignment, since afterwards the two are equal and no change would be
  // seen.
  const bool changed = !(field == value);
  field = value;
  return changed;
}

CRunRequest Request(CZVornDoc& doc, const char* solver, const std::string& analysisPath, int type,
                    double loadFactor = 0.0) {
  // Filled by position, so the order must follow the fields of CRunRequest. The model goes in as a
  // pointer and must outlive the request.
  return {solver, doc.RunDocumentPath(), analysisPath, type, g_bCheckBeforeAnalysis, &doc.DataMng(), loadFactor};
}

// Leaves the static or pushover dialog; false when cancelled.
bool EditStaticConditions(CMxDataMng& model, CStaticAnalysisDlg& dlg, bool pushover) {
  CMxAnalysis& a = model.m_analysis;
  dlg.m_nType = a.m_nType;
  dlg.m_nMaxIter = a.m_nMaxIter;
  dlg.m_dTold = a.m_dTold;
  dlg.m_dTolp = a.m_dTolp;
  if (pushover) {
    dlg.m_nLoadCase = model.m_weight.m_nPushoverCase;
    dlg.m_dLoadFactor = model.m_weight.m_dLoadFactor;
  }
  if (dlg.DoModal() != QDialog::Accepted) return false;
  bool changed = Store(a.m_nType, dlg.m_nType);
  // The |= evaluates its right side every time; with || the later values would not be stored once
  // one had changed.
  changed |= Store(a.m_nMaxIter, dlg.m_nMaxIter);
  changed |= Store(a.m_dTold, dlg.m_dTold);
  changed |= Store(a.m_dTolp, dlg.m_dTolp);
  if (pushover) {
    changed |= Store(model.m_weight.m_nPushoverCase, dlg.m_nLoadCase);
    changed |= Store(model.m_weight.m_dLoadFactor, dlg.m_dLoadFactor);
  }
  if (changed) g_bModified = 1;
  // Kept outside the change test: the key held is not a change to the document, but
  // PrepareAnalysis reads it to choose the form of the run.
  model.m_nRunKeyState = dlg.m_nRunKeyState;
  return true;
}

bool HasDocument(CommandContext& ctx) { return ctx.doc != nullptr; }

}  // namespace

std::string CZVornDoc::RunDocumentPath() const {
  // An empty path makes the run ask for an analysis file instead of using the document's path.
  return GetPathName() == kNewDocumentName ? std::string() : GetPathName();
}

void CZVornDoc::PrepareAnalysis(const CRunRequest& request) {
  RunHooks hooks;
  hooks.passDataCheck = [](CMxDataMng& model, int kind) { return PassDataCheckForRun(model, kind, DialogParent()); };
  hooks.saveDocument = [this] {
    // File/Save: asks for a name where the document has no file of its own yet.
    if (g_pMainFrame) g_pMainFrame->RunCommand(command::kFileSave);
    // The command's success is read from the state it leaves: no pending changes and a file name
    // of its own.
    return g_bModified == 0 && !NeedsFileName();
  };
  hooks.editMailSettings = [](std::string& subject, std::string& recipients) {
    CMailNotifyDlg dlg(DialogParent());
    dlg.m_strSubject = subject;
    dlg.m_strRecipients = recipients;
    if (dlg.DoModal() != QDialog::Accepted) return false;
    subject = dlg.m_strSubject;
    recipients = dlg.m_strRecipients;
    return true;
  };
  hooks.extraCommandFile = ExtraCommandFilePath();
  ::PrepareAnalysis(request, hooks);
}

void CZVornDoc::OnStaticAnalysis() {
  CStaticAnalysisDlg dlg(DialogParent());
  if (!EditStaticConditions(DataMng(), dlg, false)) return;
  PrepareAnalysis(Request(*this, "quil3s.exe", RunDocumentPath(), 0));
}

void CZVornDoc::OnPushoverAnalysis() {
  CPushoverDlg dlg(DialogParent());
  if (!EditStaticConditions(DataMng(), dlg, true)) return;
  // The empty path makes the run ask for its file each time; the proposed name carries the sign of
  // the load factor just stored, so the two directions get different names.
  PrepareAnalysis(Request(*this, "quil3s.exe", "", 3, DataMng().m_weight.m_dLoadFactor));
}

void CZVornDoc::OnDynamicAnalysis() {
  CMxDataMng& model = DataMng();
  CMxDynamic& d = model.m_dynamic;
  CDynaDlg dlg(DialogParent());
  dlg.m_dAlpha = d.m_dAlpha;
  dlg.m_dEnd = d.m_dEnd;
  dlg.m_nMaxIter = d.m_nMaxIter;
  dlg.m_nSteps = d.m_nSteps;
  dlg.m_dTolp = d.m_dTolp;
  dlg.m_dTolp2 = d.m_dTolp2;
  dlg.m_dStart = d.m_dStart;
  dlg.m_nOutputInterval = model.m_output.m_nInterval;
  dlg.m_nType = d.m_nType;
  if (dlg.DoModal() != QDialog::Accepted) return;
  bool changed = Store(d.m_dAlpha, dlg.m_dAlpha);
  changed |= Store(d.m_dEnd, dlg.m_dEnd);
  changed |= Store(d.m_nMaxIter, dlg.m_nMaxIter);
  changed |= Store(d.m_nSteps, dlg.m_nSteps);
  changed |= Store(d.m_dTolp, dlg.m_dTolp);
  changed |= Store(d.m_dTolp2, dlg.m_dTolp2);
  changed |= Store(d.m_dStart, dlg.m_dStart);
  changed |= Store(model.m_output.m_nInterval, dlg.m_nOutputInterval);
  changed |= Store(d.m_nType, dlg.m_nType);
  if (changed) g_bModified = 1;
  model.m_nRunKeyState = dlg.m_nRunKeyState;
  model.UpdateCheckpointStep();
  if (dlg.m_nResult == 3) PrepareAnalysis(Request(*this, "quil3d.exe", RunDocumentPath(), 1));
}

void CZVornDoc::OnEigenAnalysis() {
  CMxDataMng& model = DataMng();
  CEigenAnalysisDlg dlg(DialogParent());
  // A stored count below 1 is shown as 5: 0 gives 5, 8 stays 8. The model keeps its own value
  // until the dialog is accepted.
  dlg.m_nModes = model.m_eigen.m_nModes < 1 ? 5 : model.m_eigen.m_nModes;
  if (dlg.DoModal() != QDialog::Accepted) return;
  // Returns before Store, so a refused count changes neither the model nor g_bModified and
  // prepares no run.
  if (dlg.m_nModes < 1) {
    vorn::CurrentPrompts().Message("ﾓｰﾄﾞ数は 1 以上を指定してください．", vorn::Buttons::ok, vorn::Icon::warning);
    return;
  }
  if (Store(model.m_eigen.m_nModes, dlg.m_nModes)) g_bModified = 1;
  model.m_nRunKeyState = dlg.m_nRunKeyState;
  PrepareAnalysis(Request(*this, "quil3m.exe", RunDocumentPath(), 2));
}

void CZVornDoc::OnShowAnalysisResults() { ShowAnalysisResults(RunDocumentPath()); }

void SetSolverPriority(bool lower) {
  const int changed =
      vorn::SetTasksPriority(vorn::kSolverProcessNames, lower ? vorn::TaskPriority::idle : vorn::TaskPriority::normal);
  vorn::CurrentPrompts().Message(vorn::StrFormat(" 対象プロセス数は %d 個でした。", changed), vorn::Buttons::ok,
                                 vorn::Icon::information);
}

void AttachAnalysisCommands(std::vector<CommandEntry>& table) {
  struct Command {
    int id;
    void (CZVornDoc::*handler)();
  };
  static const Command kDocumentCommands[] = {
      {32802, &CZVornDoc::OnStaticAnalysis}, {32824, &CZVornDoc::OnPushoverAnalysis},
      {32803, &CZVornDoc::OnDynamicAnalysis}, {32812, &CZVornDoc::OnEigenAnalysis},
      {32811, &CZVornDoc::OnShowAnalysisResults},
  };
  for (CommandEntry& entry : table) {
    for (const Command& c : kDocumentCommands)
      if (entry.id == c.id) {
        // The member pointer is copied into the lambda, while the document is taken from the
        // context at call time. Without a document the command does nothing.
        entry.handler = [handler = c.handler](CommandContext& ctx) {
          if (ctx.doc) (ctx.doc->*handler)();
        };
        entry.update = [](CommandContext& ctx, CCmdUI& ui) { ui.Enable(HasDocument(ctx)); };
      }
    // 32878 lowers the priority and 32879 restores it. Neither needs a document, so no update that
    // could disable them is set.
    if (entry.id == 32878 || entry.id == 32879) {
      entry.handler = [lower = entry.id == 32878](CommandContext&) { SetSolverPriority(lower); };
      entry.update = nullptr;
    }
  }
}
