// While a value is being typed the Edit menu acts on its text: undo and redo
// leave the grid's own steps alone, and cut and copy reached with the
// keyboard (Alt+E, T) find the selection where it was.
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "TypingTestSupport.h"
#include "support/MenuInput.h"

namespace {

class TypingEditMenu : public TypingShellTest {
 protected:
  bool Enabled(int id) {
    Frame().UpdateCommandUI();
    return Frame().Action(id)->isEnabled();
  }
};

// Node 4's X entered as 9 and undone leaves a step to redo; then 95 is typed
// into node 2's X and not entered.
TEST_F(TypingEditMenu, UndoAndRedoActOnTheTextBeingTypedAndKeepTheGridsSteps) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  EnterInto(*grid, 4, 2, QStringLiteral("9"));
  Frame().RunCommand(57643);
  ASSERT_EQ(XOf(4), 4.5);
  TypeInto(*grid, 2, 2, QStringLiteral("95"));

  // The editor has nothing to redo: the menu says so, and choosing it does nothing.
  EXPECT_FALSE(Enabled(57644));
  ASSERT_TRUE(MenuInput::Choose(Frame(), Frame().Action(57644)));
  // Undo takes back the typing, not the grid's step; redo brings it again.
  ASSERT_TRUE(Enabled(57643));
  ASSERT_TRUE(MenuInput::Choose(Frame(), Frame().Action(57643)));
  EXPECT_EQ(grid->CellEditor().text(), QStringLiteral("9"));
  EXPECT_TRUE(Enabled(57644));
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(grid->CellEditor().text(), QStringLiteral("95"));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(grid->CellEditor().text(), QStringLiteral("9"));
  ASSERT_FALSE(grid->CellEditor().isHidden());
  EXPECT_EQ(XOf(2), 1.5);
  EXPECT_EQ(XOf(4), 4.5);

  // The typing dropped, the grid's redo is still there.
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Enabled(57644));
  ASSERT_TRUE(MenuInput::Choose(Frame(), Frame().Action(57644)));
  EXPECT_EQ(XOf(4), 9.0);
  EXPECT_EQ(XOf(2), 1.5);
}

// Alt+E opens the Edit menu and T chooses 切り取り, C ｺﾋﾟｰ; the toolbar has
// the same commands. Each acts on the digit selected in the editor, which
// stays selected while the menu is open.
TEST_F(TypingEditMenu, CutAndCopyReachedByTheKeyboardOrTheToolbarActOnTheSelectedText) {
  using Act = std::function<void(TypingEditMenu&)>;
  auto menuKey = [](Qt::Key item) {
    return Act([item](TypingEditMenu& t) {
      Key(Qt::Key_E, Qt::AltModifier);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(t.Pane(0)->CellEditor().selectedText(), QStringLiteral("5"));
      WindowInput::Key(menu, item);
    });
  };
  auto toolbar = [](int id) {
    return Act([id](TypingEditMenu& t) {
      QWidget* button = t.Frame().ToolBar()->widgetForAction(t.Frame().Action(id));
      ASSERT_NE(button, nullptr);
      WindowInput::Click(button);
    });
  };
  struct Case {
    const char* name;
    Act act;
    QString textAfter;
  };
  const Case cases[] = {
      {"Alt+E, T", menuKey(Qt::Key_T), QStringLiteral("9")},
      {"Alt+E, C", menuKey(Qt::Key_C), QStringLiteral("95")},
      {"the toolbar's 切り取り", toolbar(57635), QStringLiteral("9")},
      {"the toolbar's ｺﾋﾟｰ", toolbar(57634), QStringLiteral("95")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFlexView* grid = StartActive(4);
    ASSERT_NE(grid, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("7"));
    TypeInto(*grid, 2, 2, QStringLiteral("95"));
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(grid->CellEditor().selectedText(), QStringLiteral("5"));
    Settle();  // the toolbar follows the editor

    c.act(*this);
    Settle();

    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5"));
    ASSERT_FALSE(grid->CellEditor().isHidden());
    EXPECT_EQ(grid->CellEditor().text(), c.textAfter);
    EXPECT_EQ(XOf(2), 1.5);
    app_.reset();
  }
}

// The menu bar taken by the keyboard keeps the selection, and the Edit menu
// opened from it acts on the editor that held the focus.
TEST_F(TypingEditMenu, TheMenuBarTakingTheFocusLeavesTheEditorItsSelection) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  QApplication::clipboard()->setText(QStringLiteral("7"));
  TypeInto(*grid, 2, 2, QStringLiteral("95"));
  Key(Qt::Key_Left, Qt::ShiftModifier);
  Key(Qt::Key_Alt);
  ASSERT_EQ(QApplication::focusWidget(), Frame().menuBar());
  EXPECT_EQ(grid->CellEditor().selectedText(), QStringLiteral("5"));
  EXPECT_TRUE(Enabled(57635));
  Key(Qt::Key_E);  // 編集, then 切り取り
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  WindowInput::Key(menu, Qt::Key_T);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5"));
  EXPECT_EQ(grid->CellEditor().text(), QStringLiteral("9"));
  EXPECT_EQ(XOf(2), 1.5);
}

}  // namespace
