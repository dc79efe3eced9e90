/*
 * Gives end-to-end tests a private X display and the means to drive and inspect it. The Desktop
 * constructor prepares an environment under the given home, starts Xvfb, adds the DISPLAY it chose
 * and then starts openbox in that environment; a failure on the way leaves its reason in
 * m_strWhyNot. Started wraps each of these long-lived processes together with its log file, while
 * xdotool runs afresh for each command. Screen copies the root window into an image, and the free
 * functions at the end search such images for shapes by colour or darkness.
 */
#include "e2e/Desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "support/OrdinaryUser.h"

// Xlib last: its macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace e2e {

// The condition is tested before the deadline, so it runs at least once even with a limit of zero,
// and once more after the last sleep. A slow condition is not interrupted, so the wait can exceed
// the limit.
bool PollUntil(const std::function<bool()>& done, milliseconds limit) {
  QDeadlineTimer deadline(limit.count());
  for (;;) {
    if (done()) return true;
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
}

// Starts the program at once. A failed start is not reported from here; StartServer and
// StartWindowManager notice it through Running().
Started::Started(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                 const std::string& logFile, int flags)
    : m_strLog(logFile) {
  m_process.setProcessEnvironment(environment);
  // Only root can change user, so the flag has no effect in a test that runs as anyone else. It is
  // worked out before the fork and captured by value.
  const bool changeUser = (flags & kAsOrdinaryUser) && ::geteuid() == 0;
  // Runs in the child between fork and exec. If the change of user fails, the child ends before
  // the program could run as root; _exit skips the exit handlers and buffers copied from the test.
  m_process.setChildProcessModifier([changeUser] {
    if (changeUser && !OrdinaryUser::BecomeForGood()) ::_exit(127);
    // Killed with the test, should the test itself be killed (set after the
    // change of user, which clears it).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  });
  // With kReadOutput the output stays a pipe, from which StartServer reads the display number.
  // Errors go to the log in either case, appended so that opening it for them does not empty it.
  if (!(flags & kReadOutput)) m_process.setStandardOutputFile(QString::fromStdString(logFile));
  m_process.setStandardErrorFile(QString::fromStdString(logFile), QIODevice::Append);
  m_process.start(program, arguments);
  m_process.waitForStarted(10000);
}

// Asks politely with SIGTERM, then forces the end with SIGKILL after five seconds; the second wait
// reaps the process. Does nothing for a process that has already ended, so it can be called again.
void Started::End() {
  if (m_process.state() == QProcess::NotRunning) return;
  m_process.terminate();
  if (!m_process.waitForFinished(5000)) {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

namespace {

// The main thread's state ('R' running, 'S' waiting, ...) and the clock
// ticks it has run for, from /proc; state 0 when it is gone.
struct ThreadState {
  // Stays 0 as well when the stat file cannot be read or is too short, so Answering treats these
  // cases as a process that is gone.
  char cState = 0;
  long nTicks = 0;
};

// The main thread's id equals the process id, hence the same number twice in the path.
ThreadState MainThreadOf(qint64 process) {
  const QString task = QStringLiteral("/proc/%1/task/%1/").arg(process);
  QFile stat(task + QStringLiteral("stat"));
  if (!stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = stat.readAll();
  // "pid (name) state ..." with utime and stime the 14th and 15th fields;
  // the name may hold spaces, so counting starts after its ")".
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  // The list begins at field 3, the state, so field n is at index n - 3: utime at 11, stime at 12,
  // and 13 entries are needed. "42 (my app) S 1 ..." gives "S" at index 0.
  if (fields.size() < 13) return {};
  return {fields[0].isEmpty() ? char(0) : fields[0][0], fields[11].toLong() + fields[12].toLong()};
}

// Whether the sleeping thread waits in poll, as an event loop waits for
// events; true as well where the system does not tell where it sleeps.
bool WaitsForEvents(qint64 process) {
  QFile channel(QStringLiteral("/proc/%1/task/%1/wchan").arg(process));
  if (!channel.open(QIODevice::ReadOnly)) return true;
  const QByteArray where = channel.readAll().trimmed();
  // The kernel names the function the thread sleeps in: one such as ep_poll or do_sys_poll passes,
  // while one that waits for a lock does not.
  return where.isEmpty() || where == "0" || where.contains("poll");
}

}  // namespace

// Judges from outside, without sending the program anything. Each round measures one window of
// time, so a positive answer takes at least 500 ms, and the last round may overrun the limit.
bool Started::Answering(milliseconds limit) {
  const qint64 process = m_process.processId();
  const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
  constexpr int kWindow = 500;  // ms
  QDeadlineTimer deadline(limit.count());
  ThreadState before = MainThreadOf(process);
  while (before.cState != 0 && !deadline.hasExpired()) {
    QThread::msleep(kWindow);
    const ThreadState after = MainThreadOf(process);
    // Idle for most of the while, and waiting for events now.
    const long busy = (after.nTicks - before.nTicks) * 1000 / ticksPerSecond;
    // At 100 ticks a second, 12 ticks in the window are 120 ms and pass the bound of 125; 13 ticks
    // are 130 ms and fail. Low use alone is not enough, since a thread stuck on a lock is idle
    // too. A process that ended meanwhile has state 0 and fails the first test.
    if (after.cState == 'S' && busy < kWindow / 4 && WaitsForEvents(process)) return true;
    before = after;
  }
  return false;
}

// Reads the file anew at each call, so a running process's log shows what it has written so far;
// empty if the file cannot be opened.
std::string Started::Log() const {
  QFile file(QString::fromStdString(m_strLog));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// Owns the Xlib connection. The pointer stays null when the display could not be opened, and
// XCloseDisplay must not be given a null pointer.
struct Desktop::Connection {
  Display* display = nullptr;
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

namespace {

// The folders of the user that a program on the desktop may write, each
// under `home`; the runtime folder is the user's alone, as it must be.
QProcessEnvironment EnvironmentUnder(const std::string& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // These would point a program at the user's own session, its display, input method or session
  // manager, instead of the test's server.
  for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_IM_MODULE", "XMODIFIERS",
                           "GTK_IM_MODULE", "SESSION_MANAGER", "XDG_SESSION_TYPE"})
    environment.remove(QString::fromLatin1(name));
  const QString root = QString::fromStdString(home);
  environment.insert(QStringLiteral("HOME"), root);
  for (const char* folder : {"config", "data", "cache", "state", "runtime"})
    std::filesystem::create_directories(home + "/" + folder);
  // Replaces the whole mode with 0700, whatever the umask left when the folder was created.
  std::filesystem::permissions(home + "/runtime", std::filesystem::perms::owner_all);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
  environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/state"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
  // A session bus that is not there: nothing reaches the user's, and none is started.
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + root +
                                                                     QStringLiteral("/runtime/no-bus"));
  // Keeps GTK programs from loading the accessibility bridge, which would look for a bus.
  environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
  return environment;
}

std::string Missing(const char* program, const char* package) {
  return std::string(program) + " is missing: scripts/setup installs it (" + package + ")";
}

}  // namespace

// StartWindowManager uses m_connection->display without a check, so it may run only after
// StartServer has returned true.
Desktop::Desktop(const std::string& home) : m_environment(EnvironmentUnder(home)) {
  if (StartServer(home)) StartWindowManager(home);
}

// Clients go before their server: XCloseDisplay still talks to it, and Xlib by default ends the
// whole process when a connection breaks.
Desktop::~Desktop() {
  m_windowManager.reset();
  m_connection.reset();
  m_server.reset();
}

bool Desktop::StartServer(const std::string& home) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) {
    m_strWhyNot = Missing("Xvfb", "xvfb");
    return false;
  }
  // The server takes the first display number that is free and writes it to
  // its output, so that no other server, the user's or a test's, is taken.
  const QString screen = QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight);
  // "-displayfd 1" names standard output, which is why kReadOutput is set. "-noreset" keeps the
  // server from resetting itself when its last client disconnects, as may happen between two
  // programs of a test.
  m_server = std::make_unique<Started>(xvfb,
                                       QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                   QStringLiteral("-screen"), QStringLiteral("0"), screen,
                                                   QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                   QStringLiteral("-noreset")},
                                       m_environment, home + "/xvfb.log", kReadOutput);
  QProcess& server = m_server->Process();
  QString number;
  PollUntil(
      [&] {
        // Waiting here also lets QProcess take in data without an event loop. Only a complete line
        // is read, so the "1" of a half-written "12" is not taken for the number. A server that
        // has exited ends the poll early.
        server.waitForReadyRead(100);
        if (server.canReadLine()) number = QString::fromLatin1(server.readLine()).trimmed();
        return !number.isEmpty() || !m_server->Running();
      },
      milliseconds(20000));
  if (number.isEmpty()) {
    m_strWhyNot = "the X server did not start: " + m_server->Log();
    return false;
  }
  const QString display = QStringLiteral(":") + number;
  // Set before any other program starts, since the window manager and xdotool find the server
  // through this environment; an output of "5" becomes ":5".
  m_environment.insert(QStringLiteral("DISPLAY"), display);
  m_connection = std::make_unique<Connection>();
  m_connection->display = XOpenDisplay(display.toLatin1().constData());
  if (!m_connection->display) m_strWhyNot = "the test cannot open its own display " + display.toStdString();
  return m_connection->display != nullptr;
}

bool Desktop::StartWindowManager(const std::string& home) {
  const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  if (openbox.isEmpty()) {
    m_strWhyNot = Missing("openbox", "openbox");
    return false;
  }
  // Checked here although Xdo is what runs it: otherwise its absence would look like a desktop
  // without windows.
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
    m_strWhyNot = Missing("xdotool", "xdotool");
    return false;
  }
  m_windowManager = std::make_unique<Started>(openbox, QStringList{QStringLiteral("--sm-disable")}, m_environment,
                                              home + "/openbox.log");
  // A window manager that runs says so on the root window.
  Display* display = m_connection->display;
  // False creates the atom if nobody has yet, so it is valid even before openbox has set the
  // property.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const bool managed = PollUntil(
      [&] {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Only the presence of the property matters, so one item of any type is asked for. A
        // missing property also returns Success, but with no items.
        const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                              &type, &format, &items, &after, &data);
        if (data) XFree(data);
        return (status == Success && items > 0) || !m_windowManager->Running();
      },
      milliseconds(20000));
  // The poll also ends with true when openbox exits, so whether it runs is asked once more.
  if (!managed || !m_windowManager->Running())
    m_strWhyNot = "the window manager did not start: " + m_windowManager->Log();
  return Ready();
}

// Blocks until the command ends, for 20 seconds at most. Whatever was printed is returned even on
// failure; a caller that must tell failure from empty output passes `ok`.
QString Desktop::Xdo(const QStringList& arguments, bool* ok) const {
  QProcess xdo;
  xdo.setProcessEnvironment(m_environment);
  xdo.start(QStringLiteral("xdotool"), arguments);
  const bool finished = xdo.waitForFinished(20000);
  if (!finished) {
    // The killed process is waited for, so that the QProcess is not destroyed while it still runs.
    xdo.kill();
    xdo.waitForFinished(5000);
  }
  if (ok) *ok = finished && xdo.exitStatus() == QProcess::NormalExit && xdo.exitCode() == 0;
  return QString::fromUtf8(xdo.readAllStandardOutput()).trimmed();
}

// xdotool prints one window id per line and takes the name as a regular expression, so special
// characters in the title act as a pattern. No match gives an empty list.
QStringList Desktop::ShownWindows(const QString& title) const {
  return Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The window must be both active and among those shown under the title. `hopeless` may end the
// wait early, but is asked only when the window has not come. After a timeout `active` may hold
// another window's id, so `came` decides the result.
QString Desktop::WaitForActive(const QString& title, const std::function<bool()>& hopeless) const {
  QString active;
  bool came = false;
  PollUntil(
      [&] {
        active = Xdo({QStringLiteral("getactivewindow")});
        came = !active.isEmpty() && ShownWindows(title).contains(active);
        return came || (hopeless && hopeless());
      },
      milliseconds(30000));
  return came ? active : QString();
}

// Looks only at direct children of the root: menus are normally not put into a frame by the window
// manager, so they stay there.
bool Desktop::MenuShown() const {
  if (!m_connection || !m_connection->display) return false;
  Display* display = m_connection->display;
  const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom menus[] = {XInternAtom(display, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False),
                        XInternAtom(display, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False)};
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
  bool shown = false;
  for (unsigned int i = 0; i < count && !shown; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], type, 0, 16, False, XA_ATOM, &actual, &format, &items, &after,
                           &data) == Success &&
        data) {
      // Xlib hands out 32-bit items as an array of long, also where long has 64 bits; Atom is an
      // unsigned long, so the cast fits.
      const auto* types = reinterpret_cast<const Atom*>(data);
      for (unsigned long t = 0; t < items; ++t) shown = shown || types[t] == menus[0] || types[t] == menus[1];
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return shown;
}

// Takes a decimal id as xdotool prints it. The result is empty when the window has no frame
// extents or cannot be queried.
QRect Desktop::TitleBarOf(const QString& window) const {
  if (!m_connection || !m_connection->display) return {};
  Display* display = m_connection->display;
  const Window id = window.toULong();
  XWindowAttributes attributes;
  Window child = 0;
  int x = 0, y = 0;
  // The window manager places the window inside a frame, so the position in its attributes is
  // relative to that frame; translating its origin gives root coordinates.
  if (!XGetWindowAttributes(display, id, &attributes) ||
      !XTranslateCoordinates(display, id, DefaultRootWindow(display), 0, 0, &x, &y, &child))
    return {};
  // The frame's left, right, top and bottom widths; the title bar is in the top one.
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  QRect bar;
  if (XGetWindowProperty(display, id, extents, 0, 4, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
          Success &&
      data && items == 4) {
    const auto* widths = reinterpret_cast<const long*>(data);
    // A window at (101, 120), 400 wide, with widths 1, 1, 20 and 5 gives a bar at (100, 100), 402
    // wide and 20 high.
    bar = QRect(x - int(widths[0]), y - int(widths[2]), attributes.width + int(widths[0] + widths[1]),
                int(widths[2]));
  }
  if (data) XFree(data);
  return bar;
}

// The picture has the full size in every case, and is all black when there is no connection or the
// server gives no image.
QImage Desktop::Screen() const {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  picture.fill(Qt::black);
  if (!m_connection || !m_connection->display) return picture;
  Display* display = m_connection->display;
  XImage* image =
      XGetImage(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  if (!image) return picture;
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // The shifts rely on masks of 0xFF0000, 0xFF00 and 0xFF: a pixel 0x336699 splits into 0x33,
      // 0x66 and 0x99. qRgb sets full alpha, which the searches below match.
      line[x] = qRgb((pixel & image->red_mask) >> 16, (pixel & image->green_mask) >> 8, pixel & image->blue_mask);
    }
  }
  XDestroyImage(image);
  return picture;
}

namespace {

// How many pixels of `colour` run from (x, y) by (dx, dy).
int Run(const QImage& picture, QRgb colour, int x, int y, int dx, int dy) {
  // Counts the starting pixel too, and is 0 when that lies outside the picture or has another
  // colour. Alpha is compared as well, so callers first make `colour` opaque.
  int length = 0;
  while (picture.valid(x, y) && picture.pixel(x, y) == colour) ++length, x += dx, y += dy;
  return length;
}

}  // namespace

// Returns the first match, by rows from the top. The inside is not examined, so a filled rectangle
// matches too.
QRect FindOutlinedBox(const QImage& picture, QRgb colour, QSize minSize) {
  colour |= 0xFF000000u;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != colour) continue;
      // A top-left corner: the top edge and the left edge run from it.
      const int width = Run(picture, colour, x, y, 1, 0), height = Run(picture, colour, x, y, 0, 1);
      if (width < minSize.width() || height < minSize.height()) continue;
      // Both are inclusive: a run of 5 from x = 10 ends at 14. The opposite edges must then have
      // exactly the same lengths, so a line running on past a corner rules the box out.
      const int right = x + width - 1, bottom = y + height - 1;
      if (Run(picture, colour, right, y, 0, 1) == height && Run(picture, colour, x, bottom, 1, 0) == width)
        return QRect(x, y, width, height);
    }
  return {};
}

// Smoothing blends the corner pixels into another colour, so the corners are left out and the
// edges must be exactly two pixels shorter than `size`. A box with square corners is therefore not
// found.
QRect FindSmoothedBox(const QImage& picture, QRgb colour, QSize size) {
  colour |= 0xFF000000u;
  const int edgeX = size.width() - 2, edgeY = size.height() - 2;  // the edges without their corners
  for (int y = 0; y + size.height() <= picture.height(); ++y)
    for (int x = 1; x + size.width() - 1 <= picture.width(); ++x) {
      // The top edge, starting right of its corner.
      if (picture.pixel(x, y) != colour || picture.pixel(x - 1, y) == colour) continue;
      // For a 20 by 10 box, x is one right of the left edge, edgeX is 18 and edgeY is 8, so right
      // is left + 19 and bottom is y + 9.
      const int left = x - 1, right = x + edgeX, bottom = y + size.height() - 1;
      if (Run(picture, colour, x, y, 1, 0) == edgeX && Run(picture, colour, x, bottom, 1, 0) == edgeX &&
          Run(picture, colour, left, y + 1, 0, 1) == edgeY && Run(picture, colour, right, y + 1, 0, 1) == edgeY)
        return QRect(left, y, size.width(), size.height());
    }
  return {};
}

// Returns the centre, (45, 25) for a side of 10 found at (40, 20). The square may be part of a
// larger area, as longer runs count too.
QPoint FindSolidSquare(const QImage& picture, QRgb colour, int side) {
  colour |= 0xFF000000u;
  for (int y = 0; y + side <= picture.height(); ++y)
    for (int x = 0; x + side <= picture.width(); ++x) {
      bool solid = true;
      for (int dy = 0; dy < side && solid; ++dy) solid = Run(picture, colour, x, y + dy, 1, 0) >= side;
      if (solid) return QPoint(x + side / 2, y + side / 2);
    }
  return {-1, -1};
}

// One rectangle around all pixels of the colour, even if they lie apart. It starts null, which a
// union ignores, and stays null if the colour is absent.
QRect BoundsOf(const QImage& picture, QRgb colour) {
  colour |= 0xFF000000u;
  QRect bounds;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) == colour) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

QList<QRect> FindFilledBoxes(const QImage& picture, QRgb colour, QSize minSize) {
  colour |= 0xFF000000u;
  QList<QRect> boxes;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != colour) continue;
      const int width = Run(picture, colour, x, y, 1, 0);
      // A top-left corner: no pixel of the colour above it or to its left.
      const bool corner = !(picture.valid(x, y - 1) && picture.pixel(x, y - 1) == colour) &&
                          !(picture.valid(x - 1, y) && picture.pixel(x - 1, y) == colour);
      if (corner && width >= minSize.width()) {
        // The size comes from the top and left edges alone; the inside is not checked.
        const int height = Run(picture, colour, x, y, 0, 1);
        if (height >= minSize.height()) boxes.append(QRect(x, y, width, height));
      }
      // Skips the rest of the run, whose pixels have the colour to their left and so cannot be
      // corners: from 10 with width 5, x becomes 14 and the loop goes on at 15.
      x += width - 1;
    }
  return boxes;
}

// Splits the box at columns without a dark pixel: dark columns 3, 4 and 7 give two glyphs, 3 to 4
// and 7 alone, each as tall as the box. Letters that touch come out as one, and a sign with a gap,
// such as a double quote, as two.
QList<QRect> FindGlyphs(const QImage& picture, const QRect& box) {
  const auto dark = [&](int x) {
    for (int y = box.top(); y <= box.bottom(); ++y)
      if (picture.valid(x, y) && qGray(picture.pixel(x, y)) < 128) return true;
    return false;
  };
  QList<QRect> glyphs;
  for (int x = box.left(); x <= box.right(); ++x) {
    if (!dark(x)) continue;
    const int left = x;
    while (x + 1 <= box.right() && dark(x + 1)) ++x;
    glyphs.append(QRect(QPoint(left, box.top()), QPoint(x, box.bottom())));
  }
  return glyphs;
}

}  // namespace e2e
