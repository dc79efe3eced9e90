/*
 * Moves the settings between the global variables and the profile; kToolValues pairs names with
 * variables once, so reading and writing use the same keys for them.
 */
#include "app/AppSettings.h"

#include "io/RunFiles.h"
#include "platform/Settings.h"

int g_nEnterMove = 0;
int g_nWheelSpeed = 1;
int g_nAxisUp = 3;
int g_bMaximized = 1;
int g_bCheckBeforeAnalysis = 1;

namespace {

struct SettingValue {
  const char* section;
  const char* name;
  int* variable;
};

// "Tool"/"Maximize" is read into a show flag of its own, not into g_bMaximized.
const SettingValue kToolValues[] = {
    {"Tool", "Cursor", &g_nEnterMove},
    {"Tool", "Wheel", &g_nWheelSpeed},
    {"Tool", "Fix", &g_nAxisUp},
};

}  // namespace

int ReadAppSettings(vorn::Settings& settings) {
  for (const SettingValue& v : kToolValues) *v.variable = settings.GetInt(v.section, v.name, *v.variable);
  const int showMaximized = settings.GetInt("Tool", "Maximize", 1);
  // Any value other than 0 becomes 1, so a stored 7 reads as 1.
  g_bCheckBeforeAnalysis = settings.GetInt("Analysis", "Check", g_bCheckBeforeAnalysis) != 0 ? 1 : 0;
  g_nCopyKeyConstant = static_cast<uint32_t>(
      settings.GetInt("Analysis", "CopyKey", static_cast<int>(kDefaultCopyKeyConstant)));
  return showMaximized;
}

void WriteAppSettings(vorn::Settings& settings) {
  for (const SettingValue& v : kToolValues) settings.SetInt(v.section, v.name, *v.variable);
  settings.SetInt("Tool", "Maximize", g_bMaximized);
  settings.SetInt("Analysis", "Check", g_bCheckBeforeAnalysis);
  // Stored as a signed int and cast back on reading, so values above 2147483647 survive:
  // 4294967295 is stored as -1 and comes back as 4294967295.
  settings.SetInt("Analysis", "CopyKey", static_cast<int>(g_nCopyKeyConstant));
}
