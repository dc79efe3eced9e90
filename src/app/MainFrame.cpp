/*
 * Builds the main window from the command table and carries every command from its action to the
 * code that handles it. Menus and toolbar share one QAction per command id, and RunCommand offers
 * a triggered id to the open cell edit, then the active child window, then the table's handler.
 * StateOf asks in the same order whether a command is enabled, and input events schedule a refresh
 * of those states. Child windows are registered by kind in m_openFrames. Closing, dropping files
 * and running commands first commit a value still being typed, and a refused value can stop them.
 */
#include "app/MainFrame.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "app/AppSettings.h"
#include "app/CellEdit.h"
#include "app/CellEditGate.h"
#include "app/ChildFrame.h"
#include "app/MainMenus.h"
#include "app/ProgramPaths.h"
#include "app/RunData.h"
#include "app/WindowKinds.h"
#include "app/ZVornApp.h"
#include "app/ZVornDoc.h"
#include "platform/FileFailure.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"
#include "platform/Settings.h"

CMainFrame* g_pMainFrame = nullptr;

// Stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside one.
static void InitResources() { Q_INIT_RESOURCE(vorn); }

namespace {

constexpr int kStatePaneWidth = 420;
const char kBarStateSection[] = "ZVornToolBarState";
// Toolbar buttons in order; 0 is a separator.
constexpr int kToolBarButtons[] = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57664};

QString Q(const char* text) { return QString::fromUtf8(text); }

// The status-bar part and the tooltip part of a prompt.
std::pair<QString, QString> PromptParts(const char* prompt) {
  const QString text = Q(prompt);
  // Only the first line break splits the prompt: "Opens a file\nOpen" gives the status text "Opens
  // a file" and the tooltip "Open". Without a break the tooltip part is empty, and CreateActions
  // then leaves the action's default tooltip.
  const qsizetype split = text.indexOf(QLatin1Char('\n'));
  if (split < 0) return {text, QString()};
  return {text.left(split), text.mid(split + 1)};
}

}  // namespace

// The order of the calls matters. The toolbar and the menus look their actions up by id, so
// CreateActions comes first, and RestoreBarState can only place a toolbar that already exists.
CMainFrame::CMainFrame(CZVornApp& app, vorn::Settings& settings)
    : m_app(app), m_settings(settings), m_pMdiArea(new QMdiArea(this)) {
  g_pMainFrame = this;
  InitResources();
  setWindowIcon(QIcon(QStringLiteral(":/vorn.svg")));
  setCentralWidget(m_pMdiArea);
  resize(1024, 768);
  CreateActions();
  CreateToolBar();
  CreateStatusBar();
  ShowMenuFor(false);
  RestoreBarState();

  // A single shot of zero length gathers requests: however many events ask for an update before
  // the event loop comes round, UpdateCommandUI runs once for them.
  m_updateTimer.setSingleShot(true);
  m_updateTimer.setInterval(0);
  vorn::Connect(&m_updateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
  vorn::Connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] { ScheduleCommandUpdate(); });
  // Installed on the application, the filter sees the events of all its objects, which is how
  // eventFilter catches the closing of child windows and input in any widget.
  qApp->installEventFilter(this);
  // A value being typed is entered before any input that could start a command.
  new CCellEditGate(this);
  UpdateTitle();
  UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
  qApp->removeEventFilter(this);
  // Cleared only when it still points here, so that a frame made later keeps its own registration.
  if (g_pMainFrame == this) g_pMainFrame = nullptr;
}

void CMainFrame::CreateActions() {
  for (const CommandEntry& entry : CommandTable()) {
    // The frame owns the actions, so they outlive the menu bars that ShowMenuFor replaces.
    auto* action = new QAction(Q(entry.text), this);
    const auto [status, tip] = PromptParts(entry.prompt);
    action->setStatusTip(status);
    if (!tip.isEmpty()) action->setToolTip(tip);
    if (!entry.keys.empty()) action->setShortcuts(QList<QKeySequence>(entry.keys.begin(), entry.keys.end()));
    if (entry.icon) action->setIcon(QIcon(Q(entry.icon)));
    const int id = entry.id;
    vorn::Connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    // Shortcuts work whichever menu is shown.
    addAction(action);
    m_actions[id] = action;
  }
}

void CMainFrame::CreateToolBar() {
  m_pToolBar = new QToolBar(QStringLiteral("ﾂｰﾙ ﾊﾞｰ"), this);
  // saveState and restoreState recognise a toolbar by its object name; with another name the
  // stored position would no longer be found.
  m_pToolBar->setObjectName(QStringLiteral("ZVornToolBar"));
  m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
  m_pToolBar->setIconSize(QSize(16, 16));
  for (int id : kToolBarButtons) {
    if (id == 0)
      m_pToolBar->addSeparator();
    else
      m_pToolBar->addAction(Action(id));
  }
  addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::CreateStatusBar() {
  auto* ready = new QLabel(QStringLiteral("ﾚﾃﾞｨ"), this);
  statusBar()->addWidget(ready, 1);
  m_pStatePane = new QLabel(this);
  m_pStatePane->setFixedWidth(kStatePaneWidth);
  statusBar()->addPermanentWidget(m_pStatePane);
}

QAction* CMainFrame::Action(int id) const {
  const auto at = m_actions.find(id);
  return at == m_actions.end() ? nullptr : at->second;
}

void CMainFrame::ShowMenuFor(bool document) {
  // m_bMenuBuilt lets the very first call through, since false is also the initial value of
  // m_bDocumentMenu.
  if (m_bMenuBuilt && document == m_bDocumentMenu) return;
  m_bMenuBuilt = true;
  m_bDocumentMenu = document;
  // These actions and the recent-files marker are children of the old menus and go with them.
  // Keeping the pointers would make FillWindowList delete its actions a second time.
  m_windowListActions.clear();
  m_pRecentAnchor = nullptr;
  auto* bar = new QMenuBar(this);
  for (const Menu& menu : document ? DocumentMenus() : FrameMenus()) {
    QMenu* popup = bar->addMenu(Q(menu.title));
    AddMenuItems(popup, menu.items);
    vorn::Connect(popup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    if (IsWindowMenu(menu)) vorn::Connect(popup, &QMenu::aboutToShow, this, [this, popup] { FillWindowList(popup); });
    // AddMenuItems sets the marker while it fills a menu, so the marker's parent tells whether
    // this popup is the one that holds the recent files.
    if (m_pRecentAnchor && m_pRecentAnchor->parent() == popup) {
      vorn::Connect(popup, &QMenu::aboutToShow, this, [this, popup] { FillRecentFiles(popup); });
      FillRecentFiles(popup);
    }
  }
  setMenuBar(bar);  // the old menu bar goes with its menus
}

void CMainFrame::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (!item.submenu.empty()) {
      AddMenuItems(menu->addMenu(Q(item.text)), item.submenu);
    } else if (item.id == 0) {
      menu->addSeparator();
    } else if (item.id == command::kFileRecent1) {
      // The recent files are put in front of this marker each time the menu opens.
      m_pRecentAnchor = new QAction(menu);
      m_pRecentAnchor->setVisible(false);
      menu->addAction(m_pRecentAnchor);
    } else {
      QAction* action = Action(item.id);
      // The action is shared, so a menu's own wording replaces the text everywhere the action
      // appears; an item without one takes the text of the command table.
      action->setText(Q(item.text ? item.text : FindCommand(item.id)->text));
      menu->addAction(action);
    }
  }
}

// Takes all recent-file actions out of the menu, then inserts those in use before the hidden
// marker, which keeps their place. Two files give "&1 first" and "&2 second"; an empty list shows
// the first action with its table text instead. Each listed file needs an action of its own, so
// the list must not be longer than kRecentFileCount.
void CMainFrame::FillRecentFiles(QMenu* menu) {
  const auto& files = m_app.RecentFiles();
  for (int i = 0; i < command::kRecentFileCount; ++i) menu->removeAction(Action(command::kFileRecent1 + i));
  if (files.empty()) {
    QAction* placeholder = Action(command::kFileRecent1);
    placeholder->setText(Q(FindCommand(command::kFileRecent1)->text));
    menu->insertAction(m_pRecentAnchor, placeholder);
  }
  for (int i = 0; i < static_cast<int>(files.size()); ++i) {
    QAction* action = Action(command::kFileRecent1 + i);
    action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromStdString(files[i])));
    menu->insertAction(m_pRecentAnchor, action);
  }
  UpdateCommandUI();
}

void CMainFrame::FillWindowList(QMenu* menu) {
  // Deleting an action also takes it out of the menu. The list includes the separator, so
  // reopening the menu does not pile up separators.
  for (QAction* action : m_windowListActions) delete action;
  m_windowListActions.clear();
  const auto windows = m_pMdiArea->subWindowList();
  if (windows.isEmpty()) return;
  m_windowListActions.push_back(menu->addSeparator());
  QMdiSubWindow* current = m_pMdiArea->currentSubWindow();
  for (int i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
    action->setCheckable(true);
    action->setChecked(window == current);
    // The value being typed is entered before another window takes the keyboard.
    vorn::Connect(action, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
      // The window is tested again after the commit, because committing a value may run code that
      // closes it; the QPointer is then null.
      if (window && CommitOpenCellEdits() && window) m_pMdiArea->setActiveSubWindow(window);
    });
    m_windowListActions.push_back(action);
  }
}

// An entry is not erased when its window closes: the QPointer turns null by itself, so a closed
// kind reads the same as one never opened.
QMdiSubWindow* CMainFrame::GetOpenFrame(int kind) const {
  const auto at = m_openFrames.find(kind);
  return at == m_openFrames.end() ? nullptr : at->second.data();
}

// A window already open is restored, activated and, if it can jump to an error, told to do so; no
// second one is made.
void CMainFrame::OpenWindow(int kind) {
  if (QMdiSubWindow* open = GetOpenFrame(kind)) {
    if (open->isMinimized()) open->showNormal();
    m_pMdiArea->setActiveSubWindow(open);
    if (auto* target = dynamic_cast<CGotoErrorTarget*>(open)) target->OnGotoError();
    return;
  }
  CZVornDoc* doc = m_app.GetDocument();
  // A new window needs a current child window as well as a document, so the first window of a
  // document has to come through CreateFrame directly.
  if (!m_pMdiArea->currentSubWindow() || !doc || !CreateFrame(kind, *doc))
    vorn::CurrentPrompts().Message("ｺﾏﾝﾄﾞを実行できませんでした。", vorn::Buttons::ok, vorn::Icon::warning);
}

QMdiSubWindow* CMainFrame::CreateFrame(int kind, CZVornDoc& doc) {
  const WindowKind* windowKind = FindWindowKind(kind);
  if (!windowKind || !windowKind->Available()) return nullptr;
  QMdiSubWindow* frame = nullptr;
  if (windowKind->frame) {
    frame = windowKind->frame(doc);
  } else {
    frame = new CChildFrame(doc, windowKind->pane);
    frame->setWindowTitle(Q(windowKind->title));
  }
  if (!frame) return nullptr;
  // Closing destroys the window instead of hiding it, which empties its registry entry and sends
  // the destroyed signal used below.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(windowIcon());
  // The menu is switched before the area is measured, since another menu bar can change the height
  // left for the area.
  ShowMenuFor(true);
  // Sized and placed inside the area before it first shows: the area places
  // a new window by its size, and may leave it beyond its own frame.
  layout()->activate();
  // Windows built from a pane are fitted to their content; those with a frame of their own get the
  // default size. Neither may exceed the area.
  frame->resize((windowKind->pane ? FittedChildSize(*frame) : DefaultChildSize()).boundedTo(AreaRoom()));
  m_pMdiArea->addSubWindow(frame);
  frame->move(PlaceInsideArea(frame->geometry()));
  m_openFrames[kind] = frame;
  vorn::Connect(frame, &QObject::destroyed, this, [this] {
    // The signal comes while the window is still being torn down, so the follow-up work is handed
    // to vorn::Later.
    vorn::Later(this, [this] { OnChildDestroyed(); });
  });
  frame->show();
  m_pMdiArea->setActiveSubWindow(frame);
  if (auto* child = dynamic_cast<CChildFrame*>(frame)) child->ActivePane()->setFocus();
  ScheduleCommandUpdate();
  return frame;
}

void CMainFrame::OnChildDestroyed() {
  // Called after each child window that goes, not just the last one.
  m_app.OnLastFrameClosed();
  ScheduleCommandUpdate();
}

CommandContext CMainFrame::Context() {
  // currentSubWindow still names a window while the application is inactive, where activeSubWindow
  // gives null. Without a child window the context carries no document either, even if one is
  // loaded.
  QMdiSubWindow* active = m_pMdiArea->currentSubWindow();
  return {m_app, *this, active ? m_app.GetDocument() : nullptr, active, dynamic_cast<CChildFrame*>(active)};
}

namespace {

// The handlers of the active window before those of the table: its active pane, then its frame.
std::vector<CCommandTarget*> WindowTargets(const CommandContext& ctx) {
  std::vector<CCommandTarget*> targets;
  if (ctx.childFrame) {
    if (auto* pane = dynamic_cast<CCommandTarget*>(ctx.childFrame->ActivePane())) targets.push_back(pane);
  } else if (ctx.activeChild) {
    if (auto* view = dynamic_cast<CCommandTarget*>(ctx.activeChild->widget())) targets.push_back(view);
  }
  // The cast of a null pointer is null, so with no child window the list stays empty and the
  // command table alone decides.
  if (auto* frame = dynamic_cast<CCommandTarget*>(ctx.activeChild)) targets.push_back(frame);
  return targets;
}

}  // namespace

// The first to answer decides: the open cell edit, then the active window's targets, then the
// table entry's update function. An entry without one is enabled exactly when it has a handler.
CCmdUI CMainFrame::StateOf(const CommandEntry& entry, CommandContext& ctx) {
  CCmdUI ui(entry.id);
  bool enabled = false;
  if (CellEditCommandState(entry.id, enabled)) {
    ui.Enable(enabled);
    return ui;
  }
  for (CCommandTarget* target : WindowTargets(ctx))
    if (target->OnUpdateCommand(ui)) return ui;
  if (entry.update)
    entry.update(ctx, ui);
  else
    ui.Enable(entry.handler != nullptr);
  return ui;
}

namespace {

// The commands that close the document or the program: a value refused
// never holds them back, the user is asked whether to drop it.
bool Closes(int id) { return id == command::kFileClose || id == command::kAppExit; }

// False stops the command. The null argument stands for no particular window; eventFilter passes
// the one that is closing.
bool CommitBefore(int id) { return Closes(id) ? CommitCellEditsBeforeClose(nullptr) : CommitOpenCellEdits(); }

}  // namespace

void CMainFrame::RunCommand(int id) {
  const CommandEntry* entry = FindCommand(id);
  if (!entry) return;
  CommandContext ctx = Context();
  // The state is worked out anew, since the one shown by the action can be out of date until the
  // scheduled update has run.
  if (!StateOf(*entry, ctx).m_bEnabled) return;
  // The focused cell edit gets the command before the commit; in the other order the edit it is
  // meant for would already be closed.
  if (RunOnFocusedCellEdit(id) || !CommitBefore(id)) return;
  bool handled = false;
  for (CCommandTarget* target : WindowTargets(ctx))
    if ((handled = target->OnCommand(id))) break;
  if (!handled && entry->handler) entry->handler(ctx);
  ScheduleCommandUpdate();
}

void CMainFrame::UpdateCommandUI() {
  CommandContext ctx = Context();
  for (const CommandEntry& entry : CommandTable()) {
    QAction* action = Action(entry.id);
    const CCmdUI ui = StateOf(entry, ctx);
    action->setEnabled(ui.m_bEnabled);
    // Only a checked item shows a check box, as in the menus of the system.
    action->setCheckable(ui.m_bChecked);
    action->setChecked(ui.m_bChecked);
  }
}

void CMainFrame::ScheduleCommandUpdate() {
  if (!m_updateTimer.isActive()) m_updateTimer.start();
}

void CMainFrame::SetStatusText(const std::string& text) { statusBar()->showMessage(QString::fromStdString(text)); }

void CMainFrame::UpdateTitle() {
  CZVornDoc* doc = m_app.GetDocument();
  setWindowTitle(doc ? QString::fromStdString(doc->GetTitle()) : QString());
}

void CMainFrame::OnViewToolBar() { m_pToolBar->show(); }

void CMainFrame::OnViewStatusBar() { statusBar()->setVisible(!statusBar()->isVisible()); }

// The room child windows have. The area's own rectangle is settled by the
// main window's layout even before anything shows, while its viewport takes
// its size only when the area first shows.
QSize CMainFrame::AreaRoom() const { return m_pMdiArea->contentsRect().size(); }

QSize CMainFrame::DefaultChildSize() const {
  const QSize area = AreaRoom();
  // Three quarters of the area, but at least 400 by 300: an area of 1000 by 600 gives 750 by 450.
  // In a small area the result can exceed the room, so CreateFrame bounds it.
  return QSize(std::max(area.width() * 3 / 4, 400), std::max(area.height() * 3 / 4, 300));
}

// A grid window opens as wide as its content where the area allows it, and
// never narrower than the working size.
QSize CMainFrame::FittedChildSize(const QMdiSubWindow& frame) const {
  QSize size = DefaultChildSize();
  const int room = AreaRoom().width();
  // In an area 1000 wide the default is 750: content of 900 opens at 900, content of 1400 at 1000,
  // and content of 500 stays at 750.
  size.setWidth(std::max(size.width(), std::min(frame.sizeHint().width(), room)));
  return size;
}

// The top left corner that keeps the window whole inside the area's visible
// part, as near to where it is as can be.
QPoint CMainFrame::PlaceInsideArea(const QRect& geometry) const {
  const QSize room = AreaRoom();
  // In a room 1000 wide, a window 750 wide at x = 400 moves to 250. For a window larger than the
  // room the inner max makes the upper bound 0, which keeps the clamp valid and shows the window's
  // top left corner.
  return {std::clamp(geometry.x(), 0, std::max(0, room.width() - geometry.width())),
          std::clamp(geometry.y(), 0, std::max(0, room.height() - geometry.height()))};
}

std::vector<QMdiSubWindow*> CMainFrame::WindowsToArrange() {
  std::vector<QMdiSubWindow*> windows;
  // Bottom first means that Cascade gives the topmost window the last place, so the stacking
  // matches the steps.
  for (QMdiSubWindow* window : m_pMdiArea->subWindowList(QMdiArea::StackingOrder)) {
    if (window->isMinimized() || window->isHidden()) continue;
    if (window->isMaximized()) window->showNormal();
    windows.push_back(window);
  }
  return windows;
}

void CMainFrame::Cascade() {
  // Each window is shifted by slightly more than a title bar, so the titles beneath stay visible:
  // with a bar of 24 the step is 28 and the third window stands at (56, 56).
  const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
  int place = 0;
  for (QMdiSubWindow* window : WindowsToArrange()) {
    window->setGeometry(QRect(QPoint(place * step, place * step), DefaultChildSize()));
    ++place;
  }
}

// Rows and columns that share the area as it is, the last row's windows its
// width; a window that cannot be as small as its place stays whole inside
// the area, over its neighbours. The main window keeps its size.
void CMainFrame::Tile() {
  const std::vector<QMdiSubWindow*> windows = WindowsToArrange();
  const int count = static_cast<int>(windows.size());
  if (count == 0) return;
  // Five windows give 3 columns, as the root 2.24 is rounded up, and (5 + 2) / 3 = 2 rows. The
  // last row then holds 5 - 3 = 2 windows, each half the width.
  const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
  const int rows = (count + columns - 1) / columns;
  const QSize room = AreaRoom();
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, column = i % columns;
    const int inRow = row == rows - 1 ? count - row * columns : columns;
    // Both edges come from the same formula, so neighbours meet without a gap whatever the
    // rounding: three columns in 1000 have edges at 0, 333, 666 and 1000.
    const int left = column * room.width() / inRow, right = (column + 1) * room.width() / inRow;
    const int top = row * room.height() / rows, bottom = (row + 1) * room.height() / rows;
    QMdiSubWindow* window = windows[static_cast<size_t>(i)];
    window->setGeometry(left, top, right - left, bottom - top);
    // setGeometry may have kept the window at its minimum size, so its actual geometry is used to
    // bring it back inside.
    window->move(PlaceInsideArea(window->geometry()));
  }
}

void CMainFrame::ArrangeIcons() {
  int x = 0;
  for (QMdiSubWindow* window : m_pMdiArea->subWindowList()) {
    if (!window->isMinimized()) continue;
    const QSize size = window->size();
    if (x > 0 && x + size.width() > m_pMdiArea->viewport()->width()) x = 0;
    // Each window is placed by its own height, so its lower edge rests on the bottom of the
    // viewport.
    window->move(x, m_pMdiArea->viewport()->height() - size.height());
    x += size.width();
  }
}

void CMainFrame::SaveBarState() {
  // The saved state is binary, so it is stored as Base64 text; RestoreBarState decodes it and
  // leaves the default layout when nothing is stored.
  m_settings.SetText(kBarStateSection, "State", saveState().toBase64().toStdString());
}

void CMainFrame::RestoreBarState() {
  const std::string state = m_settings.GetText(kBarStateSection, "State", "");
  if (!state.empty()) restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
}

bool CMainFrame::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QMainWindow::event(event); });
}

// Two steps can refuse: a value still being typed, and the saving of modified documents. The bar
// state and the run data are written between them, so they are kept even when the user then stays
// in the program.
void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!CommitCellEditsBeforeClose(nullptr)) {
    event->ignore();
    return;
  }
  SaveBarState();
  g_bMaximized = isMaximized() ? 1 : 0;
  const std::string runData = g_strDataDir + kRunDataFile;
  try {
    WriteRunData(runData, g_strLastPath);
  } catch (const std::exception& e) {
    // Said once; closing goes on, so that a directory without write access never keeps the program open.
    if (!m_bRunDataReported)
      vorn::CurrentPrompts().Message(
          vorn::WithCause("ランデータ（" + runData + "）が保存できません", vorn::FileFailureCause(e)),
          vorn::Buttons::ok, vorn::Icon::warning);
    m_bRunDataReported = true;
  }
  // A refusal here leaves the program open and closing can be tried again, which is why the
  // reported flag is a member and not a local.
  if (!m_app.SaveAllModified()) {
    event->ignore();
    return;
  }
  // The document is closed only after the last step that can refuse.
  m_app.CloseDocument();
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // URLs of all kinds are accepted here; dropEvent then passes over those that are not local
  // files.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  event->acceptProposedAction();
  // If the typed value is refused, none of the dropped files is opened.
  if (!CommitOpenCellEdits()) return;
  activateWindow();
  for (const QUrl& url : urls)
    if (url.isLocalFile()) m_app.OpenDocumentFile(url.toLocalFile().toStdString());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  return vorn::GuardedEvent(event, [&] {
    switch (event->type()) {
      case QEvent::Close:
        if (auto* frame = qobject_cast<QMdiSubWindow*>(watched);
            frame && (!CommitCellEditsBeforeClose(frame) || !m_app.CanCloseFrame(frame))) {
          event->ignore();
          return true;
        }
        break;
      case QEvent::KeyRelease:
      case QEvent::MouseButtonRelease:
      case QEvent::FocusIn:
        // Releasing a key or button or moving the focus may have changed the selection or the
        // active pane, and with it which commands are enabled. The event itself goes on unchanged.
        ScheduleCommandUpdate();
        break;
      default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
  });
}
