// The initial-state files dialog on a model.
#include "DlgTestSupport.h"
#include "app/InitStateDlg.h"
#include "model/DataMng.h"

#include <QImage>
#include <QSet>
#include <QToolButton>

namespace {

// Sets up a model whose dynamic records differ from their defaults, so that a value lost or
// changed by passing through the dialog shows up in the tests.
class InitStateDlgTest : public DlgTest {
 protected:
  void SetUp() override {
    DlgTest::SetUp();
    model.m_print.documentDirectory = "/models/bridge/";
    model.m_ckpoint1.m_bDefault = 0;  // dynamic checkpoint
    model.m_ckpoint1.m_dTime = 1.5;
    model.m_ckpoint1.m_strFile = "dyn.ck";
    model.m_restart1.m_bDefault = 0;  // dynamic restart: no control, carried through
    model.m_restart1.m_strFile = "re.dat";
    model.m_initial2.m_strFile = "eigen.st";  // eigenvalue initial state, not in use
  }
};

TEST_F(InitStateDlgTest, TheAnalysisCodeSelectsTheTab) {
  struct Case {
    int analysis;
    int tab;
  };
  // The analysis code is not the tab index: codes 1 and 2 open tabs 2 and 1, crosswise. Tab 0
  // writes a file and the other two read one.
  for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 1}}) {
    // EditInitialState comes back only when the dialog has closed, so the steps to take in it are
    // handed over first, and they must end with ok or cancel. Its result is true for ok and false
    // for cancel.
    WhenShown<CInitStateDlg>([&c](CInitStateDlg& dlg) {
      EXPECT_EQ(Child<QTabBar>(dlg, "tabs")->currentIndex(), c.tab) << c.analysis;
      EXPECT_EQ(Child(dlg, "readFileName")->isVisible(), c.tab != 0);
      EXPECT_EQ(Child(dlg, "writeFileName")->isVisible(), c.tab == 0);
      if (c.tab == 2) {
        EXPECT_FALSE(Child(dlg, "time")->isVisible());
        SaveGrab(dlg, "initial-state-dialog.png");
      }
      Press(dlg, "ok");
    });
    EXPECT_TRUE(EditInitialState(model, c.analysis, nullptr));
  }
  EXPECT_EQ(g_bModified, 0) << "a time of at most three decimals comes back exactly";
  EXPECT_FALSE(model.m_restart1.IsEmpty());
  EXPECT_EQ(model.m_restart1.m_strFile, "re.dat");
}

TEST_F(InitStateDlgTest, AllThreeTabsShowWithoutScrolling) {
  WhenShown<CInitStateDlg>([](CInitStateDlg& dlg) {
    auto* tabs = Child<QTabBar>(dlg, "tabs");
    // QTabBar holds its scroll arrows as tool buttons and shows them only when the tabs do not
    // fit.
    for (QToolButton* arrow : tabs->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
    const QImage picture = dlg.grab().toImage();
    SaveGrab(dlg, "initial-state-tabs.png");
    for (int tab = 0; tab < tabs->count(); ++tab) {
      const QRect rect = tabs->tabRect(tab);
      EXPECT_TRUE(tabs->rect().contains(rect)) << "tab " << tab;
      // tabRect is in the tab bar's coordinates, while the picture is of the whole dialog, so the
      // rectangle is moved over before its pixels are looked up.
      const QRect shown(tabs->mapTo(&dlg, rect.topLeft()), rect.size());
      EXPECT_TRUE(dlg.rect().contains(shown)) << "tab " << tab;
      // The caption is drawn: more than the tab's face and frame colours.
      QSet<QRgb> colours;
      for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
          if (picture.rect().contains(x, y)) colours.insert(picture.pixel(x, y));
      EXPECT_GT(colours.size(), 3) << "tab " << tab;
    }
    ClickTab(dlg, 2);
    EXPECT_EQ(tabs->currentIndex(), 2);
    Press(dlg, "cancel");
  });
  EXPECT_FALSE(EditInitialState(model, 0, nullptr));
}

TEST_F(InitStateDlgTest, TheStaticCheckpointTypedOnTabZero) {
  WhenShown<CInitStateDlg>([](CInitStateDlg& dlg) {
    EXPECT_FALSE(Child(dlg, "loadCase")->isEnabled());
    // The load case is disabled until this check is set, so the click has to come before the
    // typing.
    ClickMark(dlg, "writeFile");
    Type(dlg, "loadCase", QStringLiteral("3"));
    Type(dlg, "step", QStringLiteral("10"));
    Type(dlg, "writeFileName", QStringLiteral("static_state.ck"));
    Press(dlg, "ok");
  });
  EXPECT_TRUE(EditInitialState(model, 0, nullptr));
  EXPECT_EQ(g_bModified, 1);
  EXPECT_FALSE(model.m_ckpoint2.IsEmpty());
  EXPECT_EQ(model.m_ckpoint2.m_nLoad, 3);
  EXPECT_EQ(model.m_ckpoint2.m_nStep, 10);
  EXPECT_EQ(model.m_ckpoint2.m_strFile, "static_state.ck") << "a name longer than the short field is kept";
}

TEST_F(InitStateDlgTest, VisitingTheDynamicTabRoundsItsTimeToThreeDecimals) {
  // The dialog opens on tab 0, so the time changes only because tab 2 is visited: 1.23456 comes
  // back as 1.235 with nothing typed. That difference also sets the modified mark, which the 1.5
  // of the first test does not.
  model.m_ckpoint1.m_dTime = 1.23456;
  WhenShown<CInitStateDlg>([](CInitStateDlg& dlg) {
    ClickTab(dlg, 2);
    Press(dlg, "ok");
  });
  EXPECT_TRUE(EditInitialState(model, 0, nullptr));
  EXPECT_EQ(model.m_ckpoint1.m_dTime, 1.235);
  EXPECT_EQ(g_bModified, 1);
}

TEST_F(InitStateDlgTest, ChosenFilesAreStoredWithTheirFullPath) {
  // The names are used up in order, the first by tab 1 and the second by tab 2. The first lies
  // under the document's directory and is still stored in full, not shortened to states/eig.st.
  prompts.fileNames = {std::string("/models/bridge/states/eig.st"), std::string("/elsewhere/dyn.st")};
  WhenShown<CInitStateDlg>([](CInitStateDlg& dlg) {
    ClickMark(dlg, "readFile");
    Press(dlg, "browse");
    EXPECT_EQ(FieldText(dlg, "readFileName"), QStringLiteral("/models/bridge/states/eig.st"));
    ClickTab(dlg, 2);
    ClickMark(dlg, "readFile");
    Press(dlg, "browse");
    EXPECT_EQ(FieldText(dlg, "readFileName"), QStringLiteral("/elsewhere/dyn.st"));
    Press(dlg, "ok");
  });
  // Code 2 opens on tab 1, whose file goes to m_initial2; the file chosen on tab 2 goes to
  // m_initial1.
  EXPECT_TRUE(EditInitialState(model, 2, nullptr));
  EXPECT_FALSE(model.m_initial2.IsEmpty());
  EXPECT_EQ(model.m_initial2.m_strFile, "/models/bridge/states/eig.st");
  EXPECT_FALSE(model.m_initial1.IsEmpty());
  EXPECT_EQ(model.m_initial1.m_strFile, "/elsewhere/dyn.st");

  // Clearing the check keeps the name and sets the defaults flag.
  WhenShown<CInitStateDlg>([](CInitStateDlg& dlg) {
    // The dialog opens with this check already set from the stored file, so one click clears it.
    ClickMark(dlg, "readFile");
    Press(dlg, "ok");
  });
  EXPECT_TRUE(EditInitialState(model, 2, nullptr));
  // IsEmpty here tells that the record is not in use, not that its name is blank.
  EXPECT_TRUE(model.m_initial2.IsEmpty());
  EXPECT_EQ(model.m_initial2.m_strFile, "/models/bridge/states/eig.st");
}

TEST_F(InitStateDlgTest, ABadNumberKeepsTheTabAndCancelStoresNothing) {
  WhenShown<CInitStateDlg>([this](CInitStateDlg& dlg) {
    ClickMark(dlg, "writeFile");
    Type(dlg, "step", QStringLiteral("x"));
    // Leaving the tab reads its fields first, so the bad step holds the dialog on tab 0 and gives
    // the first message. OK then meets the same field and gives the second.
    ClickTab(dlg, 1);
    EXPECT_EQ(Child<QTabBar>(dlg, "tabs")->currentIndex(), 0);
    Press(dlg, "ok");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(prompts.shown, (std::vector<std::string>{"整数を入力してください。", "整数を入力してください。"}));
    // With a valid 4 in place, only the cancel can be the reason that the step stays 0 in the
    // model.
    Type(dlg, "step", QStringLiteral("4"));
    Press(dlg, "cancel");
  });
  EXPECT_FALSE(EditInitialState(model, 0, nullptr));
  EXPECT_EQ(g_bModified, 0);
  EXPECT_TRUE(model.m_ckpoint2.IsEmpty());
  EXPECT_EQ(model.m_ckpoint2.m_nStep, 0);
}

}  // namespace
