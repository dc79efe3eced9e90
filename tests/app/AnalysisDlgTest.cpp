// The analysis-condition dialogs driven as a user does, from their commands
// on a started program to the files of the run.
#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DlgTestSupport.h"
#include "ShellTestSupport.h"
#include "app/AnalysisRun.h"
#include "app/DynamicCondDlg.h"
#include "app/ErrCheckDlg.h"
#include "app/MailNotifyDlg.h"
#include "app/SolverOptionDlg.h"
#include "app/TextRoutines.h"
#include "app/StaticCondDlg.h"
#include "platform/FileRead.h"

namespace {

// The data check of the run finds the unused nodes: the user goes on, after
// arranging what comes next.
void GoOnAfterTheCheck(std::function<void()> next = {},
                       std::source_location where = std::source_location::current()) {
  // Only arms a handler, so call it before the click or key that starts the run. The handler runs
  // next before its own click, because that click carries the run on to whatever dialog follows.
  // The default location is taken at the call, so it names the calling test and not this helper.
  WhenShown<CErrCheckDlg>(
      [next](CErrCheckDlg& check) {
        if (next) next();
        WindowInput::Click(check.Control(CErrCheckDlg::kGoOnButton));
      },
      where);
}

QString Text(QWidget& dlg, const char* name) { return Child<QLineEdit>(dlg, name)->text(); }

// Each test starts the program on a new bridge.fem in the test folder and drives it through frame
// commands. Dialog handlers are armed before the command that opens the dialog, and the results
// are checked after the command returns.
class AnalysisDlgTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteBytes(folder_.File("bridge.fem"), ModelFileBytes(2));
    ASSERT_TRUE(Start(folder_.File("bridge.fem")));
    // These are globals, so within one process the 4000 and 300 entered by the dynamic test would
    // otherwise reach later tests.
    g_nSolverRealSize = g_nSolverIntSize = 0;
  }
  CMxDataMng& Model() { return Doc()->DataMng(); }
  // True only when all three files exist. A false result therefore shows that at least one is
  // missing, not that nothing was written.
  bool Written(const std::string& stem) {
    for (const char* extension : {".dat", ".bat", ".ana"})
      if (!std::filesystem::exists(folder_.File(stem + extension))) return false;
    return true;
  }
};

}  // namespace

TEST_F(AnalysisDlgTest, StaticDialogShowsTheConditionsAndEnterRunsWithThem) {
  CMxAnalysis& a = Model().m_analysis;
  // Outside the range 0 to 2, so the dialog checks the first type and the model holds 0 after the
  // run.
  a.m_nType = 7;
  a.m_nMaxIter = 16;
  a.m_dTold = 0.001;
  // Has more digits than the field's ten-character form can carry, so the value changes just by
  // passing through the dialog. That change is what brings up the save question below.
  a.m_dTolp = 0.00012345678;
  WhenShown<CStaticAnalysisDlg>([](CStaticAnalysisDlg& dlg) {
    EXPECT_TRUE(Checked(dlg, "radio1055")) << "a type outside 0 to 2 shows the first";
    EXPECT_EQ(Text(dlg, "edit1039"), "16");
    EXPECT_EQ(Text(dlg, "edit1056"), "1.E-3") << "the card form, which reads back exactly";
    EXPECT_FALSE(Child<QPushButton>(dlg, "button1")->isVisible()) << "the run button is hidden";
    SaveGrab(dlg, "static-analysis.png");
    // Puts the focus in an edit field, so that Return is tried from there and not from a button.
    WindowInput::Click(Child<QLineEdit>(dlg, "edit1039"));
    // Has to come before Return, which starts the run and with it the check dialog.
    GoOnAfterTheCheck();
    WindowInput::Key(Qt::Key_Return);
  });
  Frame().RunCommand(32802);
  EXPECT_EQ(a.m_nType, 0);
  EXPECT_EQ(a.m_dTold, 0.001);
  // The two checks belong together: the value must differ from the original, yet by no more than
  // 1e-8.
  EXPECT_NE(a.m_dTolp, 0.00012345678) << "the ten-character form came back";
  EXPECT_NEAR(a.m_dTolp, 0.00012345678, 1e-8);
  // The change was saved before the run wrote its files.
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"ﾌｧｲﾙを上書き保存してよろしいですか?"});
  EXPECT_EQ(g_bModified, 0);
  EXPECT_TRUE(Written("bridge"));
  EXPECT_EQ(Model().m_nRunKeyState, 0);
}

TEST_F(AnalysisDlgTest, StaticDialogUnchangedAndCancelled) {
  // 0.001 survives the trip through its text form 1.E-3, so closing the dialog does not alter it
  // and no save question is due.
  Model().m_analysis.m_dTold = 0.001;
  WhenShown<CStaticAnalysisDlg>([](CStaticAnalysisDlg& dlg) { Press(dlg, "button2"); });
  Frame().RunCommand(32802);
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(folder_.File("bridge.dat")));

  // Save-and-close with nothing changed: no save question, the files written.
  WhenShown<CStaticAnalysisDlg>([](CStaticAnalysisDlg& dlg) {
    GoOnAfterTheCheck();
    Press(dlg, "button3");
  });
  Frame().RunCommand(32802);
  EXPECT_EQ(g_bModified, 0);
  EXPECT_TRUE(prompts_.shown.empty()) << "no save question";
  EXPECT_TRUE(Written("bridge"));
}

TEST_F(AnalysisDlgTest, PushoverRunButtonWithShiftAsksForMailSettings) {
  // An extra-command file in a configuration folder of this test process alone.
  const QString application = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(application + QStringLiteral("-%1").arg(::getpid()));
  // A destructor restores the state however the test body is left. The folder is removed first,
  // while the changed application name is still set, since the path was made under that name.
  struct Restore {
    QString name;
    ~Restore() {
      std::filesystem::remove_all(DirectoryOfPath(ExtraCommandFilePath()));
      QCoreApplication::setApplicationName(name);
    }
  } restore{application};
  std::filesystem::create_directories(DirectoryOfPath(ExtraCommandFilePath()));
  // The three placeholders are filled from the mail dialog's subject and address and from the stem
  // of the run's file; the batch check at the end shows the result.
  WriteBytes(ExtraCommandFilePath(), "notify %subject% %mail% %name%\r\n");
  Model().m_weight.m_dLoadFactor = 1.5;
  // Queued answer to the file name prompt. The run's files take their stem from it instead of from
  // bridge.
  prompts_.fileNames.push_back(folder_.File("push_正方向.dat"));
  WhenShown<CPushoverDlg>([](CPushoverDlg& dlg) {
    EXPECT_TRUE(Child<QPushButton>(dlg, "button1")->isVisible());
    EXPECT_EQ(Text(dlg, "edit1535"), "1.5");
    Type(dlg, "edit1534", "2");
    SaveGrab(dlg, "pushover-analysis.png");
    // The mail dialog follows the check dialog, so its handler is armed just before the check is
    // told to go on.
    GoOnAfterTheCheck([] {
      WhenShown<CMailNotifyDlg>([](CMailNotifyDlg& mail) {
        EXPECT_EQ(Text(mail, "edit1626"), "解析終了");
        // Contains &, one of the refused characters, so ok leaves the dialog open. The next entry
        // shows that a space between two addresses is accepted.
        Type(mail, "edit1214", "a@b.jp&rm");
        Press(mail, "ok");
        EXPECT_TRUE(mail.isVisible()) << "refused";
        Type(mail, "edit1214", "a@b.jp c@d.jp");
        Type(mail, "edit1626", "done");
        SaveGrab(mail, "mail-notify.png");
        Press(mail, "ok");
      });
    });
    Press(dlg, "button1", Qt::ShiftModifier | Qt::ControlModifier);
  });
  Frame().RunCommand(32824);
  EXPECT_EQ(Model().m_weight.m_nPushoverCase, 2);
  EXPECT_EQ(Model().m_nRunKeyState, 1) << "Shift and Ctrl together count as Shift";
  EXPECT_EQ(Model().m_strMailTo, "a@b.jp c@d.jp");
  EXPECT_EQ(Model().m_strMailSubject, "done");
  EXPECT_NE(std::find(prompts_.shown.begin(), prompts_.shown.end(), "次の文字は使用できません: & | < > ^ % \" ` $ ;"),
            prompts_.shown.end());
  EXPECT_TRUE(Written("push_正方向"));
  EXPECT_TRUE(std::filesystem::exists(folder_.File("push_正方向.hot")));
  // The batch's first line is skipped. The rest must be the extra command with its placeholders
  // filled in, followed by PAUSE.
  const std::string batch = vorn::ReadWholeFile(folder_.File("push_正方向.bat"));
  EXPECT_EQ(batch.substr(batch.find("\r\n") + 2), "notify done a@b.jp c@d.jp push_\x90\xb3\x95\xfb\x8c\xfc\r\nPAUSE\r\n");
}

TEST_F(AnalysisDlgTest, DynamicDialogRefusesOutOfRangeValuesAndCtrlOpensTheSolverOptions) {
  // Matches none of the three radio buttons, so none is checked and the model ends with -1.
  Model().m_dynamic.m_nType = 5;
  WhenShown<CDynaDlg>([](CDynaDlg& dlg) {
    EXPECT_FALSE(Checked(dlg, "radio1055") || Checked(dlg, "radio1279") || Checked(dlg, "radio1280"));
    EXPECT_FALSE(Child<QLineEdit>(dlg, "edit1049")->isVisible());
    // One above the upper limit of 100000000. The limit itself is accepted afterwards, and the 0
    // entered in the other field is one below its lower limit of 1.
    Type(dlg, "edit1037", "100000001");
    WindowInput::Key(Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    Type(dlg, "edit1037", "100000000");
    Type(dlg, "edit1051", "0");
    Press(dlg, "button3");
    EXPECT_TRUE(dlg.isVisible());
    Type(dlg, "edit1051", "1");
    SaveGrab(dlg, "dynamic-analysis.png");
    // Ctrl brings up the solver options before the check dialog, so this handler arms the one for
    // the check.
    WhenShown<CSolverOptionDlg>([](CSolverOptionDlg& options) {
      Type(options, "edit1630", "4000");
      Type(options, "edit1629", "300");
      SaveGrab(options, "solver-options.png");
      Press(options, "ok");
      GoOnAfterTheCheck();
    });
    Press(dlg, "button3", Qt::ControlModifier);
  });
  Frame().RunCommand(32803);
  // The messages stand in the order of the refused entries: first the one above 100000000, then
  // the 0.
  EXPECT_EQ(prompts_.shown.at(0), "0 から 100000000 までの整数を入力してください。");
  EXPECT_EQ(prompts_.shown.at(1), "1 から 10000 までの整数を入力してください。");
  EXPECT_EQ(Model().m_dynamic.m_nSteps, 100000000);
  EXPECT_EQ(Model().m_dynamic.m_nType, -1) << "left with none checked";
  // Ctrl alone leaves the state at 0, whereas Shift in the pushover test sets it to 1.
  EXPECT_EQ(Model().m_nRunKeyState, 0);
  EXPECT_EQ(g_nSolverRealSize, 4000);
  EXPECT_EQ(g_nSolverIntSize, 300);
  EXPECT_TRUE(Written("bridge"));
}

TEST_F(AnalysisDlgTest, EigenDialogProposesFiveModes) {
  // With no mode count stored, the dialog proposes 5, and accepting it stores that number in the
  // model.
  Model().m_eigen.m_nModes = 0;
  WhenShown<CEigenAnalysisDlg>([](CEigenAnalysisDlg& dlg) {
    EXPECT_EQ(Text(dlg, "edit1265"), "5");
    SaveGrab(dlg, "eigen-analysis.png");
    GoOnAfterTheCheck();
    Press(dlg, "button3");
  });
  Frame().RunCommand(32812);
  EXPECT_EQ(Model().m_eigen.m_nModes, 5);
  EXPECT_TRUE(Written("bridge"));
  // The count is right-aligned in ten characters: nine spaces and the digit.
  EXPECT_NE(vorn::ReadWholeFile(folder_.File("bridge.dat")).find("/eigen\n         5\n"), std::string::npos);
}

TEST_F(AnalysisDlgTest, PriorityCommandsReportTheProcessesChanged) {
  Frame().RunCommand(32878);
  Frame().RunCommand(32879);
  // Finding no process is still reported, once for each command.
  EXPECT_EQ(prompts_.shown,
            (std::vector<std::string>{" 対象プロセス数は 0 個でした。", " 対象プロセス数は 0 個でした。"}));
}

TEST_F(AnalysisDlgTest, TheCheckDialogStopsTheRunOrShowsTheList) {
  // Both buttons must keep bridge.dat from being written. The list button comes last, and the open
  // list frame is looked for after the loop.
  for (int button : {CErrCheckDlg::kStopButton, CErrCheckDlg::kShowListButton}) {
    WhenShown<CEigenAnalysisDlg>([button](CEigenAnalysisDlg& dlg) {
      WhenShown<CErrCheckDlg>([button](CErrCheckDlg& check) {
        WindowInput::Click(check.Control(button));
      });
      Press(dlg, "button3");
    });
    Frame().RunCommand(32812);
    EXPECT_FALSE(std::filesystem::exists(folder_.File("bridge.dat")));
  }
  EXPECT_NE(Frame().GetOpenFrame(17), nullptr) << "the error list of the eigenvalue check";
}

// A composition cancelled in a field, after it or over its selected text,
// then Tab: the field holds what it held, and the input method brings back
// nothing at the focus change.
// A composition left showing at the end of a field, then a click on the
// next field: the input method's context commits it where it was typed, and
// the input method commits it again, later, to the field clicked. It is
// stored once, where it was typed.
TEST_F(AnalysisDlgTest, ACompositionLeftShowingIsCommittedOnceWhereItWasTyped) {
  WhenShown<CStaticAnalysisDlg>([](CStaticAnalysisDlg& dlg) {
    Type(dlg, "edit1039", QStringLiteral("１２"));
    InputMethod::Begin(QStringLiteral("３"));
    // Read before the click, so that a second commit landing in this field would show as a
    // difference.
    const QString next = Text(dlg, "edit1056");
    WindowInput::Click(Child<QLineEdit>(dlg, "edit1056"));
    // Lets the late commit arrive. Without it the checks could pass before the duplicate had a
    // chance to appear.
    QApplication::processEvents();
    EXPECT_EQ(Text(dlg, "edit1039"), QStringLiteral("１２３"));
    EXPECT_EQ(Text(dlg, "edit1056"), next);
    // Leaves the dialog without a run, so the command returns and no complete set of files exists.
    WindowInput::Key(Qt::Key_Escape);
  });
  Frame().RunCommand(32802);
  EXPECT_FALSE(Written("bridge"));
}

TEST_F(AnalysisDlgTest, ACancelledCompositionLeavesAFieldAsItWas) {
  for (const bool overSelection : {false, true}) {
    SCOPED_TRACE(overSelection ? "over the selected text" : "after the text");
    WhenShown<CEigenAnalysisDlg>([overSelection](CEigenAnalysisDlg& dlg) {
      Type(dlg, "edit1265", QStringLiteral("１２"));
      // With all the text selected, a composition would replace it, so cancelling has to bring the
      // old text back.
      if (overSelection) WindowInput::Key(Qt::Key_A, Qt::ControlModifier);
      InputMethod::Compose(QStringLiteral("３"), false);
      EXPECT_EQ(Text(dlg, "edit1265"), QStringLiteral("１２"));
      // Moves the focus, the moment at which a cancelled composition could return; hence the same
      // check before and after.
      WindowInput::Key(Qt::Key_Tab);
      EXPECT_EQ(Text(dlg, "edit1265"), QStringLiteral("１２"));
      WindowInput::Key(Qt::Key_Escape);
    });
    Frame().RunCommand(32812);
    EXPECT_FALSE(Written("bridge"));
  }
}
