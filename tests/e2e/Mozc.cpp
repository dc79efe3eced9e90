#include "e2e/Mozc.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <set>
#include <string>

#include <signal.h>
#include <unistd.h>

#include "support/OrdinaryUser.h"

namespace e2e {

namespace {

constexpr milliseconds kStartLimit(20000);

// Runs a command to its end and gives its output, trimmed; `ok` tells
// whether it ran and succeeded. What it says on its error output goes to `logFile`.
QString RunToEnd(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                 const std::string& logFile, int flags, bool* ok) {
  Started command(program, arguments, environment, logFile, flags | kReadOutput);
  QProcess& process = command.Process();
  const bool finished = process.waitForFinished(10000);
  *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::string Missing(const char* program, const char* package) {
  return std::string(program) + " is missing: scripts/setup installs it (" + package + ")";
}

// The ids of the processes whose environment holds `variable` and whose
// parent is not this test (the test ends its own children itself).
std::set<pid_t> ProcessesWith(const std::string& variable) {
  std::set<pid_t> found;
  std::error_code unreadable;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", unreadable)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream environ(entry.path() / "environ", std::ios::binary);
    const std::string variables((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
    if (variables.find(std::string(1, '\0') + variable + '\0') == std::string::npos &&
        variables.rfind(variable + '\0', 0) != 0)
      continue;
    std::ifstream status(entry.path() / "stat");
    std::string line;
    std::getline(status, line);
    // "pid (name) state ppid ...": the name may hold spaces, so read after its ")".
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2 || state == 'Z') continue;
    if (parent != ::getpid()) found.insert(static_cast<pid_t>(std::stoi(name)));
  }
  return found;
}

}  // namespace

Mozc::Mozc(const Desktop& desktop, const std::string& home) : m_desktop(desktop), m_strHome(home) {
  const struct {
    const char* program;
    const char* package;
  } needed[] = {{"setxkbmap", "x11-xkb-utils"},
                {"dbus-daemon", "dbus"},
                {"dbus-monitor", "dbus"},
                {"ibus-daemon", "ibus"},
                {"ibus", "ibus"}};
  for (const auto& [program, package] : needed)
    if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
      m_strWhyNot = Missing(program, package);
      return;
    }
  if (!QFile::exists(QStringLiteral("/usr/share/ibus/component/mozc.xml"))) {
    m_strWhyNot = Missing("mozc's ibus engine", "ibus-mozc");
    return;
  }
  if (::geteuid() == 0 && !OrdinaryUser(home).Holds()) {
    m_strWhyNot = "an ordinary user cannot reach " + home + ": mozc does not run as root";
    return;
  }
  // Zenkaku_Hankaku turns the composition on and off with this layout only.
  bool laidOut = false;
  RunToEnd(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("jp")}, desktop.Environment(),
           home + "/setxkbmap.log", 0, &laidOut);
  if (!laidOut) {
    m_strWhyNot = "setxkbmap -layout jp failed";
    return;
  }
  OrdinaryUser::Own(home);
  m_environment = desktop.Environment();
  m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=%1/runtime/bus").arg(QString::fromStdString(home)));
  m_environment.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("ibus"));
  if (StartBus() && StartDaemon()) StartWatch();
}

Mozc::~Mozc() {
  m_watch.reset();
  m_daemon.reset();
  m_bus.reset();
  EndEveryProcessOfTheHome();
}

bool Mozc::StartBus() {
  m_bus = std::make_unique<Started>(
      QStringLiteral("dbus-daemon"),
      QStringList{QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                  QStringLiteral("--address=") + m_environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"))},
      m_environment, m_strHome + "/bus.log", kReadOutput | kAsOrdinaryUser);
  // It prints its address once it listens.
  QProcess& bus = m_bus->Process();
  const bool listens = PollUntil(
      [&] {
        bus.waitForReadyRead(100);
        return bus.canReadLine() || !m_bus->Running();
      },
      kStartLimit);
  if (!listens || !m_bus->Running()) m_strWhyNot = "the session bus did not start: " + m_bus->Log();
  return Ready();
}

bool Mozc::StartDaemon() {
  // No panel, emoji window or settings service: nothing the typing needs.
  m_daemon = std::make_unique<Started>(
      QStringLiteral("ibus-daemon"),
      QStringList{QStringLiteral("--replace"), QStringLiteral("--panel=disable"),
                  QStringLiteral("--emoji-extension=disable"), QStringLiteral("--config=disable")},
      m_environment, m_strHome + "/ibus-daemon.log", kAsOrdinaryUser);
  // The daemon takes the engine once it answers on its bus. The command
  // fails by its exit code even when it sets the engine: asked back instead.
  QString engine;
  PollUntil(
      [&] {
        bool ran = false;
        Ibus({QStringLiteral("engine"), QStringLiteral("mozc-jp")}, &ran);
        engine = Ibus({QStringLiteral("engine")}, &ran);
        return engine == QStringLiteral("mozc-jp") || !m_daemon->Running();
      },
      kStartLimit);
  if (engine != QStringLiteral("mozc-jp"))
    m_strWhyNot = "ibus did not take mozc (its engine is \"" + engine.toStdString() + "\"): " + Log();
  return Ready();
}

bool Mozc::StartWatch() {
  // The daemon writes the address of its bus for the display.
  const QString display = m_environment.value(QStringLiteral("DISPLAY")).mid(1);
  const QDir folder(QString::fromStdString(m_strHome) + QStringLiteral("/config/ibus/bus"));
  QString address;
  for (const QString& file : folder.entryList({QStringLiteral("*-unix-") + display}, QDir::Files)) {
    QFile written(folder.filePath(file));
    if (!written.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : written.readAll().split('\n'))
      if (line.startsWith("IBUS_ADDRESS=")) address = QString::fromUtf8(line.mid(13));
  }
  if (address.isEmpty()) {
    m_strWhyNot = "ibus wrote no address for display " + display.toStdString();
    return false;
  }
  // The engine's signals: its properties, the input mode among them, when
  // an input context takes the keyboard and at every change. And the bus's
  // word of a client come or gone, so that a client of the test's own shows
  // when the watch is on.
  m_watch = std::make_unique<Started>(
      QStringLiteral("dbus-monitor"),
      QStringList{QStringLiteral("--address"), address,
                  QStringLiteral("type='signal',interface='org.freedesktop.IBus.Engine'"),
                  QStringLiteral("type='signal',member='NameOwnerChanged'")},
      m_environment, m_strHome + "/watch.log", kReadOutput | kAsOrdinaryUser);
  QProcess& watch = m_watch->Process();
  const bool watching = PollUntil(
      [&] {
        bool asked = false;
        Ibus({QStringLiteral("engine")}, &asked);
        watch.waitForReadyRead(100);
        return watch.bytesAvailable() > 0 || !m_watch->Running();
      },
      kStartLimit);
  if (!watching || !m_watch->Running()) m_strWhyNot = "the watch on the ibus bus did not start: " + m_watch->Log();
  return Ready();
}

QString Mozc::Ibus(const QStringList& arguments, bool* ok) const {
  return RunToEnd(QStringLiteral("ibus"), arguments, m_environment, m_strHome + "/ibus.log", kAsOrdinaryUser, ok);
}

void Mozc::ReadWatch() {
  if (!m_watch) return;
  QProcess& watch = m_watch->Process();
  watch.waitForReadyRead(0);
  m_strWatched += QString::fromUtf8(watch.readAllStandardOutput());
  // Lines such as `string "Input Mode (あ)"`; a line not yet ended waits.
  const qsizetype end = m_strWatched.lastIndexOf(QLatin1Char('\n'));
  if (end < 0) return;
  static const QString kLabel = QStringLiteral("Input Mode (");
  for (const QString& line : m_strWatched.left(end).split(QLatin1Char('\n'))) {
    ReadPreEdit(line);
    const qsizetype at = line.indexOf(kLabel);
    if (at < 0) continue;
    const qsizetype from = at + kLabel.size(), to = line.indexOf(QLatin1Char(')'), from);
    if (to < 0) continue;
    m_strMode = line.mid(from, to - from);
    ++m_nReports;
  }
  m_strWatched.remove(0, end + 1);
}

// A signal UpdatePreeditText holds the text as the first string after the
// type's name, "IBusText"; its attributes follow.
void Mozc::ReadPreEdit(const QString& line) {
  if (line.contains(QLatin1String(" member="))) {
    m_bReadingPreEdit = line.contains(QLatin1String(" member=UpdatePreeditText"));
    return;
  }
  static const QString kString = QStringLiteral("string \"");
  const qsizetype at = line.indexOf(kString);
  if (!m_bReadingPreEdit || at < 0) return;
  const qsizetype from = at + kString.size(), to = line.lastIndexOf(QLatin1Char('"'));
  const QString text = line.mid(from, to - from);
  if (text == QLatin1String("IBusText")) return;
  m_strPreEdit = text;
  m_bReadingPreEdit = false;
}

bool Mozc::WaitForPreEdit(const QString& text, milliseconds limit) {
  return PollUntil(
      [&] {
        ReadWatch();
        return m_strPreEdit == text;
      },
      limit);
}

int Mozc::Reports() {
  ReadWatch();
  return m_nReports;
}

bool Mozc::WaitForReport(int reports, milliseconds limit) {
  return PollUntil([&] { return Reports() > reports; }, limit);
}

bool Mozc::Compose(bool on) {
  const QString wanted = on ? QStringLiteral("あ") : QStringLiteral("A");
  ReadWatch();
  // A key that mozc never saw leaves the mode as it was: pressed again.
  for (int tries = 0; tries < 3 && m_strMode != wanted; ++tries) {
    m_desktop.Xdo({QStringLiteral("key"), QStringLiteral("Zenkaku_Hankaku")});
    PollUntil(
        [&] {
          ReadWatch();
          return m_strMode == wanted;
        },
        milliseconds(2000));
  }
  return m_strMode == wanted;
}

std::string Mozc::Log() const {
  std::string log;
  for (const char* name : {"bus.log", "ibus-daemon.log", "ibus.log"}) {
    std::ifstream file(m_strHome + "/" + name);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!text.empty()) log += std::string(name) + ": " + text + "\n";
  }
  return log;
}

void Mozc::EndEveryProcessOfTheHome() const {
  const std::string home = "HOME=" + m_strHome;
  for (const pid_t process : ProcessesWith(home)) ::kill(process, SIGTERM);
  if (!PollUntil([&] { return ProcessesWith(home).empty(); }, milliseconds(3000)))
    for (const pid_t process : ProcessesWith(home)) ::kill(process, SIGKILL);
}

}  // namespace e2e
