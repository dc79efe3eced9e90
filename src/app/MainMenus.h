#pragma once
// The two main menus: the one shown while a document is open and the main
// frame's own short one. Items name commands of the command table.
#include <vector>

struct MenuItem {
  int id;                        // the command; 0 for a separator or a submenu
  const char* text;              // a submenu's title, or an item text other than the command's
  std::vector<MenuItem> submenu; // the items of a submenu
};

struct Menu {
  const char* title;
  std::vector<MenuItem> items;
};

const std::vector<Menu>& DocumentMenus();
const std::vector<Menu>& FrameMenus();

// Whether the menu is the "Window" menu, to which the list of open windows is added.
bool IsWindowMenu(const Menu& menu);
