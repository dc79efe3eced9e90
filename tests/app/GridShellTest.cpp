// The grid windows inside the program: opened by the window registry, edited
// with keys, marking the model modified, and reached by the Edit menu.
#include <QClipboard>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QScrollBar>
#include <QTest>
#include <deque>
#include <functional>
#include <optional>

#include "TypingTestSupport.h"
#include "support/MenuInput.h"
#include "app/ChildFrame.h"
#include "app/FlexView.h"
#include "app/MainFrame.h"
#include "model/Document.h"
#include "platform/FileRead.h"
#include "platform/qt/QtPrompts.h"
#include "records/MxNode.h"

namespace {

class GridShellTest : public TypingShellTest {
 protected:
  // Starts the program on a model of two nodes; the node grid that opens first, or null.
  CFlexView* StartOnTwoNodes() {
    WriteBytes(folder_.File("m.fem"), ModelFileBytes(2));
    if (!Start(folder_.File("m.fem"))) return nullptr;
    return NodeFrame() ? qobject_cast<CFlexView*>(NodeFrame()->ActivePane()) : nullptr;
  }
  double SavedX(int row) {
    std::unique_ptr<CMxDataMng> saved = LoadDocument(folder_.File("m.fem"));
    CMxNode* node = saved ? saved->m_nodes.At(row - 1) : nullptr;
    return node ? node->m_dX : -1.0;
  }
};

TEST_F(GridShellTest, TheNodeWindowIsAGridThatMarksTheModelModifiedAndTakesTheEditMenu) {
  CFlexView* grid = StartActive(2);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->objectName(), QStringLiteral("CZNodeView"));
  CMxDataMng& dm = Doc()->DataMng();
  EXPECT_EQ(grid->Table(), &dm.m_nodes);

  EnterInto(*grid, 3, 1, QStringLiteral("9"));
  ASSERT_NE(dm.m_nodes.At(2), nullptr);
  EXPECT_EQ(dm.m_nodes.At(2)->m_nNo, 9);
  EXPECT_EQ(g_bModified, 1);

  Frame().UpdateCommandUI();
  EXPECT_TRUE(Frame().Action(57643)->isEnabled());
  EXPECT_FALSE(Frame().Action(57644)->isEnabled());
  Frame().RunCommand(57643);
  EXPECT_EQ(dm.m_nodes.At(2), nullptr);
  Frame().UpdateCommandUI();
  EXPECT_TRUE(Frame().Action(57644)->isEnabled());

  // The direction after Enter is checked in the drawing menu and toggles there.
  EXPECT_TRUE(Frame().Action(32831)->isChecked());
  Frame().RunCommand(32832);
  EXPECT_EQ(g_nEnterMove, 1);

  // A model changed behind the grid's back shows afresh.
  auto* node = new CMxNode();
  node->m_nNo = 40;
  dm.m_nodes.SetRow(39, node);
  Doc()->UpdateAllViews();
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), 40);
}

// Save, close and exit see the value in the cell being typed: each commits
// it first as Enter would, and stops where Enter would refuse it.
TEST_F(GridShellTest, CtrlSSavesTheValueInTheCellBeingTyped) {
  CFlexView* grid = StartActive(2);
  ASSERT_NE(grid, nullptr);
  CMxDataMng& dm = Doc()->DataMng();

  // Ctrl+S while 95 is being typed into node 1's X.
  ClickCell(*grid, 1, 2);
  Type(QStringLiteral("95"));
  ASSERT_EQ(QApplication::focusWidget(), &grid->CellEditor());
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dm.m_nodes.At(0)->m_dX, 95.0);
  EXPECT_EQ(SavedX(1), 95.0);
  EXPECT_TRUE(grid->CellEditor().isHidden());
  EXPECT_EQ(g_bModified, 0);
  EXPECT_EQ(grid->CursorRow(), 1) << "a command acts where the value was typed";

  // A text Enter would refuse stops the save: the file keeps 95, the text stays for correction.
  const std::string fileBefore = vorn::ReadWholeFile(folder_.File("m.fem"), 1 << 24);
  ClickCell(*grid, 2, 2);
  Type(QString::fromUtf8("7😀"));
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0], "シフトJISで表せない文字が含まれているため、入力できません。");
  EXPECT_EQ(vorn::ReadWholeFile(folder_.File("m.fem"), 1 << 24), fileBefore);
  EXPECT_FALSE(grid->CellEditor().isHidden());
}

TEST_F(GridShellTest, FileCloseAsksAboutACellBeingTyped) {
  CFlexView* grid = StartActive(2);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(g_bModified, 0);

  // File/Close with 96 being typed asks the save question; cancelled, the model keeps 96.
  ClickCell(*grid, 2, 2);
  Type(QStringLiteral("96"));
  prompts_.answers = {vorn::Answer::cancel};
  ASSERT_TRUE(MenuInput::Choose(Frame(), Frame().Action(command::kFileClose)));
  Settle();
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_NE(prompts_.shown[0].find("への変更を保存しますか?"), std::string::npos);
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->DataMng().m_nodes.At(1)->m_dX, 96.0);

}

// The data check, the structure drawing and an export see the value being typed.
TEST_F(GridShellTest, CommandsThatReadTheModelCommitTheCellBeingTypedFirst) {
  for (const int id : {32814, 32805, 32806}) {
    CFlexView* grid = StartActive(2);
    ASSERT_NE(grid, nullptr);
    ClickCell(*grid, 1, 2);
    Type(QStringLiteral("95"));
    ASSERT_TRUE(MenuInput::Choose(Frame(), Frame().Action(id))) << id;
    Settle();
    EXPECT_EQ(Doc()->DataMng().m_nodes.At(0)->m_dX, 95.0) << id;
    EXPECT_TRUE(grid->CellEditor().isHidden()) << id;
    app_.reset();
  }
}

// Nodes 1 to 4 stand at X 0, 1.5, 3 and 4.5, and 95 is typed into node 2's
// X without Enter when a command of the Edit menu comes, from the menu or from
// its keys. Each command first enters the value where it was typed and acts
// on that cell, or (undo, redo, cut, copy and paste, and their keys) acts on
// the text being typed; the value never reaches another row.
TEST_F(GridShellTest, EveryEditCommandLeavesATypedValueInItsOwnRow) {
  using Act = std::function<void(CMainFrame&)>;
  auto menu = [](int id) {
    return Act([id](CMainFrame& frame) { ASSERT_TRUE(MenuInput::Choose(frame, frame.Action(id))); });
  };
  auto keys = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return Act([key, modifiers](CMainFrame&) { Key(key, modifiers); });
  };
  struct Case {
    const char* name;
    Act command;
    QString editorAfter;            // the text being typed after the command; empty when it was entered
    std::optional<double> node2X;   // once Enter has followed; none when node 2 is gone
    int rows;
    bool cut = false;               // the selected digit goes to the clipboard
  };
  const Case cases[] = {
      {"元に戻す (the typing undone)", menu(57643), "9", 9, 4},
      {"やり直し (nothing to redo)", menu(57644), "95", 95, 4},
      {"切り取り", menu(57635), "9", 9, 4, true},
      {"ｺﾋﾟｰ", menu(57634), "95", 95, 4},
      {"貼り付け", menu(57637), "957", 957, 4},
      {"行挿入", menu(32771), "", 95, 5},
      {"行削除", menu(32772), "", std::nullopt, 3},
      {"検索", menu(57636), "", 95, 4},
      {"次を検索", menu(32830), "", 95, 4},
      {"Ctrl+X", keys(Qt::Key_X, Qt::ControlModifier), "9", 9, 4, true},
      {"Ctrl+V", keys(Qt::Key_V, Qt::ControlModifier), "957", 957, 4},
      {"Ctrl+F", keys(Qt::Key_F, Qt::ControlModifier), "", 95, 4},
      {"F3 (the grid's own key, kept by the editor)", keys(Qt::Key_F3, Qt::NoModifier), "95", 95, 4},
      {"Shift+Insert (行挿入)", keys(Qt::Key_Insert, Qt::ShiftModifier), "", 95, 5},
      {"Shift+Delete (行削除)", keys(Qt::Key_Delete, Qt::ShiftModifier), "", std::nullopt, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFlexView* grid = StartActive(4);
    ASSERT_NE(grid, nullptr);
    grid->findPrompt = [](CFindRequest&) { return false; };
    // One step to undo: node 4's Y set.
    ClickCell(*grid, 4, 3);
    Type(QStringLiteral("4.5"));
    Key(Qt::Key_Return);
    Settle();  // the Edit menu follows

    QApplication::clipboard()->setText(QStringLiteral("7"));
    ClickCell(*grid, 2, 2);
    Type(QStringLiteral("95"));
    ASSERT_EQ(QApplication::focusWidget(), &grid->CellEditor());
    // The last digit selected, for the cuts and copies.
    if (c.editorAfter != QStringLiteral("957")) Key(Qt::Key_Left, Qt::ShiftModifier);
    c.command(Frame());
    Settle();
    if (c.editorAfter.isEmpty()) {
      EXPECT_TRUE(grid->CellEditor().isHidden());
    } else {
      ASSERT_FALSE(grid->CellEditor().isHidden());
      EXPECT_EQ(grid->CellEditor().text(), c.editorAfter);
      if (c.cut) {
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5"));
      }
      Key(Qt::Key_Return);
    }

    CMxDataMng& dm = Doc()->DataMng();
    EXPECT_EQ(dm.m_nodes.GetRowCount(), c.rows);
    const double others[] = {0, 1.5, 3, 4.5};
    for (int number : {1, 3, 4}) {
      const CMxNode* node = NodeNumbered(number);
      ASSERT_NE(node, nullptr) << number;
      EXPECT_EQ(node->m_dX, others[number - 1]) << number;
    }
    const CMxNode* node2 = NodeNumbered(2);
    if (c.node2X) {
      ASSERT_NE(node2, nullptr);
      EXPECT_EQ(node2->m_dX, *c.node2X);
    } else {
      EXPECT_EQ(node2, nullptr);
      // Undone, node 2 comes back with the value typed into it.
      Frame().RunCommand(57643);
      ASSERT_NE(NodeNumbered(2), nullptr);
      EXPECT_EQ(NodeNumbered(2)->m_dX, 95.0);
    }
    app_.reset();
  }
}

// Rows inserted or removed under an edit (by another window) take the edit
// with their record; a row gone takes it nowhere, with a message.
TEST_F(GridShellTest, AnEditFollowsItsRowMovedUnderIt) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  CNodesTable& nodes = Doc()->DataMng().m_nodes;

  ClickCell(*grid, 3, 2);
  Type(QStringLiteral("95"));
  nodes.DeleteRows(0, 1, 1);  // node 1 goes: node 3 now stands in row 2
  Key(Qt::Key_Return);
  EXPECT_EQ(NodeNumbered(3)->m_dX, 95.0);
  EXPECT_EQ(NodeNumbered(2)->m_dX, 1.5);
  EXPECT_TRUE(prompts_.shown.empty());

  ClickCell(*grid, 1, 2);
  Type(QStringLiteral("96"));
  nodes.DeleteRows(0, 1, 1);  // node 2, being typed into, goes
  Key(Qt::Key_Return);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0], "入力中の行が削除されたため、入力した値は書き込まれませんでした。");
  EXPECT_TRUE(grid->CellEditor().isHidden());
  EXPECT_EQ(NodeNumbered(3)->m_dX, 95.0);
  EXPECT_EQ(NodeNumbered(4)->m_dX, 4.5);
}

// With the node window split, 95 is typed into node 2's X in the first pane
// while another pane deletes node 2 by its own hand. Edit/行削除 then drops
// the value with the message that says why, and stops: no other row goes.
TEST_F(GridShellTest, ACommandStopsWhenTheRowTypedIntoWasDeleted) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  auto* frame = dynamic_cast<CChildFrame*>(Frame().GetOpenFrame(1));
  ASSERT_NE(frame, nullptr);
  Frame().Action(57653)->trigger();
  Settle();
  ASSERT_TRUE(frame->IsSplit());
  auto* pane = qobject_cast<CFlexView*>(frame->Panes()[1]);
  ASSERT_NE(pane, nullptr);
  ASSERT_NE(pane, grid);
  CNodesTable& nodes = Doc()->DataMng().m_nodes;

  ClickCell(*grid, 2, 2);
  Type(QStringLiteral("95"));
  ASSERT_EQ(QApplication::focusWidget(), &grid->CellEditor());
  pane->MoveCursorTo(2, 1);
  pane->SetExtent(0, 0);
  pane->OnCommand(32772);
  ASSERT_EQ(NodeNumbered(2), nullptr);

  ASSERT_TRUE(MenuInput::Choose(Frame(), Frame().Action(32772)));
  Settle();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{"入力中の行が削除されたため、入力した値は書き込まれませんでした。"});
  EXPECT_TRUE(grid->CellEditor().isHidden());
  EXPECT_EQ(nodes.GetRowCount(), 3);
  for (const int number : {1, 3, 4}) {
    ASSERT_NE(NodeNumbered(number), nullptr) << number;
    EXPECT_EQ(NodeNumbered(number)->m_dX, 1.5 * (number - 1)) << number;
  }
}

// A series typed without Enter that is refused, or whose question is
// answered キャンセル, stays in its editor for correction, and the command
// that would have entered it does not run.
TEST_F(GridShellTest, ARefusedOrCancelledSeriesStopsTheCommand) {
  struct Case {
    const char* typed;
    std::deque<vorn::Answer> answers;
    std::function<void()> command;
    const char* message;
  } cases[] = {
      {"1,99999", {}, [&] { EXPECT_TRUE(MenuInput::Choose(Frame(), Frame().Action(32771))); },
       "連続入力の99999行は行数の上限(20000行)を超えるため、入力できません。"},
      {"1,30", {vorn::Answer::cancel}, [&] { EXPECT_TRUE(MenuInput::Choose(Frame(), Frame().Action(32772))); }, "30行が追加されます"},
      {"1,30000", {}, [] { Key(Qt::Key_S, Qt::ControlModifier); },
       "連続入力の30000行は行数の上限(20000行)を超えるため、入力できません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CFlexView* grid = StartActive(4);
    ASSERT_NE(grid, nullptr);
    const std::string fileBefore = vorn::ReadWholeFile(folder_.File("m.fem"), 1 << 24);
    prompts_.shown.clear();
    ClickCell(*grid, 2, 2);
    Type(QString::fromUtf8(c.typed));
    prompts_.answers = c.answers;
    c.command();
    Settle();
    EXPECT_EQ(prompts_.shown, std::vector<std::string>{c.message});
    ASSERT_FALSE(grid->CellEditor().isHidden());
    EXPECT_EQ(grid->CellEditor().text(), QString::fromUtf8(c.typed));
    const CNodesTable& nodes = Doc()->DataMng().m_nodes;
    ASSERT_EQ(nodes.GetRowCount(), 4);
    for (int row = 1; row <= 4; ++row) {
      EXPECT_EQ(nodes.At(row - 1)->m_nNo, row);
      EXPECT_EQ(nodes.At(row - 1)->m_dX, 1.5 * (row - 1));
    }
    EXPECT_EQ(g_bModified, 0);
    EXPECT_EQ(vorn::ReadWholeFile(folder_.File("m.fem"), 1 << 24), fileBefore);
    app_.reset();
  }
}

// Qt's own message boxes, answered as they show: each one's text is noted,
// then its OK clicked or Enter pressed, in the order given.
class BoxAnswers {
 public:
  explicit BoxAnswers(std::deque<bool> clickOk) : m_clickOk(std::move(clickOk)) {
    vorn::SetCurrentPrompts(&m_boxes);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { Answer(); });
    m_poll.start(10);
  }
  QStringList asked;

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    asked << box->text();
    const bool ok = !m_clickOk.empty() && m_clickOk.front();
    if (!m_clickOk.empty()) m_clickOk.pop_front();
    if (ok)
      WindowInput::Click(box->button(QMessageBox::Ok));
    else
      WindowInput::Key(box, Qt::Key_Return);
  }

  vorn::QtPrompts m_boxes;
  std::deque<bool> m_clickOk;
  QTimer m_poll;
};

// Enter at a question whose OK lets the edits go presses Cancel: the program
// stays open, on its model, with the value typed.
TEST_F(GridShellTest, EnterAtAQuestionThatWouldLoseTheEditsKeepsThem) {
  const QString leaving = QString::fromUtf8("編集中のﾌｧｲﾙは変更されています.\n保存せずに終了してもよろしいですか？");
  const QString analysis =
      QString::fromUtf8("解析データを保存せずに終了してもよろしいですか？\n解析データは<解析条件>ﾒﾆｭｰで保存できます。");
  const QString opening = QString::fromUtf8("編集中のﾌｧｲﾙは変更されています.\n破棄してもよろしいですか？");
  WriteBytes(folder_.File("other.fem"), ModelFileBytes(3));
  struct Case {
    const char* name;
    std::deque<bool> clickOk;
    QStringList asked;
    bool opening;
  };
  const Case cases[] = {
      {"the exit question", {}, {leaving}, false},
      {"the analysis data's exit question", {true}, {leaving, analysis}, false},
      {"opening another file", {}, {opening}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFlexView* grid = StartActive(2);
    ASSERT_NE(grid, nullptr);
    ClickCell(*grid, 1, 2);
    Type(QStringLiteral("95"));
    Key(Qt::Key_Return);
    {
      BoxAnswers boxes(c.clickOk);
      if (c.opening)
        EXPECT_EQ(App().OpenDocumentFile(folder_.File("other.fem")), nullptr);
      else
        EXPECT_FALSE(CloseMainWindow());
      EXPECT_EQ(boxes.asked, c.asked);
    }
    vorn::SetCurrentPrompts(&prompts_);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 2);
    EXPECT_EQ(Doc()->DataMng().m_nodes.At(0)->m_dX, 95.0);
    EXPECT_EQ(g_bModified, 1);
    app_.reset();
  }
}

// The main window's X asks too, and a refused text is asked about before it goes.
TEST_F(GridShellTest, TheMainWindowsCloseAsksAboutACellBeingTyped) {
  CFlexView* grid = StartActive(2);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(g_bModified, 0);
  ClickCell(*grid, 1, 2);
  Type(QStringLiteral("97"));
  prompts_.answers = {vorn::Answer::cancel};
  EXPECT_FALSE(CloseMainWindow());
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0], "編集中のﾌｧｲﾙは変更されています.\n保存せずに終了してもよろしいですか？");
  EXPECT_EQ(Doc()->DataMng().m_nodes.At(0)->m_dX, 97.0);
  prompts_ = {};
  ClickCell(*grid, 1, 2);
  Type(QString::fromUtf8("😀"));
  // A refused text is asked about: キャンセル keeps it and the program open...
  prompts_.answers = {vorn::Answer::ok, vorn::Answer::cancel};
  EXPECT_FALSE(CloseMainWindow());
  ASSERT_EQ(prompts_.shown.size(), 2u);
  EXPECT_EQ(prompts_.shown[0], "シフトJISで表せない文字が含まれているため、入力できません。");
  EXPECT_EQ(prompts_.shown[1], "入力中の値は入力できないため、破棄して閉じます。\nよろしいですか？");
  EXPECT_FALSE(grid->CellEditor().isHidden());
  // ...OK drops it, and closing goes on to the question on the edited model.
  prompts_ = {};
  prompts_.answers = {vorn::Answer::ok, vorn::Answer::ok, vorn::Answer::cancel};
  EXPECT_FALSE(CloseMainWindow());
  ASSERT_EQ(prompts_.shown.size(), 3u);
  EXPECT_EQ(prompts_.shown[2], "編集中のﾌｧｲﾙは変更されています.\n保存せずに終了してもよろしいですか？");
  EXPECT_TRUE(grid->CellEditor().isHidden());
  EXPECT_EQ(Doc()->DataMng().m_nodes.At(0)->m_dX, 97.0);
}

// The first window opens before the main window shows.
TEST_F(GridShellTest, TheFirstGridWindowOpensWideEnoughForAllItsColumns) {
  for (const int maximized : {0, 1}) {
    g_bMaximized = maximized;
    CFlexView* grid = StartOnTwoNodes();
    ASSERT_NE(grid, nullptr);
    QRect last;
    ASSERT_TRUE(grid->GetCellRect(0, grid->ColumnCount(), last));
    EXPECT_LE(last.right() + 1, grid->viewport()->width()) << maximized;
    // A grid wider than the area opens as wide as the area.
    Frame().OpenWindow(7);
    QMdiSubWindow* mass = Frame().GetOpenFrame(7);
    ASSERT_NE(mass, nullptr);
    EXPECT_GT(mass->sizeHint().width(), Frame().MdiArea()->width());
    EXPECT_EQ(mass->width(), Frame().MdiArea()->contentsRect().width());
    app_.reset();
  }
}

}  // namespace
