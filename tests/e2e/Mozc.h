#pragma once
// The input method Japanese engineers type through, of the test's own on its
// desktop: the jp keyboard layout, a session bus, and mozc behind one of the
// frameworks that carry it to programs, ibus or fcitx5, run as the ordinary
// user when the test runs as root (mozc refuses root), with the folders under
// a home of their own. A watch on the framework's bus reads the input mode
// and the pre-edit mozc shows. Every process it started, and every one those
// started (mozc's server outlives the daemon), it ends when it goes: each
// process whose environment holds its home.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "e2e/Desktop.h"

namespace e2e {

enum class Framework { kIbus, kFcitx5 };

// "ibus" or "fcitx5".
const char* NameOf(Framework framework);

class Mozc {
 public:
  // What the watch has read so far.
  struct Watched {
    QString strMode;  // the mode reported last, as the framework names it; "" before it has
    bool bComposing = false;  // whether that mode composes
    int nReports = 0;
    QString strPreEdit;  // the pre-edit shown last; "" when none shows
  };
  // The framework's own parts: its daemon, its bus and what its signals say.
  class Frontend;

  // Starts it all on `desktop`; `home` is the desktop's home, reachable by
  // the ordinary user. WhyNot() tells what failed when Ready() is false.
  Mozc(const Desktop& desktop, const std::string& home, Framework framework);
  ~Mozc();
  Mozc(const Mozc&) = delete;
  Mozc& operator=(const Mozc&) = delete;

  bool Ready() const { return m_strWhyNot.empty(); }
  const std::string& WhyNot() const { return m_strWhyNot; }
  // The environment of a program typed into through mozc: the desktop's,
  // with the session bus and Qt's input context for the framework.
  const QProcessEnvironment& Environment() const { return m_environment; }

  // How many times mozc's mode has been reported so far: it is whenever an
  // input context takes the keyboard, and at every change.
  int Reports();
  // Waits until the mode has been reported more than `reports` times: a
  // program started after `reports` was read has its input context focused.
  bool WaitForReport(int reports, milliseconds limit);
  // Turns the composition on or off with Zenkaku_Hankaku and waits until
  // the mode is reported; whether it is as wanted.
  bool Compose(bool on);
  // Waits until mozc shows `text` as its pre-edit ("" for none: the
  // composition has ended); typed keys reach it through the program, later
  // than the window system has them. Whether it did.
  bool WaitForPreEdit(const QString& text, milliseconds limit);
  // The pre-edit shown now; "" when none shows.
  const QString& PreEdit();
  // The mode reported last; "" before it has.
  const QString& Mode() const { return m_watched.strMode; }
  // What the daemon, the commands and the bus watch wrote, for a failure's message.
  std::string Log() const;

 private:
  const Desktop& m_desktop;
  const std::string m_strHome;
  std::unique_ptr<Frontend> m_frontend;
  std::string m_strWhyNot;
  QProcessEnvironment m_environment;
  std::unique_ptr<Started> m_bus;
  std::unique_ptr<Started> m_watch;
  QString m_strWatched;     // what the watch wrote, not yet read
  QStringList m_lastLines;  // the last lines it wrote, for a failure's message
  Watched m_watched;

  bool StartBus();
  bool StartWatch();
  void ReadWatch();
  // Ends every process whose environment holds the home.
  void EndEveryProcessOfTheHome() const;
};

}  // namespace e2e
