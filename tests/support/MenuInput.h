#pragma once
// A command chosen from a window's menu bar as a person chooses it with the
// mouse: a click on the menu's title, then on the item, through the submenus
// that hold it, each click sent to the window of the menu it lands on.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <vector>

#include "support/WindowInput.h"

namespace MenuInput {

// The menus from the menu bar's down to the one that shows the action; empty
// when no menu shows it.
inline bool PathTo(QMenu& menu, const QAction* action, std::vector<QMenu*>& path) {
  path.push_back(&menu);
  for (QAction* item : menu.actions()) {
    if (item == action) return true;
    if (item->menu() && PathTo(*item->menu(), action, path)) return true;
  }
  path.pop_back();
  return false;
}

inline std::vector<QMenu*> MenusTo(QMainWindow& window, const QAction* action) {
  std::vector<QMenu*> path;
  for (QAction* title : window.menuBar()->actions())
    if (title->menu() && PathTo(*title->menu(), action, path)) break;
  return path;
}

// True when one of the window's menus shows the action.
inline bool InMenus(QMainWindow& window, const QAction* action) { return !MenusTo(window, action).empty(); }

// Clicks the menu's title, rests the pointer on the submenus' items down to
// the action and clicks it; false when no menu shows it. The command runs
// within the last click, as it does for a person: a dialog it opens is
// answered from inside it.
inline bool Choose(QMainWindow& window, QAction* action) {
  const std::vector<QMenu*> path = MenusTo(window, action);
  if (path.empty()) return false;
  QMenuBar* bar = window.menuBar();
  WindowInput::Click(bar, bar->actionGeometry(path.front()->menuAction()).center());
  for (size_t i = 0; i < path.size(); ++i) {
    QMenu* menu = path[i];
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) return false;
    // A submenu opens under the pointer resting on its item; the command's item is clicked.
    const bool last = i + 1 == path.size();
    const QPoint at = menu->actionGeometry(last ? action : path[i + 1]->menuAction()).center();
    WindowInput::Move(menu, at);
    if (last) WindowInput::Click(menu, at);
  }
  QApplication::processEvents();
  // A disabled item leaves its menu open: Escape closes it, and another
  // leaves the menu bar, as a person does.
  if (QApplication::activePopupWidget()) {
    while (QWidget* popup = QApplication::activePopupWidget()) WindowInput::Key(popup, Qt::Key_Escape);
    if (bar->hasFocus()) WindowInput::Key(bar, Qt::Key_Escape);
  }
  return true;
}

}  // namespace MenuInput
