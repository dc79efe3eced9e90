/*
 * Runs the application from start to exit and checks what it reads at the start and what it leaves
 * behind in the settings, the libraries and run.dat. The ShellTest cases work inside the test
 * process: they prepare settings and files first, start the program, close its main window and
 * then look at the results. They share the settings globals and library tables that the fixture
 * sets back before each test, and the scripted prompts, which supply answers and record what was
 * shown. run.dat is there once the window has closed, while the settings are looked at after
 * ExitInstance has followed. The ProgramStart cases run the program as a separate process, because
 * they are about its connection to an X display.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <set>

#include "ShellTestSupport.h"
#include "app/AboutDlg.h"
#include "app/Libraries.h"
#include "app/ProgramPaths.h"
#include "platform/qt/QtSettings.h"
#include "support/TestBytes.h"

namespace {

// The material library of one material named "A", number 1, type 0, every value 0.
std::string LibraryOfA() {
  ByteBuilder b;
  // The literal is split after \x01 because A is a hexadecimal digit: written together, \x01A
  // would be the single byte 0x1A and not a 1 followed by the letter.
  b.I(1).I(1).I(0).I(1).Raw(std::string("\x01" "A", 2)).I(1).I(-501).I(0);
  for (int k = 0; k < 24; ++k) b.D(0);
  return b.bytes;
}

const std::string kEmptyLibrary = Hex("00 00 00 00");

}  // namespace

// The stored values differ from what SetUp puts into the globals (Cursor 1 against 0, Wheel 4
// against 1, Fix 2 against 3), so finding them after the start shows that they were read. The key
// names do not match the variables: Cursor goes to g_nEnterMove and Fix to g_nAxisUp.
TEST_F(ShellTest, SettingsAreReadAtStartAndWrittenAtExit) {
  settings_.SetInt("Tool", "Cursor", 1);
  settings_.SetInt("Tool", "Wheel", 4);
  settings_.SetInt("Tool", "Fix", 2);
  settings_.SetInt("Tool", "Maximize", 0);
  settings_.SetInt("Analysis", "Check", 5);
  ASSERT_TRUE(Start());
  EXPECT_EQ(g_nEnterMove, 1);
  EXPECT_EQ(g_nWheelSpeed, 4);
  EXPECT_EQ(g_nAxisUp, 2);
  EXPECT_EQ(g_bCheckBeforeAnalysis, 1) << "a stored 5 is read as 1";
  EXPECT_FALSE(Frame().isMaximized());

  // Changed while the program runs, so that the 2 found afterwards can only come from the variable
  // and not from the 4 stored before the start.
  g_nWheelSpeed = 2;
  ASSERT_TRUE(CloseMainWindow());
  // Closing the window does not run this step here, since the fixture has no main loop that
  // returns; each test that looks at the settings calls it after the close.
  App().ExitInstance();
  EXPECT_EQ(settings_.GetInt("Tool", "Wheel", -1), 2);
  EXPECT_EQ(settings_.GetInt("Tool", "Cursor", -1), 1);
  EXPECT_EQ(settings_.GetInt("Analysis", "Check", -1), 1);
  EXPECT_EQ(settings_.GetInt("Tool", "Maximize", -1), 0) << "the window was not maximized when it closed";
}

TEST_F(ShellTest, WithoutStoredSettingsTheWindowStartsMaximized) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Frame().isMaximized());
  EXPECT_EQ(g_nWheelSpeed, 1);
  EXPECT_EQ(g_nAxisUp, 3);
  ASSERT_TRUE(CloseMainWindow());
  App().ExitInstance();
  EXPECT_EQ(settings_.GetInt("Tool", "Maximize", -1), 1);
}

TEST_F(ShellTest, TheProfileLivesUnderMirvuFemVorn) {
  {
    // The inner block ends this object's life before the program starts, which writes its value
    // out. A section and a key of the settings become one path here: "Tool" and "Wheel" are
    // Tool/Wheel.
    QSettings profile(QStringLiteral("Mirvu"), QStringLiteral("Fem/Vorn"));
    profile.clear();
    profile.setValue(QStringLiteral("Tool/Wheel"), 2);
  }
  vorn::QtSettings qtSettings;
  // Built by hand because Start() always hands the program the settings kept in memory.
  app_ = std::make_unique<CZVornApp>(qtSettings);
  ASSERT_TRUE(app_->InitInstance({QStringLiteral("vorn")}, {ProgramDir(), folder_.File("userdata")}));
  EXPECT_EQ(g_nWheelSpeed, 2);
  g_nEnterMove = 1;
  ASSERT_TRUE(CloseMainWindow());
  app_->ExitInstance();
  // The program writes its settings through qtSettings, a local of this test. It is destroyed here
  // because TearDown runs only after that local is gone.
  app_.reset();
  QSettings profile(QStringLiteral("Mirvu"), QStringLiteral("Fem/Vorn"));
  EXPECT_EQ(profile.value(QStringLiteral("Tool/Cursor")).toInt(), 1);
  EXPECT_EQ(profile.value(QStringLiteral("Analysis/Check")).toInt(), 1);
  // Only the presence of the entry is checked, as its content depends on the tool bars' layout.
  EXPECT_TRUE(profile.contains(QStringLiteral("ZVornToolBarState/State")));
  profile.clear();
}

// The libraries are read at start and written at each change, never whole at
// exit: another program running over the same files keeps what it wrote.
TEST_F(ShellTest, LibrariesAreLoadedAtStartAndLeftAloneAtExit) {
  WriteBytes(ProgramDir() + "/MatList.zml", LibraryOfA());
  ASSERT_TRUE(Start());
  EXPECT_EQ(g_MaterialLibrary.GetRowCount(), 1);
  EXPECT_EQ(g_WaveLibrary.GetRowCount(), 0) << "a missing library is skipped";
  EXPECT_TRUE(prompts_.shown.empty());

  // Another program empties the material library while this one runs.
  WriteBytes(ProgramDir() + "/MatList.zml", kEmptyLibrary);
  // At this point the table in memory still holds one material while the file holds none. Saving
  // the table on the way out would bring the material back, and the comparison of the bytes below
  // would fail.
  ASSERT_TRUE(CloseMainWindow());
  App().ExitInstance();
  EXPECT_EQ(vorn::ReadWholeFile(ProgramDir() + "/MatList.zml"), kEmptyLibrary);
  EXPECT_FALSE(std::filesystem::exists(ProgramDir() + "/WaveList.zfc")) << "nothing is written at exit";
}

TEST_F(ShellTest, ADamagedLibraryIsReportedAndNeverWrittenBack) {
  // Keeps the first 30 bytes only, so the file still announces a material but ends before its
  // values are complete.
  const std::string damaged = LibraryOfA().substr(0, 30);
  WriteBytes(ProgramDir() + "/MatList.zml", damaged);
  ASSERT_TRUE(Start());
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_NE(prompts_.shown[0].find("材料ライブラリ"), std::string::npos) << prompts_.shown[0];
  EXPECT_EQ(g_MaterialLibrary.GetRowCount(), 0);

  // A change is refused while the file stays damaged; the other library takes its own.
  CMxMaterial material;
  material.SetComment("B");
  // The refusal adds a second message to the one from the start. It must also leave the table in
  // memory as it was, which is why the row count is still 0 at the end.
  EXPECT_FALSE(PutLibraryMaterial(g_MaterialLibrary, g_strDataDir, material, prompts_));
  EXPECT_EQ(prompts_.shown.size(), 2u);
  CMxWave wave;
  wave.SetComment("W");
  EXPECT_TRUE(PutLibraryWave(g_WaveLibrary, g_strDataDir, wave, prompts_));
  ASSERT_TRUE(CloseMainWindow());
  App().ExitInstance();
  EXPECT_EQ(vorn::ReadWholeFile(ProgramDir() + "/MatList.zml"), damaged);
  EXPECT_EQ(g_MaterialLibrary.GetRowCount(), 0);
  EXPECT_TRUE(std::filesystem::exists(ProgramDir() + "/WaveList.zfc"));
}

// ExitInstance is not called: closing the main window is enough to write run.dat. Its fourth line
// is the document's path, which stays empty without a document, while the other four lines fall
// back on NoName.
TEST_F(ShellTest, RunDataAfterARunWithoutAFile) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_EQ(vorn::ReadWholeFile(ProgramDir() + "/run.dat"),
            "NoName.dat\r\nNoName.ana\r\nNoName.out\r\n\r\nNoName.ind.in\r\n");
}

TEST_F(ShellTest, RunDataNamesTheLastOpenedDocumentInTheProgramsCodePage) {
  const std::string path = folder_.File("モデル.fem");
  WriteBytes(path, ModelFileBytes(1));
  ASSERT_TRUE(Start(path));
  ASSERT_TRUE(CloseMainWindow());
  // The same name モデル in Shift_JIS, two bytes for each character. The path given to Start is
  // UTF-8, so run.dat matches only if the name was converted when it was written.
  const std::string stem = folder_.File("\x83\x82\x83\x66\x83\x8B");
  EXPECT_EQ(vorn::ReadWholeFile(ProgramDir() + "/run.dat"), stem + ".dat\r\n" + stem + ".ana\r\n" + stem +
                                                                 ".out\r\n" + stem + ".fem\r\n" + stem + ".ind.in\r\n");
}

TEST_F(ShellTest, RunDataNamesANewDocumentOnceItIsSaved) {
  ASSERT_TRUE(Start());
  // Queued before the command runs, because the file dialog takes its answer from this list
  // instead of waiting for a user.
  prompts_.fileNames.push_back(folder_.File("pier.fem"));
  Frame().RunCommand(57604);  // Save As
  ASSERT_TRUE(CloseMainWindow());
  const std::string stem = folder_.File("pier");
  EXPECT_EQ(vorn::ReadWholeFile(ProgramDir() + "/run.dat"), stem + ".dat\r\n" + stem + ".ana\r\n" + stem +
                                                                 ".out\r\n" + stem + ".fem\r\n" + stem + ".ind.in\r\n");
}

TEST_F(ShellTest, RunDataThatCannotBeWrittenIsReportedOnceAndClosingGoesOn) {
  ASSERT_TRUE(Start());
  // A directory that no one can write into, not even root: its parent is a file.
  WriteBytes(folder_.File("file"), "x");
  // Set after Start, since starting the program sets this directory itself. Nothing can be created
  // below a regular file, so writing run.dat fails.
  g_strDataDir = folder_.File("file/dir/");
  const std::string message = "ランデータ（" + folder_.File("file/dir/run.dat") + "）が保存できません\n\n不正ﾊﾟｽ";

  g_bModified = 1;
  // The first answer acknowledges the message about the run data, the second cancels the exit
  // question. The window therefore stays open, and the message comes before the question.
  prompts_.answers = {vorn::Answer::ok, vorn::Answer::cancel};
  EXPECT_FALSE(CloseMainWindow());
  ASSERT_EQ(prompts_.shown.size(), 2u);
  EXPECT_EQ(prompts_.shown[0], message);

  // Emptied so that the count covers the second attempt alone. Both answers now go to the exit
  // questions, as the failed run data is not reported again.
  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::ok, vorn::Answer::ok};
  EXPECT_TRUE(CloseMainWindow()) << "a directory without write access never keeps the program open";
  EXPECT_EQ(prompts_.shown.size(), 2u) << "the run data is reported once; then the two exit questions";
  EXPECT_EQ(std::count(prompts_.shown.begin(), prompts_.shown.end(), message), 0);
}

TEST_F(ShellTest, AnUnwritableProgramDirectoryKeepsItsFilesInTheUsersDataDirectory) {
  WriteBytes(folder_.File("file"), "x");
  std::filesystem::create_directories(folder_.File("userdata"));
  WriteBytes(folder_.File("userdata/MatList.zml"), LibraryOfA());
  app_ = std::make_unique<CZVornApp>(settings_);
  // InitInstance is called directly because Start() always passes a program directory that can be
  // written. Here file/bin cannot even be created, its parent being a regular file, so the second
  // path of the pair becomes the data directory.
  ASSERT_TRUE(app_->InitInstance({QStringLiteral("vorn")}, {folder_.File("file/bin"), folder_.File("userdata")}));
  EXPECT_EQ(g_strExeDir, folder_.File("file/bin/")) << "the solvers are still looked for beside the program";
  EXPECT_EQ(g_strDataDir, folder_.File("userdata/"));
  EXPECT_EQ(g_MaterialLibrary.GetRowCount(), 1);
  CMxWave wave;
  EXPECT_TRUE(PutLibraryWave(g_WaveLibrary, g_strDataDir, wave, prompts_));
  ASSERT_TRUE(CloseMainWindow());
  app_->ExitInstance();
  EXPECT_TRUE(prompts_.shown.empty()) << "nothing is said about where the files are";
  EXPECT_TRUE(std::filesystem::exists(folder_.File("userdata/run.dat")));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("userdata/WaveList.zfc")));
}

TEST_F(ShellTest, AboutBoxAndAPictureOfTheMainWindow) {
  CAboutDlg about;
  EXPECT_EQ(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(about.VersionLine()->text(), QStringLiteral("Version 1.2.1"));
  EXPECT_TRUE(about.VersionLine()->font().italic());
  EXPECT_EQ(about.VersionLine()->font().pixelSize(), 16);
  about.show();
  Settle();
  EXPECT_TRUE(about.grab().save(QString::fromStdString(GrabFile("about-box.png"))));

  // A maximized window would take its size from the screen; the picture is meant to have the size
  // set below.
  settings_.SetInt("Tool", "Maximize", 0);
  WriteBytes(folder_.File("m.fem"), ModelFileBytes(12));
  ASSERT_TRUE(Start(folder_.File("m.fem")));
  Frame().resize(1100, 720);
  Frame().RunCommand(32775);
  Frame().RunCommand(32782);
  Frame().RunCommand(57650);  // cascade
  Frame().RunCommand(32774);
  Frame().RunCommand(57653);  // the node grid split into four panes
  Settle();
  EXPECT_TRUE(Frame().grab().save(QString::fromStdString(GrabFile("main-window.png"))));
}

TEST_F(ShellTest, StandardButtonsSpeakJapaneseOnceTheProgramHasStarted) {
  const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
  if (!QFile::exists(file))
    GTEST_SKIP() << file.toStdString() << " is missing: scripts/setup installs it (qt6-translations-l10n)";
  ASSERT_TRUE(Start());
  // The dialogs are made after the start because standard buttons take their text when they are
  // created, from the translation in place at that moment.
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  QFileDialog dialog;
  // Qt's own dialog is asked for, as a native one would bring the labels of the platform.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("キャンセル"));
}

TEST(ProgramStart, ADisplayThatCannotBeOpenedIsSaidAndEndsTheProgram) {
  TestApplication();
  // A display number no X server serves here.
  int number = 99;
  while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) ++number;
  const QString display = QStringLiteral(":%1").arg(number);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Either variable could let Qt start on another platform, such as offscreen or Wayland, and the
  // display named in DISPLAY would never be tried.
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("DISPLAY"), display);
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(VORN_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
  // Qt aborts the process when it cannot load a platform. A normal exit with code 1 and exactly
  // one line of output shows that the program noticed the display first and ended by itself.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_EQ(program.readAllStandardError().toStdString(),
            "vorn: cannot open the display \"" + display.toStdString() + "\"; start it in a graphical session\n");
}

namespace {

// Clients of an X server as its audit lines tell them: "client N connected
// ... pid=P )" and "client N disconnected".
struct XClients {
  std::set<int> connected;
  int connectionsOf = 0;  // of the program's process
  bool leftWithoutClients = false;  // all had gone after the program's first connection

  // Takes one line of the server's output. If the program connects as client 1 and then as client
  // 2 before 1 leaves, the set goes {1}, {1, 2}, {2} and the flag stays false. If client 1 leaves
  // first, the set is empty with connectionsOf at 1 and the flag is set for good. Clients of other
  // processes count in the set but not in connectionsOf, and an empty server before the program's
  // first connection is ignored.
  void Read(const QString& line, qint64 pid) {
    const QRegularExpressionMatch connect =
        QRegularExpression(QStringLiteral("client (\\d+) connected .*pid=(\\d+)")).match(line);
    if (connect.hasMatch()) {
      connected.insert(connect.captured(1).toInt());
      if (connect.captured(2).toLongLong() == pid) ++connectionsOf;
      return;
    }
    const QRegularExpressionMatch gone = QRegularExpression(QStringLiteral("client (\\d+) disconnected")).match(line);
    if (!gone.hasMatch()) return;
    connected.erase(gone.captured(1).toInt());
    if (connected.empty() && connectionsOf > 0) leftWithoutClients = true;
  }
};

}  // namespace

// An X server whose last client leaves resets itself, and a program that
// connects during the reset cannot start. The program's look at the display
// therefore keeps its connection until Qt has made its own: the server never
// stands without clients while the program starts.
TEST(ProgramStart, TheDisplayProbeNeverLeavesTheServerWithoutClients) {
  TestApplication();
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is missing: scripts/setup installs it (xvfb)";
  if (QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"))
          .entryList({QStringLiteral("libqxcb*")})
          .isEmpty())
    GTEST_SKIP() << "Qt's X platform is missing";
  // Numbers apart from those the test of a display that cannot be opened
  // takes as free: the two run side by side.
  int number = 150;
  // The lock file is looked at as well as the socket, because Xvfb refuses a number whose lock
  // exists even when no socket is there.
  while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
         QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
    ++number;
  const QString display = QStringLiteral(":%1").arg(number);
  QProcess server;
  // The server writes its audit lines to standard error; merged, they can be read with readLine
  // from the one channel.
  server.setProcessChannelMode(QProcess::MergedChannels);
  server.start(xvfb, {display, QStringLiteral("-audit"), QStringLiteral("4"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
  ASSERT_TRUE(server.waitForStarted(10000));
  QDeadlineTimer ready(20000);
  // Ends early when the server has died, so that a failed start does not take the full 20 seconds;
  // the check after the loop tells the cases apart.
  while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) && !ready.hasExpired() &&
         server.state() == QProcess::Running)
    QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) << "the X server did not start";

  TempFolder home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("DISPLAY"), display);
  environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.Path()));
  // Set besides HOME because values inherited for the XDG directories would take precedence and
  // lead the program to the user's own files.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.File("config")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.File("data")));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(VORN_PROGRAM), {});
  ASSERT_TRUE(program.waitForStarted(10000));
  const qint64 pid = program.processId();

  // Qt's connection is the program's second, after its look at the display.
  XClients clients;
  QDeadlineTimer deadline(60000);
  while (clients.connectionsOf < 2 && !deadline.hasExpired() && program.state() == QProcess::Running) {
    // Waits at most 100 ms so that the loop's other conditions are looked at regularly. Only
    // complete lines are taken, and a partial one stays buffered for the next round.
    server.waitForReadyRead(100);
    while (server.canReadLine()) clients.Read(QString::fromLocal8Bit(server.readLine()), pid);
  }
  // Noted before the kill, after which the program is never running. The server's output is not
  // read any further either, so the disconnections caused by the kill cannot set
  // leftWithoutClients.
  const bool running = program.state() == QProcess::Running;
  program.kill();
  program.waitForFinished(10000);
  server.terminate();
  if (!server.waitForFinished(10000)) server.kill();
  EXPECT_TRUE(running) << program.readAllStandardError().toStdString();
  EXPECT_EQ(clients.connectionsOf, 2);
  EXPECT_FALSE(clients.leftWithoutClients) << "the server stood without clients while the program started";
}
