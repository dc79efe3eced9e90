#pragma once
// The program on a desktop of the test's own, on a copy of the sample, typed
// into with real key events as a user types, saved with Ctrl+S and read back
// with the program's own reader; with mozc to type through when a case
// starts it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "e2e/Desktop.h"
#include "e2e/Mozc.h"
#include "model/DataMng.h"
#include "model/Document.h"
#include "support/OrdinaryUser.h"

namespace e2e {

// The sample's node grid: a comment row, then nodes 1 to 27, so that node n is
// on row n + 1; its columns are the number, X, Y and Z.
constexpr int kX = 2, kY = 3;
inline int NodeRow(int node) { return node + 1; }

// The colours of the section drawing: a block's fill, and the outline of
// the balloon of a selected block's second end.
constexpr QRgb kBlockFill = qRgb(192, 192, 192);
constexpr QRgb kSecondEndBalloon = qRgb(255, 0, 0);

// The titles of the main window ("bridge.fem — Vorn") and of the program's
// messages, as patterns of the desktop's windows.
inline const QString kMainWindow = QStringLiteral("^bridge\\.fem");
inline const QString kMessage = QStringLiteral("^Vorn$");

// What tells that the document was saved: a save writes a new file and
// renames it over the old one.
struct FileStamp {
  ino_t inode = 0;
  timespec changed{};
  bool operator==(const FileStamp& o) const {
    return inode == o.inode && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

inline FileStamp StampOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  return {status.st_ino, status.st_mtim};
}

inline const CMxNode& Node(const CMxDataMng& model, int number) {
  const CMxNode* node = model.m_nodes.FindNode(number);
  if (!node) throw std::runtime_error("no node " + std::to_string(number));
  return *node;
}

class Typing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_e2e";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }

  void SetUp() override {
    StartDesktop();
    if (!HasFatalFailure()) StartProgram(desktop_->Environment(), 0);
  }

  void TearDown() override {
    if (HasFailure() && desktop_ && desktop_->Ready()) {
      const QString folder = QStringLiteral(VORN_PICTURE_OUT "/e2e");
      QDir().mkpath(folder);
      const char* test = testing::UnitTest::GetInstance()->current_test_info()->name();
      // A case run for each of several values is named "Case/value".
      const QString file = folder + QStringLiteral("/%1.got.png").arg(QString::fromLatin1(test).replace('/', '.'));
      if (desktop_->Screen().save(file)) std::cout << "The screen at the failure: " << file.toStdString() << "\n";
    }
    program_.reset();
    mozc_.reset();
    desktop_.reset();
  }

  void StartDesktop() {
    desktop_ = std::make_unique<Desktop>(home_);
    ASSERT_TRUE(desktop_->Ready()) << desktop_->WhyNot();
    std::filesystem::copy_file(VORN_SAMPLE, document_);
  }
  // Starts the program on the document; its main window has the keyboard.
  void StartProgram(const QProcessEnvironment& environment, int flags) {
    program_ = std::make_unique<Started>(QStringLiteral(VORN_PROGRAM), QStringList{QString::fromStdString(document_)},
                                         environment, folder_.File("vorn.log"), flags);
    ASSERT_TRUE(program_->Running()) << "the program did not start";
    mainWindow_ = desktop_->WaitForActive(kMainWindow);
    ASSERT_FALSE(mainWindow_.isEmpty()) << "the main window did not come: " << program_->Log();
  }

  void Xdo(const QStringList& arguments) {
    bool ok = false;
    desktop_->Xdo(arguments, &ok);
    EXPECT_TRUE(ok) << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << " failed";
  }

  // Presses keys, each named as xdotool names them, apart by spaces ("ctrl+z Return").
  void Keys(const char* keys) { PressKeys(QString::fromLatin1(keys).split(QLatin1Char(' '))); }
  void Keys(const char* key, int times) { PressKeys(QStringList(times, QString::fromLatin1(key))); }
  void PressKeys(const QStringList& keys) {
    Xdo(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys);
  }
  void Type(const char* text) {
    Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("--"),
         QString::fromLatin1(text)});
  }
  void Click(QPoint at) {
    Xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
         QStringLiteral("1")});
  }

  // Opens a menu of the menu bar with its Alt key and chooses an item with
  // `keys`, once the menu is shown: an input method hands keys on to the
  // program later than the window system does, and a key that came before
  // the menu would go to the window under it.
  void ChooseFromMenu(const char* altKey, const char* keys) {
    Keys(altKey);
    ASSERT_TRUE(PollUntil([&] { return desktop_->MenuShown(); }, milliseconds(10000)))
        << altKey << " showed no menu";
    Keys(keys);
  }

  // Puts the grid's cursor on a cell, counting from the top-left one.
  void GoTo(int row, int column) {
    Keys("Home");
    if (row > 1) Keys("Down", row - 1);
    if (column > 1) Keys("Right", column - 1);
  }

  // Waits for a message of the program and answers it with `keys`; it goes.
  void Answer(const char* keys) {
    const QString message = desktop_->WaitForActive(kMessage, [&] { return !program_->Running(); });
    ASSERT_FALSE(message.isEmpty()) << "no message came" << (program_->Running() ? "" : ": the program has ended");
    Keys(keys);
    ASSERT_TRUE(PollUntil([&] { return !desktop_->ShownWindows(kMessage).contains(message); }, milliseconds(10000)))
        << "the message stays";
  }
  // Answers the last message; the main window has the keyboard again.
  void AnswerLast(const char* keys) {
    ASSERT_NO_FATAL_FAILURE(Answer(keys));
    ASSERT_EQ(desktop_->WaitForActive(kMainWindow, [&] { return !program_->Running(); }), mainWindow_)
        << "the main window does not have the keyboard";
  }

  // The section editor asked whether to register the pier changed in its
  // balloon: 登録 (the question's buttons are 登録, 破棄 and キャンセル, the
  // last with the focus), OK to "登録済のﾃﾞｰﾀを書き換えてもよろしいですか?";
  // when the program was to end, キャンセル to its question
  // "保存せずに終了してもよろしいですか？" that follows. Saved, the pier's
  // round block ends at `angle`.
  void RegisterThePierEndingAt(double angle, bool ending = false) {
    ASSERT_NO_FATAL_FAILURE(Answer("shift+Tab shift+Tab space"));
    if (ending) {
      ASSERT_NO_FATAL_FAILURE(Answer("Return"));
    }
    ASSERT_NO_FATAL_FAILURE(AnswerLast("Return"));
    ASSERT_TRUE(program_->Running()) << "the program ended";
    const auto model = SaveAndRead();
    ASSERT_TRUE(model);
    const CMxSection* pier = model->m_sections.FindByNumber(1);
    ASSERT_NE(pier, nullptr);
    ASSERT_NE(pier->m_pFirstBlock, nullptr);
    EXPECT_TRUE(pier->m_pFirstBlock->IsArc());
    EXPECT_EQ(pier->m_pFirstBlock->m_dZj, angle);
  }

  // Saves with Ctrl+S, ends the program and reads the document it saved.
  std::unique_ptr<CMxDataMng> SaveAndRead() {
    const FileStamp before = StampOf(document_);
    PressCtrl("s");
    return ReadOnceSaved(before);
  }
  // Presses Ctrl with a key.
  virtual void PressCtrl(const char* key) { Keys((std::string("ctrl+") + key).c_str()); }
  // Waits until the document is written anew after `before`, ends the
  // program and reads the document.
  std::unique_ptr<CMxDataMng> ReadOnceSaved(const FileStamp& before) {
    // A message of the program holds the saving off.
    bool saved = false, message = false;
    PollUntil(
        [&] {
          saved = !(StampOf(document_) == before);
          message = !saved && !desktop_->ShownWindows(kMessage).isEmpty();
          return saved || message;
        },
        milliseconds(20000));
    EXPECT_TRUE(saved) << "the document was not saved" << (message ? ": a message is shown" : "");
    if (!saved) return nullptr;
    program_->End();
    return LoadDocument(document_);
  }

  OrdinaryUserFolder folder_;
  const std::string home_ = folder_.File("home");
  const std::string document_ = folder_.File("bridge.fem");
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Mozc> mozc_;
  std::unique_ptr<Started> program_;
  QString mainWindow_;
};

}  // namespace e2e
