#pragma once
// Process-wide state of the grid windows: the last search, the pending jump
// target, and the key-state test shared by the whole program. The direction
// after Enter and the wheel speed are settings of the application.
#include <string>

#include "app/AppSettings.h"
#include "records/MxErrorList.h"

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
