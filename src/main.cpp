#include <dlfcn.h>

#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "app/MainFrame.h"
#include "app/VornApplication.h"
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

// A connection to the X display, opened as Qt's X platform will open its
// own, through the library that platform loads (looked up here at run time,
// so that the program does not depend on it). It stays open until Qt has
// made its own connection: an X server resets itself when its last client
// leaves, and Qt connecting during that reset would end the program.
class CXDisplayProbe {
 public:
  CXDisplayProbe() {
    m_pXcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!m_pXcb) return;  // without the library Qt says what is missing
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    const auto openConnection = reinterpret_cast<Connect>(dlsym(m_pXcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(m_pXcb, "xcb_connection_has_error"));
    m_disconnect = reinterpret_cast<Disconnect>(dlsym(m_pXcb, "xcb_disconnect"));
    if (!openConnection || !hasError || !m_disconnect) return;
    m_pConnection = openConnection(nullptr, nullptr);
    m_bOpened = hasError(m_pConnection) == 0;
  }
  ~CXDisplayProbe() {
    if (m_pConnection) m_disconnect(m_pConnection);
    if (m_pXcb) dlclose(m_pXcb);
  }
  CXDisplayProbe(const CXDisplayProbe&) = delete;
  CXDisplayProbe& operator=(const CXDisplayProbe&) = delete;

  // False only when the library was found and the display refused it.
  bool Opened() const { return m_bOpened || !m_pConnection; }

 private:
  using Disconnect = void (*)(void*);
  void* m_pXcb = nullptr;
  void* m_pConnection = nullptr;
  Disconnect m_disconnect = nullptr;
  bool m_bOpened = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay(argc, argv)) {
    std::fputs("vorn: no display (DISPLAY or WAYLAND_DISPLAY is not set); start it in a graphical session\n", stderr);
    return 1;
  }
  std::optional<CXDisplayProbe> probe;
  if (UsesXDisplay(argc, argv) && !probe.emplace().Opened()) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "vorn: cannot open the display \"%s\"; start it in a graphical session\n",
                 display ? display : "");
    return 1;
  }
  vorn::KeepFreedMemory();
  CVornApplication application(argc, argv);
  probe.reset();  // Qt holds its own connection now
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
