// A fresh process of the program for the start-up benchmark: it starts as
// the program does (the application object, the main window and the
// document named on the command line) and, after the main window is first
// painted, prints the time of that moment on the monotonic clock in
// nanoseconds and ends. The settings are kept in memory, so that the user's
// own are neither read nor written.
//   startup_child DATA_FOLDER [DOCUMENT]
// With "load DOCUMENT" it only reads the document into a model, as the first
// thing this process does, and prints how long that took in nanoseconds.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/MainFrame.h"
#include "app/ZVornApp.h"
#include "model/DataMng.h"
#include "model/Document.h"
#include "platform/Memory.h"
#include "platform/Prompts.h"
#include "platform/Settings.h"
#include "platform/qt/QtPrompts.h"

namespace {

long long Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Ends the event loop once every widget of the window painted in the same
// pass as the window's first painted widget: the zero timer runs after that pass.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget& window) : m_window(window) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &m_window) {
      m_seen = true;
      QTimer::singleShot(0, [] {
        std::printf("%lld\n", Now());
        std::fflush(stdout);
        QApplication::exit(0);
      });
    }
    return false;
  }

 private:
  QWidget& m_window;
  bool m_seen = false;
};

int LoadOnly(const char* path) {
  const long long start = Now();
  std::unique_ptr<CMxDataMng> model = LoadDocument(path);
  std::printf("%lld\n", Now() - start);
  return model ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: startup_child DATA_FOLDER [DOCUMENT] | load DOCUMENT\n", stderr);
    return 2;
  }
  vorn::KeepFreedMemory();
  if (argc == 3 && std::strcmp(argv[1], "load") == 0) return LoadOnly(argv[2]);
  QApplication application(argc, argv);
  CZVornApp::NameApplication();
  vorn::QtPrompts prompts;
  vorn::SetCurrentPrompts(&prompts);
  vorn::MemorySettings settings;
  const std::string folder = argv[1];
  QStringList arguments{QStringLiteral("vorn")};
  if (argc > 2) arguments << QString::fromLocal8Bit(argv[2]);
  int result = 1;
  {
    CZVornApp app(settings);
    // The start-up shows the window; it is painted once the event loop runs.
    if (app.InitInstance(arguments, {folder, folder + "/userdata"})) {
      FirstPaint watch(*app.MainFrame());
      application.installEventFilter(&watch);
      result = QApplication::exec();
      application.removeEventFilter(&watch);
    }
  }
  vorn::SetCurrentPrompts(nullptr);
  return result;
}
