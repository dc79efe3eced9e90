/*
 * Drives the program as a user would, through menu commands, keys, a dropped file and closing
 * windows, and checks what becomes of the open document, its file and its windows. File names and
 * answers are queued in prompts_ before the action that needs them, and prompts_.shown then tells
 * which dialogs came and in what order. Two globals carry much of the state: g_bModified decides
 * whether edits are asked about, and g_bAnalysisSaved whether leaving asks about analysis data as
 * well. Files lie in the test's own folder, and the node row count tells one model from another.
 */
#include "TypingTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FlexView.h"
#include "support/OrdinaryUser.h"
#include "support/TestBytes.h"

#include <sys/stat.h>

#include <QClipboard>
#include <QTest>
#include <functional>
#include <QMenu>
#include <QMenuBar>

namespace {

// These texts are compared whole with what the prompts recorded, so the half-width kana, the full
// stop and the line break all count. A change to the program's wording must be made here too.
const char kDiscardQuestion[] = "編集中のﾌｧｲﾙは変更されています.\n破棄してもよろしいですか？";
const char kExitQuestion[] = "編集中のﾌｧｲﾙは変更されています.\n保存せずに終了してもよろしいですか？";
const char kAnalysisQuestion[] =
    "解析データを保存せずに終了してもよろしいですか？\n解析データは<解析条件>ﾒﾆｭｰで保存できます。";
// Stands alone when a version number is refused; when the data breaks off, a blank line and the
// text from Ends() follow it.
const char kBadFile[] = "データファイルが正しくありません";

// The cause of a file whose data ends after `size` bytes.
std::string Ends(size_t size) {
  return "先頭から " + std::to_string(size) + " ﾊﾞｲﾄ目でﾃﾞｰﾀが途切れているか、ﾃﾞｰﾀが正しくありません";
}

// Puts another version number in place of the first four bytes and keeps the rest, so that only
// the version can be the reason a file is refused. The input must hold at least four bytes, as
// substr(4) throws on a shorter one.
std::string WithVersion(std::string bytes, int version) {
  ByteBuilder b;
  b.I(version);
  return b.bytes + bytes.substr(4);
}

}  // namespace

TEST_F(ShellTest, CommandLineFileOpensAndSavesToTheSameBytes) {
  const std::string original = ModelFileBytes(3);
  WriteBytes(folder_.File("model.fem"), original);
  ASSERT_TRUE(Start(folder_.File("model.fem")));

  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 3);
  EXPECT_EQ(Doc()->GetTitle(), "model.fem");
  EXPECT_EQ(g_strLastPath, folder_.File("model.fem"));
  EXPECT_EQ(WindowCount(), 1);
  EXPECT_NE(Frame().GetOpenFrame(1), nullptr) << "a document opens in the node grid";
  EXPECT_TRUE(Frame().ShowsDocumentMenu());

  // Save As to a name without extension: ".fem" is added.
  prompts_.fileNames.push_back(folder_.File("copy"));
  // The command takes the name queued just above. It has no extension, so the file to look for
  // afterwards is copy.fem.
  Frame().RunCommand(57604);
  const std::string copy = vorn::ReadWholeFile(folder_.File("copy.fem"));
  EXPECT_EQ(copy, original);
  // The version the program writes, low byte first: 0x025B is 603. The test of refused files
  // builds its too new file with 604, one above this.
  EXPECT_EQ(copy.substr(0, 4), Hex("5B 02 00 00"));
  EXPECT_EQ(Doc()->GetPathName(), folder_.File("copy.fem"));
  EXPECT_EQ(Doc()->DataMng().m_print.documentPath, folder_.File("copy.fem")) << "printed headers show the new path";
  EXPECT_EQ(Doc()->DataMng().m_print.documentDirectory, folder_.Path() + "/")
      << "the data check looks in the new directory";
  EXPECT_EQ(g_strLastPath, folder_.File("copy.fem")) << "the last path follows the document saved under a new name";
  EXPECT_EQ(App().RecentFiles().front(), folder_.File("copy.fem"));

  // Save writes to the document's file without asking.
  std::filesystem::remove(folder_.File("copy.fem"));
  // Known wrong contents are put in place, so the comparison after the save can hold only if the
  // command really wrote the file again.
  WriteBytes(folder_.File("copy.fem"), "old");
  Frame().RunCommand(57603);
  EXPECT_EQ(vorn::ReadWholeFile(folder_.File("copy.fem")), original);
  // The list was not cleared between the two commands, so its single entry shows both that Save As
  // asked for a name and that Save did not.
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"名前を付けて保存"}) << "only the Save As dialog was shown";
}

TEST_F(ShellTest, TheModifiedQuestionComesOnlyAfterAnEdit) {
  WriteBytes(folder_.File("a.fem"), ModelFileBytes(2));
  WriteBytes(folder_.File("b.fem"), ModelFileBytes(5));
  ASSERT_TRUE(Start(folder_.File("a.fem")));

  // Unedited: File/Open asks nothing but the file name.
  prompts_.fileNames.push_back(folder_.File("b.fem"));
  Frame().RunCommand(57601);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"開く"});
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 5);

  // Edited: Cancel keeps the document, its windows and the last path.
  g_bModified = 1;
  CZVornDoc* edited = Doc();
  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::cancel};
  EXPECT_EQ(App().OpenDocumentFile(folder_.File("a.fem")), nullptr);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{kDiscardQuestion});
  EXPECT_EQ(Doc(), edited);
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 5);
  EXPECT_EQ(g_strLastPath, folder_.File("b.fem"));
  EXPECT_EQ(WindowCount(), 1);

  // OK discards the edits; loading clears the modified flag.
  prompts_.answers = {vorn::Answer::ok};
  ASSERT_NE(App().OpenDocumentFile(folder_.File("a.fem")), nullptr);
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 2);
  EXPECT_EQ(g_bModified, 0);
  EXPECT_EQ(WindowCount(), 1) << "the old document's windows went with it";

  // Leaving: unedited asks nothing; edited asks both questions, and Cancel on either stays.
  prompts_.shown.clear();
  g_bModified = 1;
  // Answers are used in the order the questions come: OK to losing the edits, then Cancel to
  // losing the analysis data. The second question comes because g_bAnalysisSaved has not been set
  // yet, and its Cancel alone must keep the program open.
  prompts_.answers = {vorn::Answer::ok, vorn::Answer::cancel};
  EXPECT_FALSE(CloseMainWindow());
  EXPECT_EQ(prompts_.shown, (std::vector<std::string>{kExitQuestion, kAnalysisQuestion}));
  EXPECT_NE(Doc(), nullptr);

  // With the analysis marked as saved, the second question falls away, so one answer is enough to
  // leave.
  g_bAnalysisSaved = 1;
  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::ok};
  EXPECT_TRUE(CloseMainWindow());
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{kExitQuestion}) << "an analysis file was written";
}

TEST_F(ShellTest, AnUneditedProgramClosesWithoutAQuestion) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(CloseMainWindow());
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_EQ(Doc(), nullptr);
}

TEST_F(ShellTest, DamagedAndRefusedFilesLeaveTheOpenDocumentAsItWas) {
  const std::string good = ModelFileBytes(4);
  // Large enough that half of it still holds a good deal of data, so the cut.fem case breaks off
  // well into the file and not in its first fields.
  const std::string big = ModelFileBytes(200);
  WriteBytes(folder_.File("open.fem"), good);
  ASSERT_TRUE(Start(folder_.File("open.fem")));
  CZVornDoc* open = Doc();

  // Each case is one way to be refused. short.fem keeps 103 bytes, and the message must name that
  // same 103; cut.fem breaks off at a place this test does not work out, so just the start of its
  // message is compared. The version cases differ from the good file in nothing but the number.
  const struct {
    const char* name;
    std::string bytes;  // nothing written when empty
    std::string message;
    bool exact;
  } cases[] = {
      {"missing.fem", "", "データファイルが存在しません\n\nﾌｧｲﾙ未定義", true},
      {"short.fem", good.substr(0, 103), std::string(kBadFile) + "\n\n" + Ends(103), true},
      {"newer.fem", WithVersion(good, 604), kBadFile, true},
      {"older.fem", WithVersion(good, 99), kBadFile, true},
      {"v202.fem", WithVersion(good, 202), "データのバージョンを確認してください(202)", true},
      {"v403.fem", WithVersion(good, 403), "読み込むことのできないバージョンのファイルです。(403)", true},
      {"v499.fem", WithVersion(good, 499), "読み込むことのできないバージョンのファイルです。(499)", true},
      {"cut.fem", big.substr(0, big.size() / 2), kBadFile, false},
  };
  for (const auto& c : cases) {
    if (!c.bytes.empty()) WriteBytes(folder_.File(c.name), c.bytes);
    prompts_.shown.clear();
    EXPECT_EQ(App().OpenDocumentFile(folder_.File(c.name)), nullptr) << c.name;
    // Exactly one message may come. This has to be an ASSERT, since shown[0] is read right after
    // it and an empty list has no such element.
    ASSERT_EQ(prompts_.shown.size(), 1u) << c.name;
    if (c.exact)
      EXPECT_EQ(prompts_.shown[0], c.message) << c.name;
    else
      EXPECT_EQ(prompts_.shown[0].rfind(c.message, 0), 0u) << c.name << ": " << prompts_.shown[0];
    EXPECT_EQ(Doc(), open) << c.name;
    // The global model pointer must still lead to the open document's model. Were it left on the
    // model of the refused file, code that goes through the global would work on the wrong data.
    EXPECT_EQ(g_pDataMng, &open->DataMng()) << c.name;
    EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 4) << c.name;
    EXPECT_EQ(g_strLastPath, folder_.File("open.fem")) << c.name;
    EXPECT_EQ(WindowCount(), 1) << c.name;
  }
}

TEST_F(ShellTest, DamagedFileOnTheCommandLineEndsTheStart) {
  WriteBytes(folder_.File("bad.fem"), "too short");
  EXPECT_FALSE(Start(folder_.File("bad.fem")));
  // "too short" is nine characters long, hence Ends(9).
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{std::string(kBadFile) + "\n\n" + Ends(9)});
}

namespace {

// Pastes into a cell of the node grid with a click and Ctrl+V, as the user does.
void EditTheNodeGrid(CMainFrame& frame) {
  // The casts are unchecked: the node grid, frame 1, must be open with a CFlexView as its active
  // pane before this is called.
  auto* grid = static_cast<CFlexView*>(static_cast<CChildFrame*>(frame.GetOpenFrame(1))->ActivePane());
  frame.activateWindow();
  // A failed ASSERT leaves only this helper, not the test that called it. Callers that depend on
  // the edit check g_bModified themselves.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  TypingShellTest::ClickCell(*grid, 2, 2);
  // A value other than the one the cell holds: only a change marks the model.
  const bool holdsSeven = grid->GetCellText(2, 2) == "7.000000";
  QApplication::clipboard()->setText(holdsSeven ? QStringLiteral("8") : QStringLiteral("7"));
  WindowInput::Key(Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

// Ctrl+N typed into the grid of an edited model asks the question that
// closing it asks; only then is the model emptied in place.
TEST_F(ShellTest, FileNewAsksToSaveAnEditedModelAndThenEmptiesItInPlace) {
  const std::string original = ModelFileBytes(3);
  const std::string question = "m.fem への変更を保存しますか?";
  WriteBytes(folder_.File("m.fem"), original);
  ASSERT_TRUE(Start(folder_.File("m.fem")));
  CZVornDoc* doc = Doc();
  // The shortcut goes to the window that has the keyboard, so the frame is made active before each
  // key press.
  const auto fileNew = [this] {
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    WindowInput::Key(Qt::Key_N, Qt::ControlModifier);
    Settle();
  };
  EditTheNodeGrid(Frame());
  ASSERT_EQ(g_bModified, 1);
  // Set so that the check for 0 further down shows that emptying the model resets this flag too.
  g_bAnalysisSaved = 1;

  // Cancel keeps the model as it is.
  prompts_.answers = {vorn::Answer::cancel};
  fileNew();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{question});
  EXPECT_EQ(Doc(), doc);
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 3);
  EXPECT_EQ(Doc()->GetTitle(), "m.fem");
  EXPECT_EQ(g_bModified, 1);

  // Yes saves it first; the saved file holds the edit.
  prompts_.shown.clear();
  prompts_.answers = {vorn::Answer::yes};
  fileNew();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{question});
  // Differing from the original is enough here: the paste was the one change made since the file
  // was written.
  EXPECT_NE(vorn::ReadWholeFile(folder_.File("m.fem")), original);
  // The same document object as before: the model was emptied in place and not replaced by a new
  // document.
  EXPECT_EQ(Doc(), doc);
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 0);
  EXPECT_EQ(Doc()->GetTitle(), "新規");
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("新規"));
  EXPECT_EQ(g_bModified, 0);
  EXPECT_EQ(g_bAnalysisSaved, 0);

  // An unedited model is emptied without a question; No lets the edits go.
  prompts_.shown.clear();
  // The flag was cleared by the File/New before, so no answer is queued and none may be needed.
  fileNew();
  EXPECT_TRUE(prompts_.shown.empty());
  ASSERT_NE(App().OpenDocumentFile(folder_.File("m.fem")), nullptr);
  EditTheNodeGrid(Frame());
  prompts_.answers = {vorn::Answer::no};
  fileNew();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{question});
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 0);
  EXPECT_EQ(g_bModified, 0);

  // A document named "新規" asks for a name when saved.
  prompts_.shown.clear();
  Frame().RunCommand(57603);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"名前を付けて保存"});
  prompts_.shown.clear();
  EXPECT_TRUE(CloseMainWindow());
  EXPECT_TRUE(prompts_.shown.empty());
}

// With no window of the document active, File/New makes a new document; an
// edited one is asked about before it goes.
TEST_F(ShellTest, FileNewWithoutAnActiveWindowAsksBeforeTheModelGoes) {
  ASSERT_TRUE(Start());
  EditTheNodeGrid(Frame());
  // This takes away the active window that the in-place File/New relies on, so the command goes
  // the other way and would make a new document.
  Frame().MdiArea()->setActiveSubWindow(nullptr);
  prompts_.answers = {vorn::Answer::cancel};
  Frame().RunCommand(57600);
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"NewFile1 への変更を保存しますか?"});
  // The title shows that no new document was made, since the next one would have had a higher
  // number, as NewFile2 in the test of File/Close.
  EXPECT_EQ(Doc()->GetTitle(), "NewFile1");
  EXPECT_EQ(g_bModified, 1);
}

TEST_F(ShellTest, FileCloseAsksNothingOfAnUneditedModelAndShowsTheFrameMenu) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(Doc()->GetTitle(), "NewFile1");
  Frame().RunCommand(57602);
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_EQ(Doc(), nullptr);
  EXPECT_EQ(WindowCount(), 0);
  EXPECT_FALSE(Frame().ShowsDocumentMenu());

  Frame().RunCommand(57600);
  ASSERT_NE(Doc(), nullptr);
  // The number goes on counting although the first document is closed.
  EXPECT_EQ(Doc()->GetTitle(), "NewFile2");
}

TEST_F(ShellTest, ClosingAnEditedModelAsksToSaveItAndNothingAfterItHasGone) {
  const std::string original = ModelFileBytes(2);
  WriteBytes(folder_.File("b.fem"), ModelFileBytes(5));
  const std::string question = "a.fem への変更を保存しますか?";
  // Each case is a way to close, with the answer given the second time round and whether a.fem
  // must have changed after it. The first round always answers Cancel.
  const struct {
    const char* how;
    std::function<void(CMainFrame&)> close;
    vorn::Answer answer;
    bool saved;
  } cases[] = {
      {"File/Close", [](CMainFrame& frame) { frame.RunCommand(57602); }, vorn::Answer::no, false},
      {"the last window's close box", [](CMainFrame& frame) { frame.GetOpenFrame(1)->close(); }, vorn::Answer::no,
       false},
      {"File/Close, saving", [](CMainFrame& frame) { frame.RunCommand(57602); }, vorn::Answer::yes, true},
  };
  for (const auto& c : cases) {
    WriteBytes(folder_.File("a.fem"), original);
    ASSERT_TRUE(Start(folder_.File("a.fem"))) << c.how;
    EditTheNodeGrid(Frame());
    ASSERT_EQ(g_bModified, 1) << c.how;
    // The document's own flag is still clear, so the question that follows can come only from
    // g_bModified.
    ASSERT_FALSE(Doc()->IsModified()) << c.how << ": only the grid's own flag is set";

    prompts_.shown.clear();
    prompts_.answers = {vorn::Answer::cancel};
    c.close(Frame());
    Settle();
    EXPECT_EQ(prompts_.shown, std::vector<std::string>{question}) << c.how;
    EXPECT_NE(Doc(), nullptr) << c.how << ": Cancel keeps the document";
    EXPECT_EQ(WindowCount(), 1) << c.how;

    prompts_.shown.clear();
    prompts_.answers = {c.answer};
    c.close(Frame());
    Settle();
    EXPECT_EQ(prompts_.shown, std::vector<std::string>{question}) << c.how;
    EXPECT_EQ(Doc(), nullptr) << c.how;
    // Both sides are truth values: after No the file equals the original and false is expected,
    // after Yes it differs and true is expected.
    EXPECT_EQ(vorn::ReadWholeFile(folder_.File("a.fem")) != original, c.saved) << c.how;

    // The closed document is asked about no more: not on the next open, not at exit.
    prompts_.shown.clear();
    // Had the closed model's g_bModified stayed set, the discard question would come along with
    // the file dialog.
    prompts_.fileNames.push_back(folder_.File("b.fem"));
    Frame().RunCommand(57601);
    EXPECT_EQ(prompts_.shown, std::vector<std::string>{"開く"}) << c.how;
    EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 5) << c.how;
    EXPECT_TRUE(CloseMainWindow()) << c.how;
    // The list still holds the file dialog from the open above, so finding nothing more in it
    // means that leaving asked nothing.
    EXPECT_EQ(prompts_.shown, std::vector<std::string>{"開く"}) << c.how;
    // The next pass starts the program afresh, so this one is let go first.
    app_.reset();
  }
}

TEST_F(ShellTest, FailedSaveReportsAndKeepsTheEdits) {
  ASSERT_TRUE(Start());
  g_bModified = 1;
  // The folder in this path does not exist, so the file cannot be created. The dialog is the first
  // entry shown and the error the second, whose cause after the opening words is left unchecked.
  prompts_.fileNames.push_back(folder_.File("no-such-dir/x.fem"));
  Frame().RunCommand(57604);
  ASSERT_EQ(prompts_.shown.size(), 2u);
  EXPECT_EQ(prompts_.shown[1].rfind("データファイルを保存できませんでした", 0), 0u) << prompts_.shown[1];
  EXPECT_EQ(g_bModified, 1);
  // A failed Save As must not take over the chosen name either.
  EXPECT_EQ(Doc()->GetTitle(), "NewFile1");
}

// A file the user may not write, chosen in the save dialog, is refused as
// writing into it would be, and stays whole, although the folder may be written.
TEST_F(ShellTest, SavingOverAFileWithoutWriteAccessIsRefused) {
  OrdinaryUserFolder folder;
  WriteBytes(folder.File("locked.fem"), "locked");
  ASSERT_EQ(::chmod(folder.File("locked.fem").c_str(), 0444), 0);
  // Anyone may create and replace files in the folder, so a save that wrote a new file and moved
  // it over the old one would get through. The refusal must therefore come from the file's own
  // mode, 0444.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
  ASSERT_TRUE(Start());
  g_bModified = 1;
  prompts_.fileNames.push_back(folder.File("locked.fem"));
  {
    // Permission bits do not hold back root, so the save runs as an ordinary user. The block ends
    // that before the file is read back, and the test is skipped where the change of user does not
    // take hold.
    OrdinaryUser user(folder.Path());
    if (!user.Holds()) GTEST_SKIP() << user.WhyNot();
    Frame().RunCommand(57604);
  }
  EXPECT_EQ(prompts_.shown,
            (std::vector<std::string>{"名前を付けて保存", "データファイルを保存できませんでした\n\nﾌｧｲﾙｱｸｾｽ禁止"}));
  EXPECT_EQ(vorn::ReadWholeFile(folder.File("locked.fem")), "locked");
  EXPECT_EQ(g_bModified, 1);
  EXPECT_EQ(Doc()->GetTitle(), "NewFile1");
}

TEST_F(ShellTest, TheDocumentsOwnMarkAsksWhenItsLastWindowCloses) {
  ASSERT_TRUE(Start());
  // The counterpart of an edit in the grid: here the document's own flag is set and g_bModified is
  // not touched, and the question must come all the same.
  Doc()->SetModifiedFlag(true);
  QMdiSubWindow* nodes = Frame().GetOpenFrame(1);
  prompts_.answers = {vorn::Answer::cancel};
  nodes->close();
  Settle();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"NewFile1 への変更を保存しますか?"});
  EXPECT_EQ(WindowCount(), 1);

  prompts_.answers = {vorn::Answer::no};
  nodes->close();
  Settle();
  EXPECT_EQ(WindowCount(), 0);
  EXPECT_EQ(Doc(), nullptr) << "the document goes with its last window";
  EXPECT_FALSE(Frame().ShowsDocumentMenu());
}

TEST_F(ShellTest, FilesDroppedOnTheWindowAreOpened) {
  WriteBytes(folder_.File("dropped.fem"), ModelFileBytes(6));
  ASSERT_TRUE(Start());
  EXPECT_TRUE(WindowInput::DropFile(&Frame(), folder_.File("dropped.fem")));
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 6);
  EXPECT_EQ(g_strLastPath, folder_.File("dropped.fem"));
}

TEST_F(ShellTest, RelativePathsAreTakenFromTheCurrentFolderWhenTheyComeIn) {
  WriteBytes(folder_.File("model.fem"), ModelFileBytes(1));
  WriteBytes(folder_.File("restart.dat"), "state\n");
  settings_.SetText("Recent File List", "File1", "older.fem");
  // Must come before Start, which is given a bare file name. The recent file stored as older.fem
  // is completed from this same folder.
  CurrentFolder current(folder_.Path());
  ASSERT_TRUE(Start("model.fem"));
  // From here on, a path still kept in relative form would lead to the wrong folder, so the checks
  // below pass only if paths were completed on the way in.
  std::filesystem::current_path(ProgramDir());  // the current folder moves on later

  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->GetPathName(), folder_.File("model.fem"));
  EXPECT_EQ(g_strLastPath, folder_.File("model.fem"));
  EXPECT_EQ(App().RecentFiles(), (std::vector<std::string>{folder_.File("model.fem"), folder_.File("older.fem")}));
  CMxDataMng& model = Doc()->DataMng();
  EXPECT_EQ(model.m_strDocDir, folder_.Path() + "/");
  // The static analysis's restart file beside the document is found.
  model.m_restart2.m_bDefault = 0;
  // The bare name can be found only through m_strDocDir, as the current folder is now the
  // program's.
  model.m_restart2.m_strFile = "restart.dat";
  model.m_errors.Clear();
  EXPECT_EQ(model.CheckStaticFiles(), 0);

  ASSERT_TRUE(CloseMainWindow());
  // Only the start of run.dat is compared, cut to the length of the expected line: the document's
  // full path with .dat for .fem, ended by CR LF.
  EXPECT_EQ(vorn::ReadWholeFile(ProgramDir() + "/run.dat").substr(0, folder_.File("model.dat\r\n").size()),
            folder_.File("model.dat\r\n"));
}

TEST_F(ShellTest, TheRecentFileListHoldsFourAndOpensFromTheMenu) {
  for (const char* name : {"1.fem", "2.fem", "3.fem", "4.fem", "5.fem"})
    WriteBytes(folder_.File(name), ModelFileBytes(2));
  ASSERT_TRUE(Start());
  // Opening 5.fem pushes 1.fem off the list of four, leaving 5, 4, 3, 2. Opening 3.fem again moves
  // it to the front without a second entry, which gives 3, 5, 4, 2.
  for (const char* name : {"1.fem", "2.fem", "3.fem", "4.fem", "5.fem", "3.fem"})
    ASSERT_NE(App().OpenDocumentFile(folder_.File(name)), nullptr) << name;
  EXPECT_EQ(App().RecentFiles(),
            (std::vector<std::string>{folder_.File("3.fem"), folder_.File("5.fem"), folder_.File("4.fem"),
                                      folder_.File("2.fem")}));
  EXPECT_EQ(settings_.GetText("Recent File List", "File2", ""), folder_.File("5.fem"));

  // Sending the signal by hand does what opening the first menu would, without a popup to close,
  // before the entry's text is read.
  Frame().menuBar()->actions().front()->menu()->aboutToShow();
  EXPECT_EQ(Frame().Action(57617)->text().toStdString(), "&2 " + folder_.File("5.fem"));
  // The second entry opens 5.fem, which then moves from second place to the front.
  Frame().Action(57617)->trigger();
  EXPECT_EQ(g_strLastPath, folder_.File("5.fem"));
  EXPECT_EQ(App().RecentFiles().front(), folder_.File("5.fem"));
}
