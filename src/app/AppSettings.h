#pragma once
// The user settings kept in the profile, read at start and written at exit.
namespace vorn {
class Settings;
}

extern int g_nEnterMove;            // grid cursor after Enter: 0 down, 1 right
extern int g_nWheelSpeed;           // grid mouse-wheel speed: 1, 2 or 4
extern int g_nAxisUp;               // axis kept upright in the structure drawing: 0 none, 1 X, 2 Y, 3 Z
extern int g_bMaximized;            // the main window was maximized when it closed
extern int g_bCheckBeforeAnalysis;  // run the data check before an analysis file is written

// Reads every setting, each with the variable's value as default. Returns the
// "Maximize" value, which decides how the main window is shown at start.
int ReadAppSettings(vorn::Settings& settings);
void WriteAppSettings(vorn::Settings& settings);
