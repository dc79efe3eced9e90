#pragma once
// A desktop of the test's own: an X server on a display number that was free,
// a window manager on it, the keyboard and mouse of xdotool, and pictures of
// the screen. Every process it starts it ends by its id when it goes.
#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace e2e {

using std::chrono::milliseconds;

// Calls `done` until it holds or `limit` has passed; whether it held.
bool PollUntil(const std::function<bool()>& done, milliseconds limit);

// How a process is started: its output kept for reading instead of written
// to the log; run as the ordinary user when the test runs as root.
enum StartFlag { kReadOutput = 1, kAsOrdinaryUser = 2 };

// A process the test started, ended by its id (asked first, then killed)
// however the test ends. What it writes goes to `logFile`, its output too
// unless `flags` keep it for reading.
class Started {
 public:
  Started(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
          const std::string& logFile, int flags = 0);
  ~Started() { End(); }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  bool Running() {
    // Without an event loop the process's end is noticed only when asked.
    m_process.waitForFinished(0);
    return m_process.state() == QProcess::Running;
  }
  QProcess& Process() { return m_process; }
  // Whether its main thread comes to wait for events, idle, within `limit`:
  // a program that loops without end or is stuck never does. Judged by the
  // thread's time on the processor over half a second and where it sleeps.
  bool Answering(milliseconds limit);
  // Ends the process by its id and waits for it; nothing when it has ended.
  void End();
  // What the process wrote, for a failure's message.
  std::string Log() const;

 private:
  QProcess m_process;
  std::string m_strLog;
};

// The X server and the window manager, with a connection of the test's own
// that the screen's pictures come through.
class Desktop {
 public:
  static constexpr int kWidth = 1280, kHeight = 1024;

  // Starts both; WhyNot() tells what failed when Ready() is false. `home` is the
  // folder whose subfolders stand for the user's settings, data and runtime.
  explicit Desktop(const std::string& home);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool Ready() const { return m_strWhyNot.empty(); }
  const std::string& WhyNot() const { return m_strWhyNot; }
  // The environment of a program on this desktop: the display, no platform
  // but X, the home and the settings folders under `home`.
  const QProcessEnvironment& Environment() const { return m_environment; }

  // Runs xdotool with the arguments and waits for it; its output, trimmed.
  // `ok` tells whether it ran and succeeded.
  QString Xdo(const QStringList& arguments, bool* ok = nullptr) const;
  // The ids of the shown windows whose titles match the pattern (xdotool
  // sees a title only up to its first character beyond ASCII).
  QStringList ShownWindows(const QString& title) const;
  // Waits until a window whose title matches is shown and has the keyboard;
  // its id, or "" when none came in time or `hopeless` came to hold first.
  QString WaitForActive(const QString& title, const std::function<bool()>& hopeless = {}) const;
  // Whether a menu is shown: a pulled-down or popped-up one.
  bool MenuShown() const;
  // Where the title bar that the window manager put over the window is on
  // the screen; an empty box when the window has none.
  QRect TitleBarOf(const QString& window) const;
  // The whole screen as it is now.
  QImage Screen() const;

 private:
  std::string m_strWhyNot;
  QProcessEnvironment m_environment;
  std::unique_ptr<Started> m_server;
  std::unique_ptr<Started> m_windowManager;
  struct Connection;
  std::unique_ptr<Connection> m_connection;
  bool StartServer(const std::string& home);
  bool StartWindowManager(const std::string& home);
};

// The box of a rectangle drawn with a one-pixel outline of `colour` and at
// least `minSize` pixels wide and high; empty when there is none.
QRect FindOutlinedBox(const QImage& picture, QRgb colour, QSize minSize);
// The box of the first rectangle outlined with `colour`, of `size`, whose
// corners are smoothed away as those of a small picture drawn from a
// drawing are, scanning from the top; empty when there is none.
QRect FindSmoothedBox(const QImage& picture, QRgb colour, QSize size);
// The middle of the first square of `side` pixels filled with `colour` alone,
// scanning from the top; (-1, -1) when there is none.
QPoint FindSolidSquare(const QImage& picture, QRgb colour, int side);
// The smallest rectangle that holds every pixel of `colour`; empty when there
// is none.
QRect BoundsOf(const QImage& picture, QRgb colour);
// The boxes filled with `colour`, as text fields are, at least `minSize`
// large, from the top: each found by its top row and left column, which the
// text in it leaves whole.
QList<QRect> FindFilledBoxes(const QImage& picture, QRgb colour, QSize minSize);
// The glyphs of dark text drawn in `box` of the picture, from the left: each
// a run of columns that hold a dark pixel, as high as the box. Glyphs that
// touch (an underlined stretch of text) are one.
QList<QRect> FindGlyphs(const QImage& picture, const QRect& box);

}  // namespace e2e
