#include "app/ZVornDoc.h"

#include <unistd.h>

#include <QMdiSubWindow>
#include <algorithm>
#include <string_view>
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
  SetTitle(kNewDocumentName);
  m_strPathName = kNewDocumentName;
  m_pDataMng->ClearAll();
  m_pDataMng->m_strDocDir.clear();
  AnnounceReplacedModel();  // the title was shown above
  g_bModified = 0;
  g_bAnalysisSaved = 0;
  SetModifiedFlag(false);
}

void CZVornDoc::UpdateAllViews() { emit ViewsNeedUpdate(); }

void CZVornDoc::AddFollower(QObject* part) {
  std::erase_if(m_aFollowers, [](const QPointer<QObject>& follower) { return follower.isNull(); });
  m_aFollowers.emplace_back(part);
  m_aLeftBehind.reserve(m_aFollowers.size());
}

namespace {

// The window a part belongs to; the part itself when it stands in none.
QObject* WindowOf(QObject* part) {
  for (QObject* o = part; o; o = o->parent())
    if (qobject_cast<QMdiSubWindow*>(o)) return o;
  return part;
}

}  // namespace

bool CZVornDoc::IsLeftBehind(QObject* part) const noexcept {
  return std::find(m_aLeftBehind.begin(), m_aLeftBehind.end(), WindowOf(part)) != m_aLeftBehind.end();
}

void CZVornDoc::LeaveBehind(QObject* part) noexcept {
  if (!IsLeftBehind(part) && m_aLeftBehind.size() < m_aLeftBehind.capacity()) m_aLeftBehind.push_back(WindowOf(part));
}

void CZVornDoc::Tell(QObject* part, const std::function<void()>& follow) noexcept {
  if (IsLeftBehind(part)) return;
  try {
    follow();
  } catch (...) {
    LeaveBehind(part);
  }
}

// The windows' parts catch what stops them; a signal that stops all the same
// (a receiver that is no window's) may have left any window untold.
bool CZVornDoc::Announce(bool replaced, bool& titled) noexcept {
  const auto told = [this](void (CZVornDoc::*signal)()) noexcept {
    try {
      (this->*signal)();
      return true;
    } catch (...) {
      return false;
    }
  };
  m_aLeftBehind.clear();
  m_bAnnouncing = true;
  const bool letGo = !replaced || told(&CZVornDoc::ModelReplaced);
  titled = told(&CZVornDoc::TitleChanged);
  const bool shown = told(&CZVornDoc::ViewsNeedUpdate);
  m_bAnnouncing = false;
  if (letGo && shown) return true;
  for (const QPointer<QObject>& follower : m_aFollowers)
    if (follower) LeaveBehind(follower);
  return false;
}

bool CZVornDoc::AnnounceReplacedModel() noexcept {
  bool titled = true;
  Announce(true, titled);
  CloseLeftBehind();
  return titled;
}

void CZVornDoc::AnnounceChangedModel() noexcept {
  bool titled = true;
  const bool whole = Announce(false, titled) && m_aLeftBehind.empty();
  m_aLeftBehind.clear();  // its room stays
  if (!whole) vorn::Say(kModelNotShownText, vorn::Icon::warning);
}

// Closed at once, before anything could paint them from rows the model no
// longer holds. A part that stands in no window follows the document no more.
void CZVornDoc::CloseLeftBehind() noexcept {
  if (m_aLeftBehind.empty()) return;
  std::string text;
  try {
    text = kWindowsClosedText;
    for (QObject* window : m_aLeftBehind)
      if (auto* frame = qobject_cast<QMdiSubWindow*>(window)) text += "\n" + frame->windowTitle().toStdString();
  } catch (...) {
    text.clear();  // said without the titles
  }
  for (QObject* window : m_aLeftBehind) {
    if (qobject_cast<QMdiSubWindow*>(window))
      delete window;
    else
      disconnect(this, nullptr, window, nullptr);
  }
  m_aLeftBehind.clear();  // its room stays
  vorn::Say(text.empty() ? std::string_view(kWindowsClosedText) : std::string_view(text), vorn::Icon::warning);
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
