#include "app/ZVornApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTranslator>

#include "app/AboutDlg.h"
#include "app/AppSettings.h"
#include "app/Libraries.h"
#include "app/MainFrame.h"
#include "app/ProgramPaths.h"
#include "app/TextRoutines.h"
#include "app/WorkCopyOwner.h"
#include "app/ZVornDoc.h"
#include "io/ImportCommands.h"
#include "model/DataMng.h"
#include "model/Document.h"
#include "platform/AtomicFile.h"
#include "platform/FileFailure.h"
#include "platform/FileRead.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"

std::string g_strLastPath;

namespace {

constexpr int kNodeGridKind = 1;
const char kRecentSection[] = "Recent File List";
const char kDocumentFilter[] = "Fem ﾌｧｲﾙ (*.fem);;すべてのﾌｧｲﾙ (*)";
const char kDocumentExtension[] = ".fem";

vorn::Prompts& Ask() { return vorn::CurrentPrompts(); }

void Warn(const std::string& text) { Ask().Message(text, vorn::Buttons::ok, vorn::Icon::warning); }

int LittleEndianInt32(const unsigned char* bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
  return static_cast<int>(value);
}

// The file's refusal by the gate: its length and data version, read from its
// head alone. "" when it passes. Throws FileReadError.
std::string GateRefusal(const std::string& path) {
  vorn::CFileReader file(path, vorn::kMaxDocumentBytes);
  if (std::string refusal = CheckDocumentLength(file.Size()); !refusal.empty()) return refusal;
  unsigned char version[4] = {};
  if (const size_t read = file.Read(reinterpret_cast<char*>(version), 4); read < 4) return CheckDocumentLength(read);
  return CheckDocumentVersion(LittleEndianInt32(version));
}

std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CZVornApp::CZVornApp(vorn::Settings& settings) : m_settings(settings) {}

void CZVornApp::NameApplication() {
  QApplication::setOrganizationName(QStringLiteral("Mirvu"));
  QApplication::setApplicationName(QStringLiteral("Fem/Vorn"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorn"));
}

CZVornApp::~CZVornApp() {
  CloseDocument();
  m_pMainFrame.reset();
  if (m_pQtTranslator) QCoreApplication::removeTranslator(m_pQtTranslator.get());
}

void CZVornApp::LoadQtTranslations() {
  // Without the file the standard buttons and dialogs stay in English.
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return;
  QCoreApplication::installTranslator(translator.get());
  m_pQtTranslator = std::move(translator);
}

bool CZVornApp::InitInstance(const QStringList& arguments, const Directories& directories) {
  if (!m_pQtTranslator) LoadQtTranslations();
  ReadRecentFiles();
  const int showMaximized = ReadAppSettings(m_settings);
  SetProgramDirectories(directories.program, directories.userData);

  m_pMainFrame = std::make_unique<CMainFrame>(*this, m_settings);
  m_pMainFrame->setAcceptDrops(true);

  // The command line: an optional document path, else a new document.
  const QStringList files = arguments.mid(1);
  if (!files.isEmpty()) {
    if (!OpenDocumentFile(files.front().toStdString())) return false;
  } else {
    OnFileNew();
  }

  if (showMaximized)
    m_pMainFrame->showMaximized();
  else
    m_pMainFrame->showNormal();

  LoadLibraries(g_strDataDir, Ask());
  return true;
}

int CZVornApp::ExitInstance() {
  // The libraries were written at each change.
  WriteAppSettings(m_settings);
  return 0;
}

CZVornDoc* CZVornApp::OpenDocumentFile(const std::string& name) {
  // Every way of opening passes here: the command line, File/Open, the
  // recent-file list and files dropped on the window.
  const std::string path = AbsolutePath(name);
  std::string refusal;
  try {
    refusal = GateRefusal(path);
  } catch (const vorn::FileReadError& e) {
    Warn(vorn::WithCause("データファイルが存在しません", e.Cause()));
    return nullptr;
  }
  if (!refusal.empty()) {
    Warn(refusal);
    return nullptr;
  }
  if (!LetGoOfDocumentsWorkCopies()) return nullptr;
  if (g_bModified && !vorn::ConfirmedDiscard(Ask(), kDiscardChangesQuestion)) return nullptr;

  // The file is read into a new model before the open document is closed, so
  // that a damaged file leaves the open document as it was.
  std::unique_ptr<CMxDataMng> model;
  try {
    model = LoadDocument(path);
  } catch (const DocumentError& e) {
    Warn(e.what());
    return nullptr;
  }
  // The new document is made whole, names included, before the open one goes.
  auto doc = std::make_unique<CZVornDoc>(std::move(model));
  doc->SetPathName(path);
  std::string lastPath = path;
  ShowDocument(std::move(doc));
  g_bModified = 0;
  g_bAnalysisSaved = 0;
  g_strLastPath.swap(lastPath);
  try {
    AddToRecentFiles(path);
  } catch (const std::exception&) {  // the list stays as it was; the document is open
  }
  return m_pDoc.get();
}

// Once the open document is closed and the new one in its place, a window
// that cannot be made or shown (memory runs short) is said and the new
// document stays.
void CZVornApp::ShowDocument(std::unique_ptr<CZVornDoc> doc) {
  CloseDocument();
  m_pDoc = std::move(doc);
  g_pDataMng = &m_pDoc->DataMng();
  try {
    connect(m_pDoc.get(), &CZVornDoc::TitleChanged, m_pMainFrame.get(), &CMainFrame::UpdateTitle);
    m_pMainFrame->CreateFrame(kNodeGridKind, *m_pDoc);
    m_pMainFrame->UpdateTitle();
    m_pMainFrame->UpdateCommandUI();
  } catch (...) {
    vorn::Say(kModelNotShownText, vorn::Icon::warning);
  }
}

void CZVornApp::CloseDocument() {
  if (!m_pDoc) return;
  m_bClosingDocument = true;
  if (m_pMainFrame) {
    for (QMdiSubWindow* window : m_pMainFrame->MdiArea()->subWindowList()) delete window;
  }
  m_bClosingDocument = false;
  m_pDoc.reset();
  // The edits went with the document; nothing is asked about it later.
  g_bModified = 0;
  g_bAnalysisSaved = 0;
  if (m_pMainFrame) {
    m_pMainFrame->ShowMenuFor(false);
    m_pMainFrame->UpdateTitle();
    m_pMainFrame->UpdateCommandUI();
  }
}

bool CZVornApp::CanCloseFrame(QMdiSubWindow* frame) {
  if (m_bClosingDocument || !m_pDoc) return true;
  if (!LetGoOfWorkCopies({frame})) return false;
  const auto windows = m_pMainFrame->MdiArea()->subWindowList();
  const bool last = windows.size() == 1 && windows.front() == frame;
  return !last || SaveModified(true);
}

void CZVornApp::OnLastFrameClosed() {
  if (m_pDoc && m_pMainFrame->MdiArea()->subWindowList().isEmpty()) CloseDocument();
}

bool CZVornApp::LetGoOfDocumentsWorkCopies() { return !m_pDoc || LetGoOfAllWorkCopies(); }

bool CZVornApp::SaveAllModified() {
  if (!LetGoOfDocumentsWorkCopies()) return false;
  if (g_bModified && !vorn::ConfirmedDiscard(Ask(), "編集中のﾌｧｲﾙは変更されています.\n保存せずに終了してもよろしいですか？"))
    return false;
  if (g_bModified && !g_bAnalysisSaved &&
      !vorn::ConfirmedDiscard(Ask(), "解析データを保存せずに終了してもよろしいですか？\n解析データは<解析条件>ﾒﾆｭｰで保存できます。"))
    return false;
  // The edits were let go above; only the document's own mark is asked about.
  return SaveModified(false);
}

bool CZVornApp::SaveModified(bool anyEdit) {
  if (!m_pDoc || !(m_pDoc->IsModified() || (anyEdit && g_bModified))) return true;
  switch (Ask().Message(m_pDoc->GetTitle() + " への変更を保存しますか?", vorn::Buttons::yesNoCancel,
                        vorn::Icon::warning)) {
    case vorn::Answer::yes: return DoSave(m_pDoc->NeedsFileName());
    case vorn::Answer::no: return true;
    default: return false;
  }
}

void CZVornApp::OnFileNew(bool inPlace) {
  // An edited model is asked about first, as when it is closed.
  if (m_pDoc && !(LetGoOfDocumentsWorkCopies() && SaveModified(true))) return;
  if (inPlace && m_pDoc) {
    m_pDoc->OnFileNew();
    return;
  }
  auto doc = std::make_unique<CZVornDoc>();
  doc->SetTitle("NewFile" + std::to_string(++m_nNewDocuments));
  ShowDocument(std::move(doc));
}

void CZVornApp::OnFileOpen() {
  const auto path = Ask().OpenFileName("開く", kDocumentFilter, DirectoryOfPath(g_strLastPath));
  if (path) OpenDocumentFile(*path);
}

void CZVornApp::OnFileClose() {
  if (m_pDoc && LetGoOfDocumentsWorkCopies() && SaveModified(true)) CloseDocument();
}

void CZVornApp::OnFileSave() {
  if (m_pDoc) DoSave(m_pDoc->NeedsFileName());
}

void CZVornApp::OnFileSaveAs() {
  if (m_pDoc) DoSave(true);
}

bool CZVornApp::DoSave(bool askName) {
  std::string path = m_pDoc->GetPathName();
  if (askName) {
    std::string proposed = m_pDoc->GetTitle();
    if (proposed.find('.') == std::string::npos) proposed += kDocumentExtension;
    const std::string directory = DirectoryOfPath(path);
    const auto chosen =
        Ask().SaveFileName("名前を付けて保存", kDocumentFilter, directory.empty() ? proposed : directory + "/" + proposed);
    if (!chosen) return false;
    path = AbsolutePath(*chosen);
    if (FileName(path).find('.') == std::string::npos) path += kDocumentExtension;
  }
  try {
    m_pDoc->Save(path);
  } catch (const DocumentError& e) {
    Warn(e.what());
    return false;
  }
  g_strLastPath = path;
  AddToRecentFiles(path);
  return true;
}

void CZVornApp::OnFilePrintSetup() {
  QPageSetupDialog dialog(&Printer(), m_pMainFrame.get());
  dialog.exec();
}

QPrinter& CZVornApp::Printer() {
  if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>();
  return *m_pPrinter;
}

void CZVornApp::OpenRecentFile(int index) {
  if (index < 0 || index >= static_cast<int>(m_recentFiles.size())) return;
  const std::string path = m_recentFiles[index];
  OpenDocumentFile(path);
}

void CZVornApp::OnAppAbout() {
  CAboutDlg dialog(m_pMainFrame.get());
  dialog.exec();
}

void CZVornApp::AddToRecentFiles(const std::string& path) {
  std::erase(m_recentFiles, path);
  m_recentFiles.insert(m_recentFiles.begin(), path);
  if (m_recentFiles.size() > static_cast<size_t>(command::kRecentFileCount))
    m_recentFiles.resize(command::kRecentFileCount);
  WriteRecentFiles();
}

void CZVornApp::ReadRecentFiles() {
  m_recentFiles.clear();
  for (int i = 1; i <= command::kRecentFileCount; ++i) {
    const std::string path = AbsolutePath(m_settings.GetText(kRecentSection, vorn::StrFormat("File%d", i), ""));
    if (!path.empty()) m_recentFiles.push_back(path);
  }
}

void CZVornApp::WriteRecentFiles() {
  for (int i = 1; i <= command::kRecentFileCount; ++i)
    m_settings.SetText(kRecentSection, vorn::StrFormat("File%d", i),
                       i <= static_cast<int>(m_recentFiles.size()) ? m_recentFiles[i - 1] : "");
}
