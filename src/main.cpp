#include <dlfcn.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

// Whether Qt will draw through the X display: its default, unless the
// command line or QT_QPA_PLATFORM names a platform or a Wayland session runs.
bool UsesXDisplay(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0) return false;
  if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform)
    return std::string_view(platform).starts_with("xcb");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(wayland && *wayland);
}

// Opens and closes a connection to the X display as Qt's X platform will,
// through the library that platform loads (looked up here at run time, so
// that the program does not depend on it). Without the library, Qt says
// what is missing.
bool CanOpenXDisplay() {
  void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  if (!xcb) return true;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
  bool opened = true;
  if (connect && hasError && disconnect) {
    void* connection = connect(nullptr, nullptr);
    opened = hasError(connection) == 0;
    disconnect(connection);
  }
  dlclose(xcb);
  return opened;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay(argc, argv)) {
    std::fputs("vorn: no display (DISPLAY or WAYLAND_DISPLAY is not set); start it in a graphical session\n", stderr);
    return 1;
  }
  if (UsesXDisplay(argc, argv) && !CanOpenXDisplay()) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "vorn: cannot open the display \"%s\"; start it in a graphical session\n",
                 display ? display : "");
    return 1;
  }
  vorn::KeepFreedMemory();
  QApplication application(argc, argv);
  CZVornApp::NameApplication();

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
