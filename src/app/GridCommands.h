#pragma once
// The command numbers every grid window handles, and its Edit menu (the
// context menu of the grid) in menu order.
#include <array>

enum GridCommandId {
  ID_EDIT_COPY = 57634,
  ID_EDIT_CUT = 57635,
  ID_EDIT_FIND = 57636,
  ID_EDIT_PASTE = 57637,
  ID_EDIT_UNDO = 57643,
  ID_EDIT_REDO = 57644,
  ID_INSERT_ROWS = 32771,
  ID_DELETE_ROWS = 32772,
  ID_FIND_NEXT = 32830,
  ID_ENTER_MOVE_DOWN = 32831,
  ID_ENTER_MOVE_RIGHT = 32832,
  ID_WHEEL_SPEED1 = 32899,
  ID_WHEEL_SPEED2 = 32900,
  ID_WHEEL_SPEED4 = 32901,
};

struct GridMenuItem {
  int id;  // 0: a separator
  const char* text;
};

inline constexpr std::array<GridMenuItem, 11> kGridEditMenu{{
    {ID_EDIT_UNDO, "元に戻す\tCtrl+Z"},
    {ID_EDIT_REDO, "やり直し\tCtrl+Y"},
    {0, ""},
    {ID_EDIT_CUT, "切り取り(&T)\tCtrl+X"},
    {ID_EDIT_COPY, "ｺﾋﾟｰ(&C)\tCtrl+C"},
    {ID_EDIT_PASTE, "貼り付け(&P)\tCtrl+V"},
    {0, ""},
    {ID_INSERT_ROWS, "行挿入(&R)"},
    {ID_DELETE_ROWS, "行削除(&D)"},
    {ID_EDIT_FIND, "検索...\tCtrl+F"},
    {ID_FIND_NEXT, "次を検索\tF3"},
}};

// The grid commands of the drawing menu "構造図(&T)".
inline constexpr std::array<GridMenuItem, 5> kGridToolMenu{{
    {ID_ENTER_MOVE_DOWN, "下へカーソル移動(&D)"},
    {ID_ENTER_MOVE_RIGHT, "右へカーソル移動(&R)"},
    {ID_WHEEL_SPEED1, "ホイール速度　１倍"},
    {ID_WHEEL_SPEED2, "ホイール速度　２倍"},
    {ID_WHEEL_SPEED4, "ホイール速度　４倍"},
}};
