// An exception that leaves an event handler, a slot on a Qt signal or a job
// posted for later is reported, and the program goes on: the window that
// threw, and every other, keeps working.
#include <gtest/gtest-spi.h>

#include <QClipboard>
#include <QTest>
#include <QWidget>
#include <new>
#include <stdexcept>

#include "ShellTestSupport.h"
#include "TypingTestSupport.h"
#include "app/ChildFrame.h"
#include "app/CommandTable.h"
#include "app/FlexView.h"
#include "platform/Archive.h"
#include "platform/qt/Guarded.h"
#include "support/MenuInput.h"
#include "support/WindowInput.h"

namespace {

// Throws from its mouse handler what the test gives it, guarded as every
// class of the program that handles events is; counts the keys it gets.
class CThrowingWidget : public QWidget {
 public:
  std::function<void()> m_throw;
  int m_nKeys = 0;

 protected:
  bool event(QEvent* event) override {
    return vorn::GuardedEvent(event, [&] { return QWidget::event(event); });
  }
  void mousePressEvent(QMouseEvent*) override { m_throw(); }
  void keyPressEvent(QKeyEvent*) override { ++m_nKeys; }
};

}  // namespace

TEST_F(ShellTest, AnExceptionFromAnEventHandlerIsReportedAndTheProgramGoesOn) {
  ASSERT_NE(dynamic_cast<CVornApplication*>(QCoreApplication::instance()), nullptr);
  WriteBytes(folder_.File("m.fem"), ModelFileBytes(3));
  ASSERT_TRUE(Start(folder_.File("m.fem")));
  g_bModified = 1;

  CThrowingWidget widget;
  widget.resize(100, 100);
  widget.show();
  const struct {
    const char* what;
    std::function<void()> raise;
    std::string cause;
  } cases[] = {
      {"a lack of memory", [] { throw std::bad_alloc(); }, "ﾒﾓﾘ不足"},
      {"a standard exception", [] { throw std::length_error("vector too long"); }, "vector too long"},
      {"anything else", [] { throw 42; }, "不明なｴﾗｰ"},
  };
  for (const auto& c : cases) {
    prompts_.shown.clear();
    widget.m_throw = c.raise;
    WindowInput::Click(&widget);
    EXPECT_EQ(prompts_.shown,
              std::vector<std::string>{"処理中にｴﾗｰが発生したため操作を中止しました。\n編集中のﾓﾃﾞﾙはそのまま開いています。\n\n" +
                                       c.cause})
        << c.what;
  }
  // A posted event that throws reaches the same handler from the event loop.
  prompts_.shown.clear();
  QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  Settle();
  EXPECT_EQ(prompts_.shown.size(), 1u);

  WindowInput::Key(&widget, Qt::Key_A);
  EXPECT_EQ(widget.m_nKeys, 1) << "the window that threw still takes events";
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 3);
  EXPECT_EQ(g_bModified, 1) << "the model and its edits are kept";
}

namespace {

// Throws from its event handling with no guard of its own: the exception
// passes through Qt's event dispatch. (Sent an event of its own: a window
// system's event would leave what Qt's dispatch of it holds unfreed.)
class CUnguarded : public QObject {
 public:
  bool event(QEvent*) override { throw std::bad_alloc(); }
};

}  // namespace

// Past every guard, the application's dispatch still reports the exception,
// and the test whose input reached the unguarded entry point fails.
TEST_F(ShellTest, AnExceptionPastTheGuardIsReportedAndFailsTheTestThatSentTheInput) {
  CUnguarded unguarded;
  QEvent input(QEvent::User);
  EXPECT_NONFATAL_FAILURE(QCoreApplication::sendEvent(&unguarded, &input),
                          "passed through Qt's event dispatch (std::bad_alloc)");
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{vorn::FailureText("ﾒﾓﾘ不足")});
}

namespace {

// A node row whose cells a lack of memory stops it from taking.
class CNodeOutOfMemory : public CMxNode {
 public:
  int SetField(int, std::string) override { throw std::bad_alloc(); }
};

// Scripted answers, but the message box of the given text cannot be shown for want of memory.
class CPromptsOutOfMemory : public vorn::ScriptedPrompts {
 public:
  std::string failing;
  vorn::Answer Message(const std::string& text, vorn::Buttons buttons = vorn::Buttons::ok,
                       vorn::Icon icon = vorn::Icon::information,
                       std::optional<vorn::Answer> defaultButton = std::nullopt) override {
    if (text == failing) throw std::bad_alloc();
    return ScriptedPrompts::Message(text, buttons, icon, defaultButton);
  }
};

std::string TableBytes(CDataTable& table) {
  vorn::CArchive ar;
  table.Serialize(ar);
  return ar.Bytes();
}

}  // namespace

// A grid command that an exception stops leaves the rows, their history and
// the modified mark as they were, so that the message saying the operation
// was stopped is true: also when the rows were all written and only the
// message after them failed.
TEST_F(ShellTest, AGridCommandStoppedByAnExceptionLeavesTheModelAsItWas) {
  WriteBytes(folder_.File("m.fem"), ModelFileBytes(3));
  ASSERT_TRUE(Start(folder_.File("m.fem")));
  CDataTable& nodes = Doc()->DataMng().m_nodes;
  auto* grid = static_cast<CFlexView*>(static_cast<CChildFrame*>(Frame().GetOpenFrame(1))->ActivePane());
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  ASSERT_EQ(QApplication::focusWidget(), grid);
  CPromptsOutOfMemory prompts;
  prompts.failing = "行数の上限(20000行)を超えるため、1行は貼り付けられませんでした。";
  vorn::SetCurrentPrompts(&prompts);
  const struct {
    const char* what;
    const char* pasted;  // null: the block is cut
    int row, rowExtent;
  } cases[] = {
      {"a paste stopped in its second row", "7\t1.5\r\n8\t2.5\r\n", 1, 0},
      {"a paste stopped at its message after its rows", "7\r\n8\r\n9\r\n", 19999, 0},
      {"a cut stopped in its second row", nullptr, 1, 1},
  };
  for (const auto& c : cases) {
    auto* failing = new CNodeOutOfMemory();
    failing->Copy(*static_cast<CMxNode*>(nodes.GetRow(1)));
    delete nodes.GetRow(1);
    nodes.SetRow(1, failing);
    const std::string before = TableBytes(nodes);
    g_bModified = 0;
    prompts.shown.clear();
    if (c.pasted) QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    grid->MoveCursorTo(c.row, 1);
    grid->SetExtent(c.rowExtent, 1);
    WindowInput::Key(c.pasted ? Qt::Key_V : Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(TableBytes(nodes), before) << c.what;
    EXPECT_EQ(g_bModified, 0) << c.what;
    EXPECT_FALSE(grid->CanUndo()) << c.what;
    EXPECT_EQ(prompts.shown, std::vector<std::string>{vorn::FailureText("ﾒﾓﾘ不足")}) << c.what;
  }
}

// Closing the program that an exception stops leaves it open with its model.
TEST_F(ShellTest, AProgramCloseStoppedByAnExceptionKeepsTheProgramOpen) {
  WriteBytes(folder_.File("m.fem"), ModelFileBytes(3));
  ASSERT_TRUE(Start(folder_.File("m.fem")));
  g_bModified = 1;
  CPromptsOutOfMemory prompts;
  prompts.failing = "編集中のﾌｧｲﾙは変更されています.\n保存せずに終了してもよろしいですか？";
  vorn::SetCurrentPrompts(&prompts);
  EXPECT_FALSE(Frame().close());
  EXPECT_TRUE(Frame().isVisible());
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 3);
  EXPECT_EQ(prompts.shown, std::vector<std::string>{vorn::FailureText("ﾒﾓﾘ不足")});
  vorn::SetCurrentPrompts(&prompts_);
}

// A menu command that a lack of memory stops is reported by the slot of the
// menu's item, and leaves the model open as it was.
TEST_F(ShellTest, AMenuCommandStoppedByALackOfMemoryIsReportedAndLeavesTheModelOpen) {
  WriteBytes(folder_.File("m.fem"), ModelFileBytes(3));
  ASSERT_TRUE(Start(folder_.File("m.fem")));
  g_bModified = 1;
  const int windows = WindowCount();
  CPromptsOutOfMemory prompts;
  prompts.failing = Doc()->GetTitle() + " への変更を保存しますか?";
  vorn::SetCurrentPrompts(&prompts);
  ASSERT_TRUE(MenuInput::Choose(Frame(), Frame().Action(command::kFileClose)));
  Settle();
  EXPECT_EQ(prompts.shown, std::vector<std::string>{vorn::FailureText("ﾒﾓﾘ不足")});
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 3);
  EXPECT_EQ(g_bModified, 1);
  EXPECT_EQ(WindowCount(), windows);
  vorn::SetCurrentPrompts(&prompts_);
}

// The windows follow a change to a table in a job posted for later: one
// that fails is reported from the event loop, the change stays made, and the
// next change is followed again.
TEST_F(TypingShellTest, AFollowingJobStoppedByALackOfMemoryIsReportedAndTheNextChangeFollowed) {
  CFlexView* grid = StartActive(3);
  ASSERT_NE(grid, nullptr);
  QObject follower;
  int followed = 0;
  QObject::connect(Doc(), &CZVornDoc::TableChanged, &follower, [&followed] {
    if (++followed == 1) throw std::bad_alloc();
  });
  EnterInto(*grid, 2, 2, QStringLiteral("7"));
  Settle();
  EXPECT_EQ(prompts_.shown, std::vector<std::string>{vorn::FailureText("ﾒﾓﾘ不足")});
  EXPECT_EQ(followed, 1);
  EXPECT_EQ(Doc()->DataMng().m_nodes.At(1)->m_dX, 7.0);
  EXPECT_EQ(g_bModified, 1);

  EnterInto(*grid, 3, 2, QStringLiteral("8"));
  Settle();
  EXPECT_EQ(followed, 2);
  EXPECT_EQ(prompts_.shown.size(), 1u);
}
