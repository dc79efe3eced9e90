#pragma once
// The one table of the program's commands: number, menu text, shortcut keys,
// prompt, toolbar icon, handler and update. Menus, toolbar, shortcuts and
// the jump to a finding all reach a command by its number.
#include <QKeySequence>
#include <functional>
#include <vector>

#include "app/CommandTarget.h"

class CChildFrame;
class CMainFrame;
class CZVornApp;
class CZVornDoc;
class QMdiSubWindow;

// What a handler works on.
struct CommandContext {
  CZVornApp& app;
  CMainFrame& frame;
  CZVornDoc* doc;             // the active document: that of the active child window
  QMdiSubWindow* activeChild; // the active child window, or null
  CChildFrame* childFrame;    // the active child window when it is a grid window's frame
};

struct CommandEntry {
  int id;
  const char* text;    // item text of the document menu, the shortcut text after "\t"
  const char* prompt;  // status-bar text, then "\n" and the tooltip; "" for none
  std::vector<QKeySequence> keys;
  const char* icon;    // toolbar icon resource, or null
  // Null where the active view handles the command (or its window or dialog is not built).
  std::function<void(CommandContext&)> handler;
  // Null: enabled when there is a handler, never checked.
  std::function<void(CommandContext&, CCmdUI&)> update;
};

const std::vector<CommandEntry>& CommandTable();
const CommandEntry* FindCommand(int id);

// Command numbers the shell refers to by name.
namespace command {
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFileRecent1 = 57616;
inline constexpr int kRecentFileCount = 4;
inline constexpr int kAppExit = 57665;
inline constexpr int kAppAbout = 57664;
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kWindowSplit = 57653;
}  // namespace command
