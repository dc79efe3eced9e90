/*
 * Starts the main window and drives it by command number, checking which child windows open, what
 * the menus, toolbar and shortcut keys hold, and where windows are placed. Each test calls Start
 * itself, runs commands through Frame(), and looks windows up by kind with GetOpenFrame. Start
 * leaves the node window, kind 1, open, and the window counts are reckoned from that. Where an
 * outcome may wait on pending events, a test calls Settle before looking. The helpers turn menus,
 * rectangles and key lists into strings, so a failed comparison prints readable text.
 */
#include <QAction>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <map>

#include "ShellTestSupport.h"
#include "app/ChildFrame.h"
#include "app/CommandTarget.h"
#include "app/EditMenuPopup.h"
#include "app/WindowKinds.h"
#include "support/WindowInput.h"

namespace {

// Ties a command to the window kind it opens and the title that window must bear. The title can
// differ from the menu text: 32790 is listed as 地震力 in the menu, but its window is titled 地盤加速度.
struct WindowCommand {
  int command;
  int kind;
  const char* title;
};

// Every window command whose window is a table grid.
const WindowCommand kGridCommands[] = {
    {32774, 1, "節点"},           {32775, 2, "要素"},           {32776, 3, "拘束条件"},
    {32782, 4, "節点荷重"},       {32783, 5, "強制変位"},       {32784, 6, "分布荷重"},
    {32786, 7, "質量"},           {32881, 11, "荷重ケース"},    {32790, 12, "地盤加速度"},
    {32823, 18, "有効破壊長領域"}, {32846, 20, "クリープ荷重"}, {32845, 21, "初期ひずみ"},
    {32907, 22, "節点等値"},      {32909, 23, "初期力"},        {32915, 24, "シェル断面"},
    {32916, 25, "シェル要素"},    {32917, 26, "ｼｪﾙ分布荷重"},   {32833, 2001, "路線名"},
    {32834, 2002, "高架橋名"},    {32835, 2003, "上部構造名"},  {32836, 2004, "脚名"},
    {32837, 2005, "基礎の評価"},  {32838, 2006, "落橋の評価"},  {32839, 2007, "連結板の評価"},
    {32840, 2008, "柱の評価"},    {32898, 2009, "ゴム支承の評価"}, {32848, 2010, "杭および基礎の評価"},
    {32897, 2011, "領域の定義"},  {32841, 2012, "サイドブロックの評価"},
};

// Every item of a menu bar as "menu/submenu/text=command", "menu/-" for a separator.
std::vector<std::string> Flatten(CMainFrame& frame, QMenu* menu, const std::string& path) {
  // The frame finds an action by number, but the listing needs the number of an action, so the map
  // is built the other way round by asking for each number in turn.
  std::map<QAction*, int> ids;
  // The range must stay above the highest command listed, 59393; an action numbered outside it
  // would come out as "=0".
  for (int id = 1; id < 70000; ++id)
    if (QAction* a = frame.Action(id)) ids[a] = id;
  std::vector<std::string> items;
  for (QAction* action : menu->actions()) {
    // Hidden items and separators are left out, so the lists compare what a user sees on opening
    // the menu.
    if (!action->isVisible()) continue;
    if (action->isSeparator()) {
      items.push_back(path + "/-");
    } else if (action->menu()) {
      // A submenu gets no entry of its own; its text joins the path of its items, as in
      // "構造図(&T)/座標軸/Ｘ軸を上下固定(&X)=32842". An empty submenu would therefore leave no trace.
      for (const std::string& item : Flatten(frame, action->menu(), path + "/" + action->text().toStdString()))
        items.push_back(item);
    } else {
      // An action missing from the map reads as 0 here, so an item without a command still appears
      // and fails the comparison. The text keeps its "&" and the tab before a key name, and the
      // expected lists must hold both.
      items.push_back(path + "/" + action->text().toStdString() + "=" + std::to_string(ids[action]));
    }
  }
  return items;
}

// Works from whichever menu bar is in place at the moment of the call, in display order. Each
// top-level entry must have a menu, since Flatten reads through the pointer unchecked.
std::vector<std::string> MenuItems(CMainFrame& frame) {
  std::vector<std::string> items;
  for (QAction* top : frame.menuBar()->actions())
    for (const std::string& item : Flatten(frame, top->menu(), top->text().toStdString())) items.push_back(item);
  return items;
}

// A pane that answers the copy command and counts the jumps it is given.
class CountingPane : public QLabel, public CCommandTarget, public CGotoErrorTarget {
 public:
  // A QLabel takes no focus by default; with this policy the pane can hold the focus as a real
  // view does.
  explicit CountingPane(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::StrongFocus); }
  // Returning false reports a command as not handled here, so copy is the only one this pane
  // claims, and its counter tells which pane received it.
  bool OnCommand(int id) override {
    if (id != 57634) return false;
    ++copies;
    return true;
  }
  // Answers for the same id as OnCommand, so the command's enabled state depends on this pane
  // being asked.
  bool OnUpdateCommand(CCmdUI& ui) override {
    if (ui.m_nID != 57634) return false;
    ui.Enable();
    return true;
  }
  void OnGotoError() override { ++jumps; }
  int copies = 0;
  int jumps = 0;
};

}  // namespace

// Runs every grid command twice: the first run must open the window, the second must find the same
// one again.
TEST_F(ShellTest, EachWindowCommandOpensItsKindOnceAndBringsItForward) {
  ASSERT_TRUE(Start());
  for (const WindowCommand& c : kGridCommands) {
    const int before = WindowCount();
    Frame().RunCommand(c.command);
    QMdiSubWindow* window = Frame().GetOpenFrame(c.kind);
    ASSERT_NE(window, nullptr) << c.command;
    EXPECT_EQ(window->windowTitle().toStdString(), c.title) << c.command;
    // The node window is open from the start, so its command adds none; each other kind adds
    // exactly one.
    EXPECT_EQ(WindowCount(), before + (c.kind == 1 ? 0 : 1)) << c.command;

    // Another window is made active first, otherwise the second run could leave the window where
    // it was and still pass. For kind 1 this changes nothing, as it is the window being tested.
    Frame().MdiArea()->setActiveSubWindow(Frame().GetOpenFrame(1));
    Frame().RunCommand(c.command);
    EXPECT_EQ(Frame().GetOpenFrame(c.kind), window) << c.command;
    EXPECT_EQ(Frame().MdiArea()->currentSubWindow(), window) << c.command << " is brought forward";
    EXPECT_EQ(WindowCount(), before + (c.kind == 1 ? 0 : 1)) << c.command;
  }
  // Closing a window clears its registry place; the command opens a fresh one.
  QPointer<QMdiSubWindow> elements = Frame().GetOpenFrame(2);
  // The QPointer turns null only when the window object is really destroyed, so the checks after
  // Settle tell a deleted window from one that is merely hidden.
  elements->close();
  Settle();
  EXPECT_TRUE(elements.isNull());
  EXPECT_EQ(Frame().GetOpenFrame(2), nullptr);
  Frame().RunCommand(32775);
  EXPECT_NE(Frame().GetOpenFrame(2), nullptr);
  EXPECT_EQ(Frame().GetOpenFrame(9), nullptr) << "no window kind 9";
}

TEST_F(ShellTest, AMinimisedWindowIsRestoredInsteadOfOpenedAgain) {
  ASSERT_TRUE(Start());
  QMdiSubWindow* nodes = Frame().GetOpenFrame(1);
  Frame().RunCommand(32775);
  // Minimised while the element window is also open, so the node command has to both restore the
  // window and make it current.
  nodes->showMinimized();
  Settle();
  Frame().RunCommand(32774);
  EXPECT_FALSE(nodes->isMinimized());
  EXPECT_EQ(Frame().MdiArea()->currentSubWindow(), nodes);
  // The node and element windows; a third would mean the command opened a second node grid.
  EXPECT_EQ(WindowCount(), 2);
}

TEST_F(ShellTest, WindowCommandsAreCheckedWhileTheirTableHoldsRows) {
  WriteBytes(folder_.File("m.fem"), ModelFileBytes(2));
  ASSERT_TRUE(Start(folder_.File("m.fem")));
  CMxDataMng& dm = Doc()->DataMng();
  dm.m_title.m_strTitle = "橋";
  dm.m_setspc.m_nRestraint = 101010;
  // Gives the route table a single row with no record in it. The check mark goes by the row count,
  // not by what the row holds, so 32833 is expected to be checked.
  dm.m_dkt.SetRow(0, nullptr);
  ASSERT_EQ(dm.m_dkt.GetRowCount(), 1);
  // The check marks and enabled states are read from the actions, so they have to be refreshed
  // after the data was changed directly.
  Frame().UpdateCommandUI();
  const struct {
    int command;
    bool checked;
    bool enabled;
  } cases[] = {
      {32774, true, true},    // nodes
      {32775, false, true},   // elements
      {32833, true, true},    // routes: one empty row still counts
      {32773, true, true},    // title
      {32886, true, true},    // global restraint
      {32822, false, true},   // bearing-capacity conditions
      {32778, false, true},   // section editor
      {32813, false, true},   // material editor
      {32805, false, true},   // structure drawing
      {32814, false, true},   // static data check
      {32817, true, true},    // data check before an analysis
      {57634, false, true},   // copy: handled by the grid window
      {57603, false, true},   // save
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Frame().Action(c.command)->isChecked(), c.checked) << c.command;
    EXPECT_EQ(Frame().Action(c.command)->isEnabled(), c.enabled) << c.command;
  }
  // The command toggles the global flag, which the table above expects to be on. The action is
  // refreshed again before its mark is read.
  Frame().RunCommand(32817);
  EXPECT_EQ(g_bCheckBeforeAnalysis, 0);
  Frame().UpdateCommandUI();
  EXPECT_FALSE(Frame().Action(32817)->isChecked());
}

TEST_F(ShellTest, SplitPanesRouteCommandsAndTheJumpToTheActivePaneOnly) {
  // Collects the panes in the order they are made. The factory below holds this vector by
  // reference and runs again when the frame splits, so the vector must outlive the split.
  ASSERT_TRUE(Start());
  std::vector<CountingPane*> panes;
  auto* frame = new CChildFrame(*Doc(), [&panes](CZVornDoc&, QWidget* parent) {
    panes.push_back(new CountingPane(parent));
    return panes.back();
  });
  Frame().MdiArea()->addSubWindow(frame);
  frame->resize(400, 300);
  frame->show();
  Frame().MdiArea()->setActiveSubWindow(frame);
  Frame().UpdateCommandUI();
  EXPECT_TRUE(Frame().Action(57634)->isEnabled()) << "the pane enables copy";

  // Splits the frame into four: the pane it had stays as panes[0] and the factory makes three
  // more.
  Frame().RunCommand(57653);
  ASSERT_EQ(panes.size(), 4u);
  EXPECT_TRUE(frame->IsSplit());
  Settle();
  Frame().RunCommand(57680);  // F6: the next pane
  EXPECT_EQ(frame->ActivePane(), panes[1]);
  Frame().RunCommand(57681);
  // From panes[1] the first step back reaches panes[0], and the second wraps round to panes[3].
  Frame().RunCommand(57681);  // Shift+F6 twice: back past the first to the last
  EXPECT_EQ(frame->ActivePane(), panes[3]);

  // One copy command and one jump are sent while panes[3] is active; the loop then expects a count
  // of 1 there and 0 in the other three, so a broadcast to every pane would fail.
  Frame().RunCommand(57634);
  frame->OnGotoError();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(panes[i]->copies, i == 3 ? 1 : 0) << i;
    EXPECT_EQ(panes[i]->jumps, i == 3 ? 1 : 0) << i;
  }
  // The same command takes the split away. The first pane is the one that remains and becomes
  // active, although panes[3] was active before.
  Frame().RunCommand(57653);
  EXPECT_FALSE(frame->IsSplit());
  EXPECT_EQ(frame->Panes().size(), 1u);
  EXPECT_EQ(frame->ActivePane(), panes[0]);
}

TEST_F(ShellTest, ClosingTheLastWindowShowsTheFrameMenu) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(Frame().ShowsDocumentMenu());
  Frame().GetOpenFrame(1)->close();
  Settle();
  // The document goes with its last window, and the menu bar changes to the short list that needs
  // no document.
  EXPECT_EQ(Doc(), nullptr);
  EXPECT_EQ(MenuItems(Frame()), (std::vector<std::string>{
                                    "ﾌｧｲﾙ(&F)/新規作成(&N)\tCtrl+N=57600",
                                    "ﾌｧｲﾙ(&F)/開く(&O)...\tCtrl+O=57601",
                                    "ﾌｧｲﾙ(&F)/-",
                                    "ﾌｧｲﾙ(&F)/ﾌﾟﾘﾝﾀの設定(&R)...=57606",
                                    "ﾌｧｲﾙ(&F)/-",
                                    "ﾌｧｲﾙ(&F)/最新のﾌｧｲﾙ=57616",
                                    "ﾌｧｲﾙ(&F)/-",
                                    "ﾌｧｲﾙ(&F)/ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)=57665",
                                    "表示(&V)/ﾂｰﾙ ﾊﾞｰ(&T)=59392",
                                    "表示(&V)/ｽﾃｰﾀｽ ﾊﾞｰ(&S)=59393",
                                    "ﾍﾙﾌﾟ(&H)/ﾊﾞｰｼﾞｮﾝ情報(&A)...=57664",
                                }));
  Frame().UpdateCommandUI();
  EXPECT_TRUE(Frame().Action(59392)->isChecked()) << "the toolbar is shown";
  // Run twice, the command hides the status bar and shows it again, leaving it as it was found.
  Frame().RunCommand(59393);
  EXPECT_TRUE(Frame().statusBar()->isHidden());
  Frame().RunCommand(59393);
  EXPECT_FALSE(Frame().statusBar()->isHidden());
}

TEST_F(ShellTest, TheDocumentMenuAsListed) {
  ASSERT_TRUE(Start());
  // Order, separators, access keys and command numbers all count, since the two vectors are
  // compared item by item. A changed menu text has to be changed here too.
  const std::vector<std::string> expected = {
      "ﾌｧｲﾙ(&F)/新規作成(&N)\tCtrl+N=57600",
      "ﾌｧｲﾙ(&F)/開く(&O)...\tCtrl+O=57601",
      "ﾌｧｲﾙ(&F)/閉じる(&C)=57602",
      "ﾌｧｲﾙ(&F)/上書き保存(&S)\tCtrl+S=57603",
      "ﾌｧｲﾙ(&F)/名前を付けて保存(&A)...=57604",
      "ﾌｧｲﾙ(&F)/-",
      "ﾌｧｲﾙ(&F)/ｲﾝﾎﾟｰﾄ(&I)/Z-TARVIK/NL(&D)...=32797",
      "ﾌｧｲﾙ(&F)/ｲﾝﾎﾟｰﾄ(&I)/Z-OSKEL3D(&F)...=32798",
      "ﾌｧｲﾙ(&F)/ｲﾝﾎﾟｰﾄ(&I)/MIRVU-FEM(&B)...=32799",
      "ﾌｧｲﾙ(&F)/ｴｸｽﾎﾟｰﾄ(&E)/Z-TARVIK/NL(&D)...=32794",
      "ﾌｧｲﾙ(&F)/ｴｸｽﾎﾟｰﾄ(&E)/MirvuFem(&F)...=32795",
      "ﾌｧｲﾙ(&F)/ｴｸｽﾎﾟｰﾄ(&E)/MIRVU-FEM(&B)...=32806",
      "ﾌｧｲﾙ(&F)/ｴｸｽﾎﾟｰﾄ(&E)/点検箇所定義データ=32904",
      "ﾌｧｲﾙ(&F)/-",
      "ﾌｧｲﾙ(&F)/印刷(&P)...\tCtrl+P=57607",
      "ﾌｧｲﾙ(&F)/印刷ﾌﾟﾚﾋﾞｭｰ(&V)=57609",
      "ﾌｧｲﾙ(&F)/ﾌﾟﾘﾝﾀの設定(&R)...=57606",
      "ﾌｧｲﾙ(&F)/-",
      "ﾌｧｲﾙ(&F)/最新のﾌｧｲﾙ=57616",
      "ﾌｧｲﾙ(&F)/-",
      "ﾌｧｲﾙ(&F)/ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)=57665",
      "編集(&E)/元に戻す\tCtrl+Z=57643",
      "編集(&E)/やり直し\tCtrl+Y=57644",
      "編集(&E)/-",
      "編集(&E)/切り取り(&T)\tCtrl+X=57635",
      "編集(&E)/ｺﾋﾟｰ(&C)\tCtrl+C=57634",
      "編集(&E)/貼り付け(&P)\tCtrl+V=57637",
      "編集(&E)/-",
      "編集(&E)/行挿入(&R)=32771",
      "編集(&E)/行削除(&D)=32772",
      "編集(&E)/検索...\tCtrl+F=57636",
      "編集(&E)/次を検索\tF3=32830",
      "入力データ(&I)/節点(&N)=32774",
      "入力データ(&I)/要素(&E)=32775",
      "入力データ(&I)/特性(&S)=32778",
      "入力データ(&I)/シェル要素(&S)=32916",
      "入力データ(&I)/シェル断面(&P)=32915",
      "入力データ(&I)/材料(&M)=32813",
      "入力データ(&I)/-",
      "入力データ(&I)/拘束条件(&X)=32776",
      "入力データ(&I)/節点等値=32907",
      "入力データ(&I)/節点荷重(&F)=32782",
      "入力データ(&I)/強制変位(&D)=32783",
      "入力データ(&I)/分布荷重(&P)=32784",
      "入力データ(&I)/ｼｪﾙ分布荷重=32917",
      "入力データ(&I)/初期応力(&T)=32804",
      "入力データ(&I)/初期力(&T)=32909",
      "入力データ(&I)/クリープ荷重(&C)=32846",
      "入力データ(&I)/初期ひずみ(&R)=32845",
      "入力データ(&I)/-",
      "入力データ(&I)/質量(&M)=32786",
      "入力データ(&I)/減衰(&A)...=32787",
      "入力データ(&I)/重力加速度(&G)...=32785",
      "入力データ(&I)/地震波伝播速度(&B)...=32791",
      "入力データ(&I)/地震力(&Q)=32790",
      "入力データ(&I)/波形読込み(&W)=32788",
      "入力データ(&I)/-",
      "入力データ(&I)/初期状態読込み(&I)...=32800",
      "入力データ(&I)/-",
      "入力データ(&I)/保耐計算の条件...=32822",
      "入力データ(&I)/有効破壊長領域=32823",
      "入力データ(&I)/タイトル...=32773",
      "入力データ(&I)/全体拘束...=32886",
      "解析条件(&A)/静的解析/コントロール(&S)...=32802",
      "解析条件(&A)/静的解析/荷重ケース(&L)=32881",
      "解析条件(&A)/ﾌﾟｯｼｭｵｰﾊﾞｰ解析(H)...=32824",
      "解析条件(&A)/固有値解析(&M)...=32812",
      "解析条件(&A)/動的解析(&D)...=32803",
      "解析条件(&A)/-",
      "解析条件(&A)/ﾌﾟｯｼｭｵｰﾊﾞｰ解析ﾃﾞｰﾀﾁｪｯｸ(&I)=32827",
      "解析条件(&A)/静解析ﾃﾞｰﾀﾁｪｯｸ(&T)=32814",
      "解析条件(&A)/動解析ﾃﾞｰﾀﾁｪｯｸ(&E)=32815",
      "解析条件(&A)/固有値解析解析ﾃﾞｰﾀﾁｪｯｸ(&N)=32816",
      "解析条件(&A)/-",
      "解析条件(&A)/解析前にﾃﾞｰﾀﾁｪｯｸする(&C)=32817",
      "構造図(&T)/構造図(&I)=32805",
      "構造図(&T)/座標軸/Ｘ軸を上下固定(&X)=32842",
      "構造図(&T)/座標軸/Ｙ軸を上下固定(&Y)=32843",
      "構造図(&T)/座標軸/Ｚ軸を上下固定(&Z)=32844",
      "構造図(&T)/-",
      "構造図(&T)/下へカーソル移動(&D)=32831",
      "構造図(&T)/右へカーソル移動(&R)=32832",
      "構造図(&T)/-",
      "構造図(&T)/ホイール速度　１倍=32899",
      "構造図(&T)/ホイール速度　２倍=32900",
      "構造図(&T)/ホイール速度　４倍=32901",
      "構造図(&T)/-",
      "構造図(&T)/外枠のみ描画=32847",
      "構造図(&T)/-",
      "構造図(&T)/分布荷重⇒節点質量=32890",
      "構造図(&T)/節点荷重⇒節点質量=32891",
      "構造図(&T)/-",
      "構造図(&T)/解析結果(&O)=32811",
      "構造図(&T)/解析の優先度を下げる=32878",
      "構造図(&T)/解析の優先度を元に戻す=32879",
      "点検箇所(&C)/路線名=32833",
      "点検箇所(&C)/高架橋名=32834",
      "点検箇所(&C)/上部構造名=32835",
      "点検箇所(&C)/脚名=32836",
      "点検箇所(&C)/-",
      "点検箇所(&C)/ｱﾝｶｰおよび基礎の評価=32837",
      "点検箇所(&C)/落橋の評価=32838",
      "点検箇所(&C)/連結版の評価=32839",
      "点検箇所(&C)/柱・梁の評価=32840",
      "点検箇所(&C)/サイドブロックの評価=32841",
      "点検箇所(&C)/杭、基礎の評価=32848",
      "点検箇所(&C)/領域の定義=32897",
      "点検箇所(&C)/ゴム支承の評価=32898",
      "ｳｨﾝﾄﾞｳ(&W)/重ねて表示(&C)=57650",
      "ｳｨﾝﾄﾞｳ(&W)/並べて表示(&T)=57651",
      "ｳｨﾝﾄﾞｳ(&W)/ｱｲｺﾝの整列(&A)=57649",
      "ｳｨﾝﾄﾞｳ(&W)/分割(&P)=57653",
      "ﾍﾙﾌﾟ(&H)/ﾊﾞｰｼﾞｮﾝ情報 (&A)...=57664",
  };
  EXPECT_EQ(MenuItems(Frame()), expected);
}

TEST_F(ShellTest, ShortcutKeysToolbarAndStatusBar) {
  ASSERT_TRUE(Start());
  const struct {
    const char* key;
    int command;
  } keys[] = {
      {"Ctrl+C", 57634}, {"Ctrl+F", 57636},     {"Ctrl+N", 57600},       {"Ctrl+O", 57601},
      {"Ctrl+P", 57607}, {"Ctrl+S", 57603},     {"Ctrl+V", 57637},       {"Ctrl+X", 57635},
      {"Ctrl+Y", 57644}, {"Ctrl+Z", 57643},     {"Alt+Backspace", 57643}, {"Shift+Del", 32772},
      {"Shift+Ins", 32771}, {"F6", 57680},      {"Shift+F6", 57681},
  };
  // Counts the shortcuts over every action, so a key added anywhere without a row in the table
  // fails. 57643 has two, Ctrl+Z and Alt+Backspace, and fills two of the 15 rows. F3 stands in the
  // menu text of 32830 but has no row, so it must not be registered as an action's shortcut
  // either.
  int shortcuts = 0;
  for (int id = 1; id < 70000; ++id)
    if (QAction* action = Frame().Action(id)) shortcuts += static_cast<int>(action->shortcuts().size());
  EXPECT_EQ(shortcuts, static_cast<int>(std::size(keys))) << "no key beyond the table";
  for (const auto& k : keys) {
    EXPECT_TRUE(Frame().Action(k.command)->shortcuts().contains(QKeySequence(QString::fromLatin1(k.key))))
        << k.key;
  }

  // Ctrl+N typed into the node grid empties the document in place.
  WriteBytes(folder_.File("m.fem"), ModelFileBytes(2));
  ASSERT_NE(App().OpenDocumentFile(folder_.File("m.fem")), nullptr);
  // The key is sent as a person would press it, so the main window has to be active before Ctrl+N
  // can reach its shortcut.
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  WindowInput::Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Doc()->GetTitle(), "新規");
  // The model just opened had two nodes, so zero rows shows that the data was cleared and not only
  // the title.
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 0);

  std::vector<std::pair<int, std::string>> buttons;
  for (QAction* action : Frame().ToolBar()->actions()) {
    // Stays 0 for a separator, and also for a button outside the candidate list. The expected list
    // has 0 only with an empty text, so an unknown button with a tooltip does not pass as a
    // separator.
    int id = 0;
    for (int candidate : {57600, 57601, 57603, 57635, 57634, 57637, 57664})
      if (Frame().Action(candidate) == action) id = candidate;
    buttons.emplace_back(id, action->isSeparator() ? "" : action->toolTip().toStdString());
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->icon().isNull()) << id;
    }
  }
  EXPECT_EQ(buttons, (std::vector<std::pair<int, std::string>>{{57600, "新規ﾌｧｲﾙ"},
                                                               {57601, "開く"},
                                                               {57603, "保存"},
                                                               {0, ""},
                                                               {57635, "切り取り"},
                                                               {57634, "ｺﾋﾟ-"},
                                                               {57637, "貼り付け"},
                                                               {0, ""},
                                                               {57664, "ﾊﾞｰｼﾞｮﾝ情報"}}));
  EXPECT_EQ(Frame().Action(32774)->statusTip(), QStringLiteral("節点を挿入する"));
  EXPECT_EQ(Frame().StatePane()->width(), 420);
  EXPECT_TRUE(Frame().StatePane()->text().isEmpty());
}

namespace {

// Where each child window of the main window was when it first showed.
class FirstShowWatch : public QObject {
 public:
  // A filter on the application object sees events before the widgets they are meant for, so
  // windows that do not exist yet can be watched as well.
  FirstShowWatch() { qApp->installEventFilter(this); }
  ~FirstShowWatch() override { qApp->removeEventFilter(this); }
  // Keeps the geometry of the first Show only; a later move or second Show does not overwrite it.
  // Returning false lets the event go on to the window.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* window = qobject_cast<QMdiSubWindow*>(watched); window && !shown.contains(window))
        shown[window] = window->geometry();
    return false;
  }
  std::map<QObject*, QRect> shown;
};

// Writes a rectangle as position and size: QRect(10, 20, 300, 200) becomes "10,20 300x200".
std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The keys a menu item shows: those named in its text, else its shortcut's.
std::string ShownKeys(const QAction* action) {
  // For "元に戻す\tCtrl+Z" the part after the tab is taken, "Ctrl+Z". "行挿入(&R)" has no tab, so its
  // keys come from the action's first shortcut, Shift+Ins; with no shortcut the result is empty.
  const QString text = action->text();
  if (text.contains(QLatin1Char('\t'))) return text.section(QLatin1Char('\t'), 1).toStdString();
  return action->shortcut().toString(QKeySequence::NativeText).toStdString();
}

// An item without keys keeps its place as an empty string, so two menus compare equal only if
// their items line up one to one.
std::vector<std::string> ShownKeys(const QMenu& menu) {
  std::vector<std::string> keys;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) keys.push_back(ShownKeys(action));
  return keys;
}

}  // namespace

TEST_F(ShellTest, EveryWindowKindShowsWhollyInsideTheWindowArea) {
  // Set before Start so that the main window comes up unmaximised; the size check that follows
  // makes sure of the 1024 by 768 on which the placements depend.
  settings_.SetInt("Tool", "Maximize", 0);
  ASSERT_TRUE(Start());
  ASSERT_EQ(Frame().size(), QSize(1024, 768));
  // Made after Start, so the node window's first show is missed; that is why kind 1 is skipped in
  // the loop.
  FirstShowWatch watch;
  const QWidget* area = Frame().MdiArea()->viewport();
  for (const WindowKind& kind : WindowKinds()) {
    if (!kind.Available() || kind.kind == 1) continue;
    Frame().OpenWindow(kind.kind);
    QMdiSubWindow* window = Frame().GetOpenFrame(kind.kind);
    ASSERT_NE(window, nullptr) << kind.kind;
    // Read before Settle, so the window must already have been shown when OpenWindow returns. The
    // position is then checked twice: as first shown, and once pending events have run.
    ASSERT_TRUE(watch.shown.contains(window)) << kind.kind;
    EXPECT_TRUE(area->rect().contains(watch.shown[window]))
        << "kind " << kind.kind << " first shown at " << Text(watch.shown[window]) << " in " << Text(area->rect());
    Settle();
    EXPECT_TRUE(area->rect().contains(window->geometry()))
        << "kind " << kind.kind << " at " << Text(window->geometry()) << " in " << Text(area->rect());
    EXPECT_TRUE(
        Frame().grab().save(QString::fromStdString(GrabFile("window-kind-" + std::to_string(kind.kind) + ".png"))));
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(prompts_.shown.empty()) << prompts_.shown.front();
}

TEST_F(ShellTest, TheEditPopupShowsTheKeysOfTheMainEditMenu) {
  settings_.SetInt("Tool", "Maximize", 0);
  ASSERT_TRUE(Start());
  // The Edit menu is found by its place, second on the bar; the title check stops the test if the
  // order changes.
  const QMenu* edit = Frame().menuBar()->actions().at(1)->menu();
  ASSERT_EQ(edit->title(), QStringLiteral("編集(&E)"));
  const std::vector<std::string> mainKeys = ShownKeys(*edit);
  // Neither key is named in the text of a menu item, so finding each once shows that the list also
  // picks up keys held only as shortcuts.
  EXPECT_EQ(std::count(mainKeys.begin(), mainKeys.end(), "Shift+Ins"), 1);
  EXPECT_EQ(std::count(mainKeys.begin(), mainKeys.end(), "Shift+Del"), 1);

  // The popup every view opens on a right click.
  QWidget* grid = static_cast<CChildFrame*>(Frame().GetOpenFrame(1))->ActivePane();
  std::vector<std::string> popupKeys;
  // The popup call below does not return until the menu closes, so the timer is set first and
  // fires inside the popup's own event loop. It reads the keys, saves a picture and closes the
  // menu, which lets the call return 0, nothing chosen.
  QTimer::singleShot(0, [&popupKeys] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup) return;
    popupKeys = ShownKeys(*popup);
    popup->grab().save(QString::fromStdString(GrabFile("edit-popup.png")));
    popup->close();
  });
  EXPECT_EQ(ExecEditMenuPopup(grid, grid->mapToGlobal(QPoint(20, 20)), [](int) { return true; }), 0);
  EXPECT_EQ(popupKeys, mainKeys);
}

TEST_F(ShellTest, AGridWindowThatIsGoingHearsNoMoreFocusChanges) {
  ASSERT_TRUE(Start());
  Frame().RunCommand(32775);
  auto* elements = static_cast<CChildFrame*>(Frame().GetOpenFrame(2));
  // The pane must hold the focus when it is destroyed, or no focus change would occur while the
  // window goes.
  elements->ActivePane()->setFocus();
  // The panes go while the window is destroyed, after its own part has gone;
  // the focus they held leaves them then. The area window's own watch, which
  // lives to the end, is taken off first so that only the grid's is looked for.
  QObject* window = elements;
  // Names Qt's private slot by string, and the assertion requires that such a connection was there
  // to remove. Left in place, it would be found by the disconnect below and reported as the
  // grid's.
  ASSERT_TRUE(QObject::disconnect(qApp, SIGNAL(focusChanged(QWidget*,QWidget*)), elements,
                                  SLOT(_q_processFocusChanged(QWidget*,QWidget*))));
  bool stillHeard = false;
  // disconnect returns true only if something was still connected, so it serves as a probe at the
  // moment the pane goes. It uses the QObject pointer taken earlier, because the derived parts of
  // the window have been destroyed by then.
  QObject::connect(elements->ActivePane(), &QObject::destroyed, [window, &stillHeard] {
    stillHeard = QObject::disconnect(qApp, &QApplication::focusChanged, window, nullptr);
  });
  delete elements;
  EXPECT_FALSE(stillHeard);
  Settle();
  EXPECT_EQ(WindowCount(), 1);
}

// The window's own part leaves the active state as it goes, after the
// grid's part has gone: the grid's handler of that change must be off by then.
TEST_F(ShellTest, AGridWindowThatIsGoingHearsNoMoreStateChanges) {
  ASSERT_TRUE(Start());
  Frame().RunCommand(32775);
  QMdiSubWindow* elements = Frame().GetOpenFrame(2);
  // Only an active window has an active state to leave, so without this the deletion might send no
  // state change at all.
  ASSERT_EQ(Frame().MdiArea()->activeSubWindow(), elements);
  bool heardGoing = false, stillHeard = false;
  QObject listener;
  // While the CChildFrame part exists the cast succeeds and the change is ignored; once its
  // destructor has run, the object is only a QMdiSubWindow and the cast gives null. The probe is
  // connected to a separate listener, so disconnecting the window as receiver does not count the
  // probe itself.
  QObject::connect(elements, &QMdiSubWindow::windowStateChanged, &listener, [elements, &heardGoing, &stillHeard] {
    if (dynamic_cast<CChildFrame*>(elements)) return;
    heardGoing = true;
    stillHeard = stillHeard || QObject::disconnect(elements, &QMdiSubWindow::windowStateChanged, elements, nullptr);
  });
  delete elements;
  // Shows that the probe ran during destruction; without it a false stillHeard would prove
  // nothing.
  EXPECT_TRUE(heardGoing);
  EXPECT_FALSE(stillHeard);
  Settle();
}

// Six windows tiled in a main window as large as the screen: they share the
// area as it is, each whole inside it, and the main window stays as it was.
TEST_F(ShellTest, TilingSixWindowsKeepsTheMainWindowOnTheScreen) {
  WriteBytes(folder_.File("m.fem"), ModelFileBytes(2));
  settings_.SetInt("Tool", "Maximize", 0);
  ASSERT_TRUE(Start(folder_.File("m.fem")));
  const QRect screen = Frame().screen()->availableGeometry();
  const QRect outer = Frame().frameGeometry(), inner = Frame().geometry();
  // setGeometry places the area inside the window frame, so the frame's thickness is taken off
  // each side. With borders of 8 and a title bar of 30, a screen area of 1920x1040 gives an inner
  // size of 1904x1002 at 8,30.
  Frame().setGeometry(screen.marginsRemoved(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                                     outer.right() - inner.right(), outer.bottom() - inner.bottom())));
  Settle();
  ASSERT_TRUE(screen.contains(Frame().frameGeometry())) << Text(Frame().frameGeometry()) << " on " << Text(screen);
  // Kind 1 is already open and is only brought forward, so the other five make six.
  for (const int kind : {1, 10, 13, 14, 15, 16}) Frame().OpenWindow(kind);
  ASSERT_EQ(WindowCount(), 6);
  const QRect before = Frame().frameGeometry();

  Frame().RunCommand(57651);
  Settle();
  // Compared after Settle, so a main window that grew to fit its tiled children would be caught
  // here.
  EXPECT_EQ(Text(Frame().frameGeometry()), Text(before)) << "on " << Text(screen);
  const QRect area = Frame().MdiArea()->viewport()->rect();
  // Child window geometry is measured in the viewport's coordinates, so it can be held against the
  // viewport's own rectangle directly.
  for (QMdiSubWindow* window : Frame().MdiArea()->subWindowList())
    EXPECT_TRUE(area.contains(window->geometry()))
        << window->windowTitle().toStdString() << " at " << Text(window->geometry()) << " in " << Text(area);
}
