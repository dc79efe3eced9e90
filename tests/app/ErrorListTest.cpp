// The error list of the data check: its window and counts, the texts of the
// findings, the click and the double click that takes the user to a finding,
// and the dialog that asks before a run when the check found anything.
#include <QDir>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <optional>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "ShellTestSupport.h"
#include "support/WindowInput.h"
#include "app/ChildErrFrm.h"
#include "app/ChildFrame.h"
#include "app/DynaParamDlg.h"
#include "app/ErrCheckDlg.h"
#include "app/ErrorJump.h"
#include "app/ErrorListView.h"
#include "app/FlexView.h"
#include "app/GridGlobals.h"
#include "app/InitStateDlg.h"
#include "app/ModelDialogs.h"
#include "app/WindowKinds.h"
#include "io/CheckFixture.h"

namespace {

using Texts = std::vector<std::string>;

std::string GrabPath(const std::string& name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/grabs");
  QDir().mkpath(dir);
  return (dir + QStringLiteral("/") + QString::fromStdString(name)).toStdString();
}

class ErrorList : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    g_CurrentError.Clear();
    ASSERT_TRUE(Start());
  }
  void TearDown() override {
    // The initial-state dialog's opener as the program sets it.
    if (m_initialState) SetBlockDialog(22, *m_initialState);
    ShellTest::TearDown();
  }
  // Replaces the opener of the initial-state dialog for this test.
  void SetInitialStateDialog(BlockDialogOpener opener) {
    BlockDialogOpener previous = SetBlockDialog(22, std::move(opener));
    if (!m_initialState) m_initialState = std::move(previous);
  }
  std::optional<BlockDialogOpener> m_initialState;

  CMxDataMng& Model() { return Doc()->DataMng(); }

  // Findings in the node, element, support, material, nodal-load and
  // load-case tables; the material and the load are warnings.
  void FillFaultyModel() {
    CMxDataMng& dm = Model();
    AddNode(dm, 1, 0, 0, 0);
    AddNode(dm, 2, 10, 0, 0);
    AddNode(dm, 0, 20, 0, 0);
    AddElement(dm, 1, 1, 1, 3);
    AddSupport(dm, 9, 0b111111);
    AddMaterial(dm, 1, 0.0);
    AddSection(dm, 1, 1, 0, 0, 1);
    AddForce(dm.m_forces, 1, 1, 3, 0.0);
  }
  // A model the static check finds nothing in.
  void FillSoundModel() {
    CMxDataMng& dm = Model();
    AddNode(dm, 1, 0, 0, 0);
    AddNode(dm, 2, 10, 0, 0);
    AddElement(dm, 1, 1, 1, 2);
    AddSupport(dm, 1, 0b111111);
    AddMaterial(dm, 1);
    AddSection(dm, 1, 1, 0, 0, 1);
    AddLoadCase(dm, 1, 0, 1);
    AddForce(dm.m_forces, 1, 2, 3, -10);
  }

  CChildErrFrm* ErrFrame() { return dynamic_cast<CChildErrFrm*>(Frame().GetOpenFrame(17)); }
  CErrorListView& List() { return *ErrFrame()->View(); }
  int Items() { return List().topLevelItemCount(); }
  Texts ItemTexts(int i) {
    Texts texts;
    for (int c = 0; c < CErrorListView::kColumnCount; ++c)
      texts.push_back(List().topLevelItem(i)->text(c).toStdString());
    return texts;
  }
  std::string Count(int box) { return ErrFrame()->CountBox(box)->text().toStdString(); }
  QPoint Centre(int i) { return List().visualItemRect(List().topLevelItem(i)).center(); }
  void Click(int i) {
    WindowInput::BringForward(&List());
    WindowInput::Click(List().viewport(), Centre(i));
  }
  void DoubleClick(int i) {
    WindowInput::BringForward(&List());
    WindowInput::DoubleClick(List().viewport(), Centre(i));
    Settle();
  }
  std::string Status() { return Frame().statusBar()->currentMessage().toStdString(); }
  CFlexView* Grid(int kind) {
    auto* frame = dynamic_cast<CChildFrame*>(Frame().GetOpenFrame(kind));
    return frame ? dynamic_cast<CFlexView*>(frame->ActivePane()) : nullptr;
  }
  // Runs the static check's command and lets the windows settle.
  void CheckStatic() {
    Frame().RunCommand(32814);
    Settle();
  }
  // Findings put into the model's list by hand and shown by a refill.
  void ShowFindings(std::initializer_list<std::array<int, 7>> findings) {
    if (!ErrFrame()) CheckStatic();
    Model().m_errors.Clear();
    for (const auto& f : findings) Model().m_errors.Add(f[0], f[1], f[2], f[3], f[4], f[5], f[6], nullptr);
    g_pErrorListView->OnRefreshView();
  }
};

TEST_F(ErrorList, TheCheckListsItsFindingsInOrderWithTheirTextsAndCounts) {
  FillFaultyModel();
  CheckStatic();
  ASSERT_NE(ErrFrame(), nullptr);
  EXPECT_EQ(g_pErrorListView, &List());
  EXPECT_EQ(Frame().MdiArea()->currentSubWindow(), ErrFrame());
  EXPECT_EQ(ErrFrame()->windowTitle().toStdString(), "静解析ﾃﾞｰﾀﾁｪｯｸ");
  const std::vector<Texts> expected = {
      {"6", "致命的", "節点", "節点番号2は使用されていません", "2", "1"},
      {"5", "致命的", "節点", "節点番号(0)が不正です(1以上)", "3", "1"},
      {"6", "致命的", "節点", "節点番号0は使用されていません", "3", "1"},
      {"102", "致命的", "要素", "要素1のj端側節点番号3が存在しません", "1", "4"},
      {"201", "致命的", "拘束", "拘束条件で指定した節点番号9は存在しません", "1", "1"},
      {"403", "警告", "材料", "材料1はせん断弾性係数が不正です", "1", "1"},
      {"503", "警告", "節点荷重", "荷重値が0です", "1", "4"},
      {"1604", "致命的", "静解析", "解析する荷重ｹｰｽを入力してください", "1", "1"},
  };
  ASSERT_EQ(Items(), static_cast<int>(expected.size()));
  for (int i = 0; i < Items(); ++i) EXPECT_EQ(ItemTexts(i), expected[i]) << i;
  EXPECT_EQ(Count(1301), "6");
  EXPECT_EQ(Count(1036), "2");
  const QStringList titles = {"No.", "ﾚﾍﾞﾙ", "項目", "内容", "行", "列"};
  const int widths[] = {50, 100, 150, 300, 50, 50};
  for (int c = 0; c < CErrorListView::kColumnCount; ++c) {
    EXPECT_EQ(List().headerItem()->text(c), titles[c]);
    EXPECT_GE(List().columnWidth(c), widths[c]);  // at least, and as wide as the texts ask
  }
  EXPECT_EQ(List().topLevelItem(0)->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(List().topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  ErrFrame()->resize(900, 320);
  Settle();
  ASSERT_TRUE(ErrFrame()->grab().save(QString::fromStdString(GrabPath("ErrorList.png"))));

  // Every check command refills the one window and names it after its analysis.
  Model().m_nodes.GetRow(2)->SetField(0, "3");
  const struct {
    int command;
    const char* title;
  } commands[] = {{32815, "動解析ﾃﾞｰﾀﾁｪｯｸ"},
                  {32816, "固有値解析ﾃﾞｰﾀﾁｪｯｸ"},
                  {32827, "ﾌﾟｯｼｭｵﾊﾞｰ解析ﾃﾞｰﾀﾁｪｯｸ"},
                  {32814, "静解析ﾃﾞｰﾀﾁｪｯｸ"}};
  QMdiSubWindow* window = ErrFrame();
  const int windows = WindowCount();
  for (const auto& c : commands) {
    Frame().RunCommand(c.command);
    Settle();
    EXPECT_EQ(Frame().GetOpenFrame(17), window) << c.command;
    EXPECT_EQ(WindowCount(), windows) << c.command;
    EXPECT_EQ(window->windowTitle().toStdString(), c.title) << c.command;
    EXPECT_EQ(Items(), Model().m_errors.GetCount()) << c.command;
  }
  // Node 3 now exists and takes the element's j end.
  Texts codes;
  for (int i = 0; i < Items(); ++i) codes.push_back(ItemTexts(i)[0]);
  EXPECT_EQ(codes, (Texts{"6", "201", "403", "503", "1604"}));
}

TEST_F(ErrorList, TheCheckFindsTheRunFilesBesideTheDocumentAndTheProgram) {
  CMxDataMng& dm = Model();
  dm.m_initial2.m_bDefault = 0;
  dm.m_initial2.m_strFile = "init.dat";
  dm.m_restart1.m_bDefault = 0;
  dm.m_restart1.m_strFile = "rst.dat";
  WriteBytes(ProgramDir() + "/init.dat", "state");
  WriteBytes(folder_.File("rst.dat"), "state");
  auto codes = [this](int command) {
    Frame().RunCommand(command);
    Settle();
    return CodesOf(Model().m_errors);
  };
  const auto has = [](const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  EXPECT_FALSE(has(codes(32816), 2202)) << "the eigenvalue analysis's initial state beside the program";
  EXPECT_TRUE(has(codes(32815), 1404)) << "a document never saved has no directory";
  Doc()->Save(folder_.File("m.fem"));
  EXPECT_FALSE(has(codes(32815), 1404)) << "the dynamic analysis's restart file beside the document";
}

TEST_F(ErrorList, ASoundModelShowsTheNoErrorLineThatTakesNoClick) {
  FillSoundModel();
  CheckStatic();
  ASSERT_EQ(Items(), 1);
  EXPECT_EQ(ItemTexts(0), (Texts{"NoError", "○", "なし", "エラー項目は存在しません", "", ""}));
  EXPECT_EQ(Count(1301), "0");
  EXPECT_EQ(Count(1036), "0");
  EXPECT_EQ(List().FindingOf(List().topLevelItem(0)), nullptr);

  Frame().SetStatusText("before");
  Click(0);
  EXPECT_EQ(Status(), "before");
  EXPECT_TRUE(List().selectedItems().isEmpty()) << "the click is not passed on";
  const int windows = WindowCount();
  DoubleClick(0);
  WindowInput::DoubleClick(List().viewport(), QPoint(20, List().viewport()->height() - 5));
  Settle();
  EXPECT_EQ(WindowCount(), windows);
  EXPECT_EQ(Frame().MdiArea()->currentSubWindow(), ErrFrame());
  EXPECT_TRUE(g_CurrentError.IsEmpty());
}

// In a main window of 1024 x 768 every title and every text of the list
// shows whole, at least one line of its font high: the list's columns grow
// to their texts, the line of a sound model's check included.
TEST_F(ErrorList, EveryTitleAndTextShowsWhole) {
  Frame().showNormal();
  Frame().resize(1024, 768);
  Settle();
  auto expectWhole = [&](const char* what) {
    SCOPED_TRACE(what);
    const QStyle* style = List().style();
    const QHeaderView* header = List().header();
    const int headerMargin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &List()) + 1;
    EXPECT_GE(header->height(), header->fontMetrics().height());
    for (int c = 0; c < CErrorListView::kColumnCount; ++c) {
      const QString title = List().headerItem()->text(c);
      EXPECT_GE(header->sectionSize(c) - 2 * headerMargin, header->fontMetrics().horizontalAdvance(title))
          << title.toStdString();
      for (int i = 0; i < Items(); ++i) {
        const QString text = List().topLevelItem(i)->text(c);
        EXPECT_GE(List().columnWidth(c) - 2 * textMargin, List().fontMetrics().horizontalAdvance(text))
            << text.toStdString();
      }
    }
    ASSERT_GT(Items(), 0);
    EXPECT_GE(List().visualItemRect(List().topLevelItem(0)).height(), List().fontMetrics().height());
  };
  FillSoundModel();
  CheckStatic();
  ASSERT_NE(ErrFrame(), nullptr);
  expectWhole("no finding");
  ASSERT_TRUE(ErrFrame()->grab().save(QString::fromStdString(GrabPath("ErrorListNoError.png"))));
  for (int id : {1301, 1036}) {
    const QLineEdit* box = ErrFrame()->CountBox(id);
    EXPECT_GE(box->height(), box->fontMetrics().height()) << id;
  }

  FillFaultyModel();
  CheckStatic();
  expectWhole("findings");
}

TEST_F(ErrorList, AFullListShowsItsHundredFindingsAndThenSaysSo) {
  for (int i = 0; i < 101; ++i) AddNode(Model(), 0, i, 0, 0);
  CheckStatic();
  EXPECT_EQ(Items(), 100);
  ASSERT_FALSE(prompts_.shown.empty());
  EXPECT_EQ(prompts_.shown.back(), "エラーの個数が１００個を超えました");
}

TEST_F(ErrorList, LevelsItemNamesAndTheClickText) {
  // code, table, row, column, value 1, value 2, level
  ShowFindings({{{7, 1, 0, 2, 12, 3, 0}},
                {{1004, 17, 4, 3, 0, 0, 1}},
                {{5001, 45, 1, 0, 0, 0, 0}},
                {{202, 3, 0, 0, 0, 0, 2}}});
  const std::vector<Texts> expected = {
      {"7", "致命的", "節点", "節点番号12が複数個(3個)存在します", "1", "3"},
      {"1004", "警告", "地盤加速度", "波形倍率が0です", "5", "4"},
      {"5001", "致命的", "???", "原因不明のエラーです", "2", "1"},
      {"202", "", "拘束", "拘束の方向が指定されていません);", "1", "1"},
  };
  ASSERT_EQ(Items(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ItemTexts(i), expected[i]) << i;
  EXPECT_EQ(Count(1301), "2");
  EXPECT_EQ(Count(1036), "1");

  const char* clicks[] = {
      "1行3列 [節点]:節点番号12が複数個(3個)存在します",
      "5行4列 [地盤加速度]:波形倍率が0です",
      "2行1列 [???]:原因不明のエラーです",
  };
  for (int i = 0; i < 3; ++i) {
    Click(i);
    EXPECT_EQ(Status(), clicks[i]) << i;
    EXPECT_EQ(List().currentItem(), List().topLevelItem(i)) << i;
  }
}

TEST_F(ErrorList, ADoubleClickOpensTheGridOfTheFindingOnItsCell) {
  FillFaultyModel();
  CheckStatic();
  Frame().GetOpenFrame(1)->close();
  Settle();
  ASSERT_EQ(Frame().GetOpenFrame(1), nullptr);

  DoubleClick(1);  // node 0 on row 3
  ASSERT_NE(Grid(1), nullptr);
  EXPECT_EQ(Frame().MdiArea()->currentSubWindow(), Frame().GetOpenFrame(1));
  EXPECT_EQ(Grid(1)->CursorRow(), 3);
  EXPECT_EQ(Grid(1)->CursorColumn(), 1);
  EXPECT_TRUE(g_CurrentError.IsEmpty());

  DoubleClick(3);  // element 1, its j-end node
  ASSERT_NE(Grid(2), nullptr);
  EXPECT_EQ(Grid(2)->CursorRow(), 1);
  EXPECT_EQ(Grid(2)->CursorColumn(), 4);

  // An open grid is brought forward and moves its cursor.
  Grid(1)->MoveCursorTo(7, 2);
  const int windows = WindowCount();
  DoubleClick(0);
  EXPECT_EQ(WindowCount(), windows);
  EXPECT_EQ(Frame().MdiArea()->currentSubWindow(), Frame().GetOpenFrame(1));
  EXPECT_EQ(Grid(1)->CursorRow(), 2);
  EXPECT_EQ(Grid(1)->CursorColumn(), 1);

  DoubleClick(6);  // the nodal load's value
  ASSERT_NE(Grid(4), nullptr);
  EXPECT_EQ(Grid(4)->CursorRow(), 1);
  EXPECT_EQ(Grid(4)->CursorColumn(), 4);
  EXPECT_TRUE(g_CurrentError.IsEmpty());
}

TEST_F(ErrorList, TheJumpFollowsTheRowOfTheFindingOrSaysItIsGone) {
  FillFaultyModel();
  CheckStatic();
  CNodesTable& nodes = Model().m_nodes;

  // Rows inserted above: the row object is found where it now stands.
  nodes.InsertRows(0, 2);
  Doc()->UpdateAllViews();
  DoubleClick(1);
  EXPECT_EQ(Grid(1)->CursorRow(), 5);

  // The row deleted with its record: the finding's position, while the table reaches it.
  nodes.DeleteRows(4, 1, 1);
  Doc()->UpdateAllViews();
  DoubleClick(1);
  EXPECT_EQ(Grid(1)->CursorRow(), 3);
  EXPECT_TRUE(prompts_.shown.empty());

  // Past the end of the table the row is gone: said, and no grid moves.
  nodes.DeleteRows(1, 3, 1);
  Doc()->UpdateAllViews();
  ASSERT_EQ(nodes.GetRowCount(), 1);
  Grid(1)->MoveCursorTo(1, 2);
  DoubleClick(1);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0], "節点の3行目は削除されています");
  EXPECT_EQ(Grid(1)->CursorRow(), 1);
  EXPECT_EQ(Grid(1)->CursorColumn(), 2);
  EXPECT_TRUE(g_CurrentError.IsEmpty());

  // A finding of a whole table carries no row object and still opens its window.
  ShowFindings({{{208, 3, 0, 0, 0, 0, 0}}});
  DoubleClick(0);
  EXPECT_NE(Grid(3), nullptr);
}

// The node grid's row limit bounds only the rows typing adds: a finding on
// a row past it is reached like any other.
TEST_F(ErrorList, TheJumpReachesANodeRowPastTheNodeGridsLimit) {
  for (int r = 0; r < 60400; ++r) AddNode(Model(), r + 1, r, 0, 0);
  ShowFindings({{{101, 1, 60395, 1, 0, 0, 0}}});
  prompts_.shown.clear();  // the check run first says its list is full
  Frame().OpenWindow(1);
  Settle();
  ASSERT_NE(Grid(1), nullptr);
  Grid(1)->MoveCursorTo(3, 1);
  DoubleClick(0);
  EXPECT_EQ(Grid(1)->CursorRow(), 60396);
  EXPECT_EQ(Grid(1)->CursorColumn(), 2);
  EXPECT_LE(Grid(1)->FirstRow(), 60396);
  EXPECT_GT(Grid(1)->FirstRow() + Grid(1)->RowsPerPage(), 60396);
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(ErrorList, ABlockFindingOpensItsDialogOrSaysWhereItIs) {
  int shownTab = -1;
  int pendingCode = 0;
  SetInitialStateDialog([&](CMainFrame&, CZVornDoc&, const CMxError& error) {
    shownTab = error.m_nValue1;
    pendingCode = g_CurrentError.m_nCode;
    return true;
  });
  // code, table, row, column, value 1, value 2, level
  ShowFindings({{{1402, 22, 0, 0, 1, 0, 0}},
                {{2202, 22, 0, 0, 2, 0, 0}},
                {{403, 4, 0, 0, 1, 0, 1}},
                {{25, 25, 0, 0, 0, 0, 0}},
                {{118, 26, 0, 0, 0, 0, 0}},
                {{2601, 48, 0, 0, 0, 0, 0}}});
  DoubleClick(0);
  EXPECT_EQ(shownTab, 1);
  EXPECT_EQ(pendingCode, 1402) << "the finding is pending while its dialog runs";
  EXPECT_TRUE(g_CurrentError.IsEmpty());
  DoubleClick(1);
  EXPECT_EQ(shownTab, 2);

  SetInitialStateDialog(nullptr);
  DoubleClick(0);
  EXPECT_EQ(Status(), "初期状態読込み: 1行1列 [ﾌｧｲﾙｱｸｾｽ動解]:初期状態ﾌｧｲﾙが存在しません");

  if (!FindWindowKind(16)->Available()) {
    DoubleClick(2);
    EXPECT_EQ(Status(), "材料: 1行1列 [材料]:材料1はせん断弾性係数が不正です");
  }

  // Tables without a window of their own lead nowhere: the status bar keeps the click's text.
  const int windows = WindowCount();
  for (int i = 3; i < 6; ++i) {
    DoubleClick(i);
    EXPECT_EQ(WindowCount(), windows) << i;
    EXPECT_EQ(Frame().MdiArea()->currentSubWindow(), ErrFrame()) << i;
    EXPECT_EQ(Status(), CErrorListView::StatusText(*List().FindingOf(List().topLevelItem(i)))) << i;
    EXPECT_TRUE(g_CurrentError.IsEmpty()) << i;
  }
}

TEST_F(ErrorList, BlockFindingsOpenTheDialogOfTheirBlockOnTheirPage) {
  // code, table, row, column, value 1, value 2, level
  ShowFindings({{{2202, 22, 0, 0, 2, 0, 0}},
                {{1402, 22, 0, 0, 1, 0, 0}},
                {{1101, 19, 0, 0, 0, 0, 0}},
                {{1202, 20, 0, 0, 0, 0, 0}}});
  const struct {
    int item;
    int initialStateTab;  // -1: the dynamic parameters' dialog
    int dynamicPage;
  } cases[] = {
      {0, CInitStateDlg::kEigenTab, -1},
      {1, CInitStateDlg::kDynamicTab, -1},
      {2, -1, CDynaParamDlg::kDampingPage},
      {3, -1, CDynaParamDlg::kPropagationPage},
  };
  for (const auto& c : cases) {
    int tab = -1;
    int page = -1;
    int pending = 0;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (auto* initial = qobject_cast<CInitStateDlg*>(dialog)) tab = initial->m_nTab;
      if (auto* dynamic = qobject_cast<CDynaParamDlg*>(dialog)) page = dynamic->m_nPage;
      pending = g_CurrentError.m_nCode;
      if (dialog) WindowInput::Key(dialog, Qt::Key_Escape);
    });
    DoubleClick(c.item);
    EXPECT_EQ(tab, c.initialStateTab) << c.item;
    EXPECT_EQ(page, c.dynamicPage) << c.item;
    EXPECT_EQ(pending, List().FindingOf(List().topLevelItem(c.item))->m_nCode) << c.item;
    EXPECT_TRUE(g_CurrentError.IsEmpty()) << c.item;
  }
}

// The capacity-calculation conditions are counted under the element table
// with the number of their bad fields as the row: their finding opens their
// dialog, not the element grid on that row.
TEST_F(ErrorList, TheCapacityConditionsFindingOpensTheirDialog) {
  FillFaultyModel();
  // code, table, row (two bad fields), column, value 1, value 2, level
  ShowFindings({{{1901, 2, 2, 0, 0, 0, 0}}});
  if (QWidget* elements = Frame().GetOpenFrame(2)) elements->close();
  Settle();
  ASSERT_EQ(Frame().GetOpenFrame(2), nullptr);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    shown = qobject_cast<CCapacityCheckDlg*>(dialog) != nullptr;
    if (dialog) WindowInput::Key(dialog, Qt::Key_Escape);
  });
  DoubleClick(0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(Frame().GetOpenFrame(2), nullptr);
  EXPECT_TRUE(g_CurrentError.IsEmpty());
}

TEST_F(ErrorList, TheRunAsksWhenTheCheckFoundAnythingAndGoesWhereTheUserChooses) {
  struct Seen {
    bool shown = false;
    std::string title, fatal, warnings;
  };
  // Answers the dialog when it shows: a button by its number, or Escape for 0.
  auto answer = [](int button, Seen& seen) {
    QTimer::singleShot(0, [button, &seen] {
      auto* dialog = qobject_cast<CErrCheckDlg*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen.shown = true;
      seen.title = dialog->windowTitle().toStdString();
      seen.fatal = static_cast<QLineEdit*>(dialog->Control(1301))->text().toStdString();
      seen.warnings = static_cast<QLineEdit*>(dialog->Control(1036))->text().toStdString();
      if (button == 0)
        WindowInput::Key(dialog, Qt::Key_Escape);
      else
        WindowInput::Click(dialog->Control(button));
    });
  };
  FillFaultyModel();
  const struct {
    int button;
    bool goesOn;
    bool listShown;
  } cases[] = {{1, false, true}, {2, false, false}, {0, false, false}, {3, true, false}};
  for (const auto& c : cases) {
    if (ErrFrame()) ErrFrame()->close();
    Settle();
    Seen seen;
    answer(c.button, seen);
    EXPECT_EQ(PassDataCheckForRun(Model(), 2, &Frame()), c.goesOn) << c.button;
    Settle();
    EXPECT_TRUE(seen.shown) << c.button;
    EXPECT_EQ(seen.title, "ｴﾗｰﾁｪｯｸ");
    EXPECT_EQ(seen.fatal, "8");
    EXPECT_EQ(seen.warnings, "1");
    ASSERT_EQ(ErrFrame() != nullptr, c.listShown) << c.button;
    if (c.listShown) {
      EXPECT_EQ(ErrFrame()->windowTitle().toStdString(), "動解析ﾃﾞｰﾀﾁｪｯｸ");
    }
  }
}

TEST_F(ErrorList, ARunOfASoundModelGoesOnWithoutAsking) {
  FillSoundModel();
  bool asked = false;
  QTimer::singleShot(0, [&asked] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      asked = true;
      dialog->close();
    }
  });
  EXPECT_TRUE(PassDataCheckForRun(Model(), 1, &Frame()));
  Settle();
  EXPECT_FALSE(asked);
  EXPECT_EQ(ErrFrame(), nullptr);
}

}  // namespace
