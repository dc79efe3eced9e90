#pragma once
// Process-wide state of the grid windows: the direction after Enter, the
// wheel speed, the last search, the pending jump target, and the key-state
// test shared by the whole program.
#include <string>

#include "records/MxErrorList.h"

// 0: the cursor moves down after Enter and after a commit; 1: it moves right.
extern int g_nEnterMove;
// Rows scrolled per wheel notch: 1, 2 or 4.
extern int g_nWheelSpeed;

// The last search of any grid: its text, direction (0 upward, 1 downward)
// and exact-match option.
extern std::string g_strFindText;
extern int g_nFindDirection;
extern int g_bFindExact;

// The finding a jump from the error list is taking the user to; empty
// except while the jump runs. Grid windows read it when they open.
extern CMxError g_CurrentError;

// Nonzero while the key is held down now: Qt::Key_Shift, Qt::Key_Control,
// Qt::Key_Alt, or Qt::LeftButton for the left mouse button.
int IsKeyDown(int key);
