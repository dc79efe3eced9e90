#include "app/ZVornDoc.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/ProgramPaths.h"
#include "app/TextRoutines.h"
#include "model/DataMng.h"
#include "model/Document.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"

int g_bModified = 0;
int g_bAnalysisSaved = 0;
int g_nSolverRealSize = 0;
int g_nSolverIntSize = 0;

CZVornDoc::CZVornDoc() : CZVornDoc(std::make_unique<CMxDataMng>()) {}

CZVornDoc::CZVornDoc(std::unique_ptr<CMxDataMng> model) : m_nDataVersion(g_nDataVersion), m_pDataMng(std::move(model)) {
  g_nSolverRealSize = 0;
  g_nSolverIntSize = 0;
  // The data check looks for the initial-state files of the solvers beside the program.
  m_pDataMng->m_strExeDir = g_strExeDir;
}

CZVornDoc::~CZVornDoc() = default;

void CZVornDoc::SetPathName(const std::string& path) {
  TakeNames(NamesOf(path));
  emit TitleChanged();
}

CZVornDoc::Names CZVornDoc::NamesOf(const std::string& path) {
  Names names;
  names.path = path;
  const size_t slash = path.rfind('/');
  names.title = slash == std::string::npos ? path : path.substr(slash + 1);
  names.isFile = path != kNewDocumentName;
  if (!names.isFile) return names;
  names.documentPath = path;
  names.documentDirectory = DirectoryOfPath(path) + "/";
  names.modelDirectory = names.documentDirectory;
  return names;
}

void CZVornDoc::TakeNames(Names&& names) noexcept {
  m_strPathName.swap(names.path);
  m_strTitle.swap(names.title);
  if (!names.isFile) return;
  m_pDataMng->m_print.documentPath.swap(names.documentPath);
  m_pDataMng->m_print.documentDirectory.swap(names.documentDirectory);
  m_pDataMng->m_strDocDir.swap(names.modelDirectory);
}

void CZVornDoc::SetTitle(const std::string& title) {
  m_strTitle = title;
  emit TitleChanged();
}

bool CZVornDoc::NeedsFileName() const {
  if (m_strPathName.empty() || m_strPathName == kNewDocumentName) return true;
  // A file that is gone or cannot be written is saved under a name asked for.
  return ::access(m_strPathName.c_str(), W_OK) != 0;
}

void CZVornDoc::Save(const std::string& path) {
  SaveDocument(*m_pDataMng, path);
  g_bModified = 0;
  g_bAnalysisSaved = 0;
  SetModifiedFlag(false);
  SetPathName(path);
}

void CZVornDoc::OnFileNew() {
  m_pDataMng->ClearAll();
  m_pDataMng->m_strDocDir.clear();
  m_strPathName = kNewDocumentName;
  SetTitle(kNewDocumentName);
  emit ModelReplaced();
  UpdateAllViews();
  g_bModified = 0;
  g_bAnalysisSaved = 0;
  SetModifiedFlag(false);
}

void CZVornDoc::UpdateAllViews() { emit ViewsNeedUpdate(); }

namespace {

// Runs the step; false when it failed.
template <class Step>
bool Attempted(Step&& step) noexcept {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool CZVornDoc::AnnounceReplacedModel() noexcept {
  const auto replaced = [this] { emit ModelReplaced(); };
  const bool letGo = Attempted(replaced) || Attempted(replaced);
  const bool titled = Attempted([this] { emit TitleChanged(); });
  const bool updated = Attempted([this] { UpdateAllViews(); });
  return letGo && titled && updated;
}

void SayModelNotShown() noexcept {
  try {
    vorn::CurrentPrompts().Message(kModelNotShownText, vorn::Buttons::ok, vorn::Icon::warning);
  } catch (...) {
    std::fprintf(stderr, "vorn: %s\n", kModelNotShownText);
  }
}

// A write announces itself before it is done: the windows follow once it is.
void CZVornDoc::NotifyTableChanged(int tableId) {
  if (std::find(m_aChangedTables.begin(), m_aChangedTables.end(), tableId) != m_aChangedTables.end()) return;
  m_aChangedTables.push_back(tableId);
  if (m_aChangedTables.size() > 1) return;
  vorn::Later(this, [this] {
    for (const int changed : std::exchange(m_aChangedTables, {})) emit TableChanged(changed);
  });
}
