#include "e2e/Mozc.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

std::string Missing(const std::string& what, const char* package) {
  return what + " is missing: scripts/setup installs it (" + package + ")";
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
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

// dbus-monitor writes a message as a line with its member ("signal time=...
// member=UpdatePreeditText"), then a line for each of its arguments.
// The member, or a null string when the line is an argument's.
QString MemberOf(const QString& line) {
  static const QString kMember = QStringLiteral(" member=");
  const qsizetype at = line.indexOf(kMember);
  return at < 0 ? QString() : line.mid(at + kMember.size()).trimmed();
}
// The text of an argument `string "..."`.
std::optional<QString> StringIn(const QString& line) {
  static const QString kString = QStringLiteral("string \"");
  const qsizetype at = line.indexOf(kString);
  if (at < 0) return std::nullopt;
  const qsizetype from = at + kString.size(), to = line.lastIndexOf(QLatin1Char('"'));
  return to < from ? QString() : line.mid(from, to - from);
}

}  // namespace

// What differs between the frameworks: what they need, how the daemon
// starts and takes mozc, the bus the watch listens on and what the
// signals there say.
class Mozc::Frontend {
 public:
  using Watched = Mozc::Watched;
  struct Needed {
    std::string what;  // a program on the path, or a file by its whole path
    const char* package;
  };

  explicit Frontend(std::string home) : m_strHome(std::move(home)) {}
  virtual ~Frontend() = default;

  // What it needs beside the session bus and the layout.
  virtual std::vector<Needed> Needs() const = 0;
  // Qt's input context for it: the value of QT_IM_MODULE.
  virtual QString InputContext() const = 0;
  // Starts the daemon, with mozc, on the session bus of `environment`;
  // why it did not, or "".
  virtual std::string Start(const QProcessEnvironment& environment) = 0;
  // What dbus-monitor is given to watch the bus the signals come on; empty
  // with the reason in `whyNot` when the bus is not known.
  virtual QStringList Watch(std::string* whyNot) const = 0;
  // Makes something happen on that bus, which shows on the watch once it is on.
  virtual void Stir() const {}
  // Reads one line that the watch wrote.
  virtual void Read(const QString& line, Watched& watched) = 0;
  // The files under the home that tell what it did.
  virtual std::vector<const char*> Logs() const = 0;

 protected:
  const std::string m_strHome;
  QProcessEnvironment m_environment;
  std::unique_ptr<Started> m_daemon;
};

namespace {

// ibus: its daemon has a bus of its own, whose address it writes for the
// display; mozc's engine reports its input mode as a property, "Input Mode
// (あ)" composing and "(A)" in direct input.
class IbusFrontend : public Mozc::Frontend {
 public:
  using Frontend::Frontend;

  std::vector<Needed> Needs() const override {
    return {{"ibus-daemon", "ibus"}, {"ibus", "ibus"}, {"/usr/share/ibus/component/mozc.xml", "ibus-mozc"}};
  }
  QString InputContext() const override { return QStringLiteral("ibus"); }

  std::string Start(const QProcessEnvironment& environment) override {
    m_environment = environment;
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
    if (engine == QStringLiteral("mozc-jp")) return {};
    return "ibus did not take mozc (its engine is \"" + engine.toStdString() + "\")";
  }

  QStringList Watch(std::string* whyNot) const override {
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
      *whyNot = "ibus wrote no address for display " + display.toStdString();
      return {};
    }
    // The engine's signals: its properties, the input mode among them, and
    // its pre-edit. And the bus's word of a client come or gone, so that a
    // client of the test's own shows when the watch is on.
    return {QStringLiteral("--address"), address,
            QStringLiteral("type='signal',interface='org.freedesktop.IBus.Engine'"),
            QStringLiteral("type='signal',member='NameOwnerChanged'")};
  }

  void Stir() const override {
    bool asked = false;
    Ibus({QStringLiteral("engine")}, &asked);
  }

  void Read(const QString& line, Watched& watched) override {
    const QString member = MemberOf(line);
    if (!member.isNull()) {
      m_bReadingPreEdit = member == QLatin1String("UpdatePreeditText");
      if (member == QLatin1String("HidePreeditText")) watched.strPreEdit.clear();
      return;
    }
    static const QString kLabel = QStringLiteral("Input Mode (");
    if (const qsizetype at = line.indexOf(kLabel); at >= 0) {
      const qsizetype from = at + kLabel.size(), to = line.indexOf(QLatin1Char(')'), from);
      if (to < 0) return;
      watched.strMode = line.mid(from, to - from);
      watched.bComposing = watched.strMode == QStringLiteral("あ");
      ++watched.nReports;
      return;
    }
    // UpdatePreeditText holds the text as the first string after the
    // type's name, "IBusText"; its attributes follow.
    const std::optional<QString> text = StringIn(line);
    if (!m_bReadingPreEdit || !text || *text == QLatin1String("IBusText")) return;
    watched.strPreEdit = *text;
    m_bReadingPreEdit = false;
  }

  std::vector<const char*> Logs() const override { return {"ibus-daemon.log", "ibus.log"}; }

 private:
  bool m_bReadingPreEdit = false;

  // Runs an ibus command as the daemon's user and waits for it; its output,
  // trimmed; `ok` tells whether it succeeded.
  QString Ibus(const QStringList& arguments, bool* ok) const {
    return RunToEnd(QStringLiteral("ibus"), arguments, m_environment, m_strHome + "/ibus.log", kAsOrdinaryUser, ok);
  }
};

// fcitx5: its daemon serves the program's input context on the session bus
// itself. Each window's input context starts in direct input (the keyboard
// layout's "keyboard-jp") and Zenkaku_Hankaku turns mozc on and off; the
// daemon names the input method whenever a context takes the keyboard and at
// every change (CurrentIM), and sends the pre-edit as an array of its
// formatted pieces (UpdateFormattedPreedit), empty when none shows.
class Fcitx5Frontend : public Mozc::Frontend {
 public:
  using Frontend::Frontend;

  std::vector<Needed> Needs() const override {
    return {{"fcitx5", "fcitx5"},
            {"/usr/share/fcitx5/addon/mozc.conf", "fcitx5-mozc"},
            {(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
              QStringLiteral("/platforminputcontexts/libfcitx5platforminputcontextplugin.so"))
                 .toStdString(),
             "fcitx5-frontend-qt6"}};
  }
  QString InputContext() const override { return QStringLiteral("fcitx"); }

  std::string Start(const QProcessEnvironment& environment) override {
    m_environment = environment;
    const std::string folder = m_strHome + "/config/fcitx5";
    std::filesystem::create_directories(folder);
    // The jp layout and mozc in one group; each window keeps a state of its
    // own, and starts in direct input.
    std::ofstream(folder + "/profile") << "[Groups/0]\nName=Default\nDefault Layout=jp\nDefaultIM=mozc\n\n"
                                          "[Groups/0/Items/0]\nName=keyboard-jp\nLayout=\n\n"
                                          "[Groups/0/Items/1]\nName=mozc\nLayout=\n\n"
                                          "[GroupOrder]\n0=Default\n";
    std::ofstream(folder + "/config") << "[Hotkey/TriggerKeys]\n0=Control+space\n1=Zenkaku_Hankaku\n\n"
                                         "[Behavior]\nActiveByDefault=False\nShareInputState=No\n";
    OrdinaryUser::Own(folder);
    // Only the frontend of the session bus and the keyboard: no other
    // frontend, no window of its own (its candidate window could cover what
    // a case clicks), none of the add-ons the typing does not use.
    m_daemon = std::make_unique<Started>(
        QStringLiteral("fcitx5"),
        QStringList{QStringLiteral("--disable=ibusfrontend,fcitx4frontend,xim,wayland,waylandim,kimpanel,"
                                   "notificationitem,notifications,emoji,quickphrase,unicode,spell,clipboard,"
                                   "imselector,classicui")},
        m_environment, m_strHome + "/fcitx5.log", kAsOrdinaryUser);
    // It says in its log when mozc is loaded, a few seconds after its start.
    const bool loaded = PollUntil(
        [&] {
          return ReadFile(m_strHome + "/fcitx5.log").find("Loaded addon mozc") != std::string::npos ||
                 !m_daemon->Running();
        },
        kStartLimit);
    if (loaded && m_daemon->Running()) return {};
    return m_daemon->Running() ? "fcitx5 did not load mozc" : "fcitx5 ended";
  }

  QStringList Watch(std::string*) const override {
    return {QStringLiteral("--address"), m_environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
            QStringLiteral("type='signal',interface='org.fcitx.Fcitx.InputContext1'")};
  }

  void Read(const QString& line, Watched& watched) override {
    const QString member = MemberOf(line);
    if (!member.isNull()) {
      m_strMember = member;
      m_nStrings = 0;
      m_strPieces.clear();
      return;
    }
    if (m_strMember == QLatin1String("UpdateFormattedPreedit")) {
      // Its pieces (struct {string text; int32 format}), then the array's end.
      if (line.trimmed() == QLatin1String("]")) {
        watched.strPreEdit = m_strPieces;
        m_strMember.clear();
      } else if (const std::optional<QString> text = StringIn(line)) {
        m_strPieces += *text;
      }
    } else if (m_strMember == QLatin1String("CurrentIM")) {
      // Its name, its unique name ("mozc", "keyboard-jp"), its language.
      const std::optional<QString> text = StringIn(line);
      if (!text || ++m_nStrings != 2) return;
      watched.strMode = *text;
      watched.bComposing = *text == QLatin1String("mozc");
      ++watched.nReports;
    }
  }

  std::vector<const char*> Logs() const override { return {"fcitx5.log"}; }

 private:
  QString m_strMember;  // of the message being read
  int m_nStrings = 0;
  QString m_strPieces;
};

}  // namespace

const char* NameOf(Framework framework) { return framework == Framework::kIbus ? "ibus" : "fcitx5"; }

namespace {

std::unique_ptr<Mozc::Frontend> FrontendOf(Framework framework, const std::string& home) {
  if (framework == Framework::kIbus) return std::make_unique<IbusFrontend>(home);
  return std::make_unique<Fcitx5Frontend>(home);
}

}  // namespace

Mozc::Mozc(const Desktop& desktop, const std::string& home, Framework framework)
    : m_desktop(desktop),
      m_strHome(home),
      m_frontend(FrontendOf(framework, home)) {
  std::vector<Frontend::Needed> needed = {
      {"setxkbmap", "x11-xkb-utils"}, {"dbus-daemon", "dbus"}, {"dbus-monitor", "dbus"}};
  for (Frontend::Needed& more : m_frontend->Needs()) needed.push_back(std::move(more));
  for (const auto& [what, package] : needed) {
    const QString name = QString::fromStdString(what);
    if (name.startsWith(QLatin1Char('/')) ? !QFile::exists(name) : QStandardPaths::findExecutable(name).isEmpty()) {
      m_strWhyNot = Missing(what, package);
      return;
    }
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
  m_environment.insert(QStringLiteral("QT_IM_MODULE"), m_frontend->InputContext());
  if (!StartBus()) return;
  m_strWhyNot = m_frontend->Start(m_environment);
  if (!Ready()) {
    m_strWhyNot += ": " + Log();
    return;
  }
  StartWatch();
}

Mozc::~Mozc() {
  m_watch.reset();
  m_frontend.reset();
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

bool Mozc::StartWatch() {
  const QStringList arguments = m_frontend->Watch(&m_strWhyNot);
  if (!Ready()) return false;
  m_watch = std::make_unique<Started>(QStringLiteral("dbus-monitor"), arguments, m_environment,
                                      m_strHome + "/watch.log", kReadOutput | kAsOrdinaryUser);
  QProcess& watch = m_watch->Process();
  const bool watching = PollUntil(
      [&] {
        m_frontend->Stir();
        watch.waitForReadyRead(100);
        return watch.bytesAvailable() > 0 || !m_watch->Running();
      },
      kStartLimit);
  if (!watching || !m_watch->Running()) m_strWhyNot = "the watch on the bus did not start: " + m_watch->Log();
  return Ready();
}

void Mozc::ReadWatch() {
  if (!m_watch) return;
  QProcess& watch = m_watch->Process();
  watch.waitForReadyRead(0);
  m_strWatched += QString::fromUtf8(watch.readAllStandardOutput());
  // A line not yet ended waits.
  const qsizetype end = m_strWatched.lastIndexOf(QLatin1Char('\n'));
  if (end < 0) return;
  for (const QString& line : m_strWatched.left(end).split(QLatin1Char('\n'))) {
    m_frontend->Read(line, m_watched);
    m_lastLines.append(line);
  }
  constexpr qsizetype kLinesKept = 40;
  if (m_lastLines.size() > kLinesKept) m_lastLines.remove(0, m_lastLines.size() - kLinesKept);
  m_strWatched.remove(0, end + 1);
}

bool Mozc::WaitForPreEdit(const QString& text, milliseconds limit) {
  return PollUntil([&] { return PreEdit() == text; }, limit);
}

const QString& Mozc::PreEdit() {
  ReadWatch();
  return m_watched.strPreEdit;
}

int Mozc::Reports() {
  ReadWatch();
  return m_watched.nReports;
}

bool Mozc::WaitForReport(int reports, milliseconds limit) {
  return PollUntil([&] { return Reports() > reports; }, limit);
}

bool Mozc::Compose(bool on) {
  const auto wanted = [&] {
    ReadWatch();
    return m_watched.nReports > 0 && m_watched.bComposing == on;
  };
  // A key that mozc never saw leaves the mode as it was: pressed again.
  for (int tries = 0; tries < 3 && !wanted(); ++tries) {
    m_desktop.Xdo({QStringLiteral("key"), QStringLiteral("Zenkaku_Hankaku")});
    PollUntil(wanted, milliseconds(2000));
  }
  return wanted();
}

std::string Mozc::Log() const {
  std::string log;
  std::vector<const char*> names = {"bus.log"};
  for (const char* name : m_frontend->Logs()) names.push_back(name);
  for (const char* name : names) {
    const std::string text = ReadFile(m_strHome + "/" + name);
    if (!text.empty()) log += std::string(name) + ": " + text + "\n";
  }
  if (!m_lastLines.isEmpty())
    log += "the watch on the bus, last:\n" + m_lastLines.join(QLatin1Char('\n')).toStdString() + "\n";
  return log;
}

void Mozc::EndEveryProcessOfTheHome() const {
  const std::string home = "HOME=" + m_strHome;
  for (const pid_t process : ProcessesWith(home)) ::kill(process, SIGTERM);
  if (!PollUntil([&] { return ProcessesWith(home).empty(); }, milliseconds(3000)))
    for (const pid_t process : ProcessesWith(home)) ::kill(process, SIGKILL);
}

}  // namespace e2e
