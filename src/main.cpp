#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/MainFrame.h"
#include "app/ZVornApp.h"
#include "platform/Memory.h"
#include "platform/Prompts.h"
#include "platform/qt/QtPrompts.h"
#include "platform/qt/QtSettings.h"

namespace {

// Qt gives up with a crash when it finds no display; the program says so
// instead. A platform chosen by the user (QT_QPA_PLATFORM, -platform) is left to Qt.
bool HasDisplay(int argc, char* argv[]) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay(argc, argv)) {
    std::fputs("vorn: no display (DISPLAY or WAYLAND_DISPLAY is not set); start it in a graphical session\n", stderr);
    return 1;
  }
  vorn::KeepFreedMemory();
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Mirvu"));
  QApplication::setApplicationName(QStringLiteral("Fem/Vorn"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorn"));

  vorn::QtPrompts prompts;
  vorn::SetCurrentPrompts(&prompts);
  vorn::QtSettings settings;
  int result = 1;
  {
    CZVornApp app(settings);
    const CZVornApp::Directories directories{
        QCoreApplication::applicationDirPath().toStdString(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()};
    if (app.InitInstance(QApplication::arguments(), directories)) {
      prompts.SetParent(app.MainFrame());
      QApplication::exec();
      result = app.ExitInstance();
    }
  }
  vorn::SetCurrentPrompts(nullptr);
  return result;
}
