#pragma once
// The input method Japanese engineers type through, of the test's own on its
// desktop: the jp keyboard layout, a session bus, ibus and its mozc engine,
// run as the ordinary user when the test runs as root (mozc refuses root),
// with the folders under a home of their own. A watch on the ibus bus reads
// the input mode mozc reports. Every process it started, and every one those
// started (mozc's server outlives the daemon), it ends when it goes: each
// process whose environment holds its home.
#include <QProcessEnvironment>
#include <QString>
#include <memory>
#include <string>

#include "e2e/Desktop.h"

namespace e2e {

class Mozc {
 public:
  // Starts it all on `desktop`; `home` is the desktop's home, reachable by
  // the ordinary user. WhyNot() tells what failed when Ready() is false.
  Mozc(const Desktop& desktop, const std::string& home);
  ~Mozc();
  Mozc(const Mozc&) = delete;
  Mozc& operator=(const Mozc&) = delete;

  bool Ready() const { return m_strWhyNot.empty(); }
  const std::string& WhyNot() const { return m_strWhyNot; }
  // The environment of a program typed into through mozc: the desktop's,
  // with the session bus and Qt's ibus input context.
  const QProcessEnvironment& Environment() const { return m_environment; }

  // How many times mozc has reported its input mode so far: it does so
  // whenever an input context takes the keyboard, and at every change.
  int Reports();
  // Waits until mozc has reported its mode more than `reports` times: a
  // program started after `reports` was read has its input context focused.
  bool WaitForReport(int reports, milliseconds limit);
  // Turns the composition on or off with Zenkaku_Hankaku and waits until
  // mozc reports the mode ("あ" or "A"); whether it did.
  bool Compose(bool on);
  // Waits until mozc shows `text` as its pre-edit (typed keys reach it
  // through the program, later than the window system has them); whether it
  // did.
  bool WaitForPreEdit(const QString& text, milliseconds limit);
  // The mode mozc reported last; "" before it has.
  const QString& Mode() const { return m_strMode; }
  // What the bus watch and the daemon wrote, for a failure's message.
  std::string Log() const;

 private:
  const Desktop& m_desktop;
  const std::string m_strHome;
  std::string m_strWhyNot;
  QProcessEnvironment m_environment;
  std::unique_ptr<Started> m_bus;
  std::unique_ptr<Started> m_daemon;
  std::unique_ptr<Started> m_watch;
  QString m_strWatched;  // what the watch wrote, not yet read for modes
  QString m_strMode;     // the mode last reported: "あ", "A", ...
  QString m_strPreEdit;  // the pre-edit shown last
  bool m_bReadingPreEdit = false;
  int m_nReports = 0;

  bool StartBus();
  bool StartDaemon();
  bool StartWatch();
  // Runs an ibus command as the daemon's user and waits for it; its output,
  // trimmed; `ok` tells whether it succeeded.
  QString Ibus(const QStringList& arguments, bool* ok) const;
  void ReadWatch();
  void ReadPreEdit(const QString& line);
  // Ends every process whose environment holds the home.
  void EndEveryProcessOfTheHome() const;
};

}  // namespace e2e
