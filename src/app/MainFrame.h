#pragma once
// The main window: menu, toolbar, status bar and the child windows of the
// document in a multiple-document area, with the registry that keeps at most
// one open window per window kind.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "app/CommandTable.h"

class CMxError;
class CZVornApp;
class CZVornDoc;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
struct Menu;
struct MenuItem;

namespace vorn {
class Settings;
}

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  CMainFrame(CZVornApp& app, vorn::Settings& settings);
  ~CMainFrame() override;

  QMdiArea* MdiArea() const { return m_pMdiArea; }
  QToolBar* ToolBar() const { return m_pToolBar; }
  QLabel* StatePane() const { return m_pStatePane; }
  QAction* Action(int id) const;

  // The open window of the kind, or null (also for a number that is no kind).
  QMdiSubWindow* GetOpenFrame(int kind) const;
  // Brings the window of the kind forward, or opens it on the active document.
  void OpenWindow(int kind);
  // Opens a window of the kind on the document and registers it; null when
  // the kind has no window in this program.
  QMdiSubWindow* CreateFrame(int kind, CZVornDoc& doc);

  // The jump to a finding of the error list: the finding is the pending
  // target g_CurrentError for the length of the jump. 0 for no finding, else 1.
  int OnGotoError(const CMxError* error);
  // The data check of a kind (1 static, 2 dynamic, 3 eigenvalue, 4 pushover)
  // on the active document, its findings shown in the error list; another
  // kind does nothing. Returns 1.
  int OnRunDataCheck(int kind);

  // Runs a command by its number along the command route.
  void RunCommand(int id);
  // Brings every command's enabled state and check mark up to date.
  void UpdateCommandUI();
  // The text of the status bar's message pane.
  void SetStatusText(const std::string& text);
  // The document's menu while a document is open, else the frame's own.
  void ShowMenuFor(bool document);
  bool ShowsDocumentMenu() const { return m_bDocumentMenu; }
  void UpdateTitle();

  void OnViewToolBar();
  void OnViewStatusBar();
  void Cascade();
  void Tile();
  void ArrangeIcons();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateActions();
  void CreateToolBar();
  void CreateStatusBar();
  void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
  void FillRecentFiles(QMenu* menu);
  void FillWindowList(QMenu* menu);
  CommandContext Context();
  CCmdUI StateOf(const CommandEntry& entry, CommandContext& ctx);
  void ScheduleCommandUpdate();
  void OnChildDestroyed();
  QSize AreaRoom() const;
  // The windows that are neither minimised nor hidden, bottom first, none maximised.
  std::vector<QMdiSubWindow*> WindowsToArrange();
  QSize DefaultChildSize() const;
  QSize FittedChildSize(const QMdiSubWindow& frame) const;
  QPoint PlaceInsideArea(const QRect& geometry) const;
  void SaveBarState();
  void RestoreBarState();

  CZVornApp& m_app;
  vorn::Settings& m_settings;
  QMdiArea* m_pMdiArea;
  QToolBar* m_pToolBar = nullptr;
  QLabel* m_pStatePane = nullptr;
  std::map<int, QAction*> m_actions;
  std::map<int, QPointer<QMdiSubWindow>> m_openFrames;
  std::vector<QAction*> m_windowListActions;
  QAction* m_pRecentAnchor = nullptr;
  bool m_bDocumentMenu = false;
  bool m_bMenuBuilt = false;
  bool m_bRunDataReported = false;
  QTimer m_updateTimer;
};

// The one main frame; set by its constructor.
extern CMainFrame* g_pMainFrame;
