// A value typed into a grid cell and not entered is entered before anything
// else reaches the model, whatever starts it: another pane's keys, a context
// menu, a child window's button, the error list. A refused value stops it.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>

#include "TypingTestSupport.h"
#include "app/ErrorListView.h"
#include "drawing/FigView.h"
#include "material/MatListView2.h"
#include "platform/qt/QtPrompts.h"
#include "support/MenuInput.h"

namespace {

const char kUnencodable[] = "シフトJISで表せない文字が含まれているため、入力できません。";
const char kDropQuestion[] = "入力中の値は入力できないため、破棄して閉じます。\nよろしいですか？";

class CommitEverywhere : public TypingShellTest {};

// Answers whatever popup menu opens with the key given (Esc: closes it).
class PopupAnswer {
 public:
  explicit PopupAnswer(Qt::Key key = Qt::Key_Escape) : m_key(key) {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      if (QWidget* popup = QApplication::activePopupWidget()) WindowInput::Key(popup, m_key);
    });
    m_poll.start(10);
  }

 private:
  Qt::Key m_key;
  QTimer m_poll;
};

// Nodes 1 to 4; node 4's X entered as 9, node 1's as 8 and that undone, so
// that there is a step to undo and one to redo. The node grid is split and a
// value is typed into node 2's X in the first pane, not entered, when the
// other pane (cursor on node 3's X) or another window starts something.
// Taken, the value is in node 2's row before that runs; refused, nothing
// runs and the text stays in its editor.
TEST_F(CommitEverywhere, EveryWayIntoTheModelFindsTheTypedValueInItsRow) {
  using Act = std::function<void(TypingShellTest&)>;
  auto chord = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return Act([key, modifiers](TypingShellTest&) { Key(key, modifiers); });
  };
  const Act contextPaste = [](TypingShellTest& t) {
    PopupAnswer choose(Qt::Key_P);  // 貼り付け(&P)
    WindowInput::Click(t.Pane(1)->viewport(), t.CellPoint(*t.Pane(1), 3, 2), Qt::RightButton);
  };
  const Act drawingCheckBox = [](TypingShellTest& t) {
    t.Frame().OpenWindow(15);
    QMdiSubWindow* drawing = t.Frame().GetOpenFrame(15);
    ASSERT_NE(drawing, nullptr);
    auto* box = drawing->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    WindowInput::Click(box);
  };
  const Act drawingContextMenu = [](TypingShellTest& t) {
    PopupAnswer close;
    t.Frame().OpenWindow(15);
    auto* view = t.Frame().GetOpenFrame(15)->findChild<CFigView*>();
    ASSERT_NE(view, nullptr);
    WindowInput::Click(view, view->rect().center(), Qt::RightButton);
  };
  const Act materialListDelete = [](TypingShellTest& t) {
    t.Frame().OpenWindow(16);
    auto* list = t.Frame().GetOpenFrame(16)->findChild<CMatListView2*>();
    ASSERT_NE(list, nullptr);
    list->setFocus();
    Key(Qt::Key_Delete);
  };
  const Act errorListDoubleClick = [](TypingShellTest& t) {
    t.Frame().OnRunDataCheck(1);
    Settle();
    ASSERT_NE(g_pErrorListView, nullptr);
    ASSERT_GT(g_pErrorListView->topLevelItemCount(), 0);
    const QPoint at = g_pErrorListView->visualItemRect(g_pErrorListView->topLevelItem(0)).center();
    WindowInput::DoubleClick(g_pErrorListView->viewport(), at);
  };
  struct Case {
    const char* name;
    Act act;
    std::optional<double> x1 = 0, x2 = 95, x3 = 3, x4 = 9;  // taken: X of nodes 1 to 4 after it
    int rows = 4;
  };
  const Case cases[] = {
      {"Ctrl+V", chord(Qt::Key_V, Qt::ControlModifier), 0, 95, 7},
      {"Ctrl+X", chord(Qt::Key_X, Qt::ControlModifier), 0, 95, 0},
      {"Delete", chord(Qt::Key_Delete, Qt::NoModifier), 0, 95, 0},
      // The value entered is the step undone; the step before it stays.
      {"Ctrl+Z", chord(Qt::Key_Z, Qt::ControlModifier), 0, 1.5},
      {"Alt+Backspace", chord(Qt::Key_Backspace, Qt::AltModifier), 0, 1.5},
      // The value entered is a new step: there is nothing left to redo.
      {"Ctrl+Y", chord(Qt::Key_Y, Qt::ControlModifier)},
      {"Shift+Insert", chord(Qt::Key_Insert, Qt::ShiftModifier), 0, 95, 3, 9, 5},
      {"Shift+Delete", chord(Qt::Key_Delete, Qt::ShiftModifier), 0, 95, std::nullopt, 9, 3},
      {"the grid's context menu", contextPaste, 0, 95, 7},
      {"a check box of the drawing window", drawingCheckBox},
      {"the drawing's context menu", drawingContextMenu},
      {"the material list's Delete key", materialListDelete},
      {"a double click in the error list", errorListDoubleClick},
  };
  for (const bool refused : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (refused ? " (refused)" : ""));
      ASSERT_NE(StartActive(4), nullptr);
      EnterInto(*Pane(0), 4, 2, QStringLiteral("9"));
      EnterInto(*Pane(0), 1, 2, QStringLiteral("8"));
      Frame().RunCommand(57643);
      ASSERT_EQ(XOf(1), 0.0);
      NodeFrame()->ToggleSplit();
      Settle();
      Pane(1)->MoveCursorTo(3, 2);
      Pane(1)->SetExtent(0, 0);
      QApplication::clipboard()->setText(QStringLiteral("7"));

      const QString typed = refused ? QString::fromUtf8("9😀") : QStringLiteral("95");
      TypeInto(*Pane(0), 2, 2, typed);
      // Reached as a person reaches it: the focus in the other pane, or a click elsewhere.
      Pane(1)->setFocus();
      prompts_.shown.clear();
      c.act(*this);
      Settle();

      if (refused) {
        // Said once, also where one click brings several events (a right click, a double click).
        EXPECT_EQ(prompts_.shown, std::vector<std::string>{kUnencodable});
        EXPECT_FALSE(Pane(0)->CellEditor().isHidden());
        EXPECT_EQ(Pane(0)->CellEditor().text(), typed);
        EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 4);
        EXPECT_EQ(XOf(1), 0.0);
        EXPECT_EQ(XOf(2), 1.5);
        EXPECT_EQ(XOf(3), 3.0);
        EXPECT_EQ(XOf(4), 9.0);
      } else {
        EXPECT_TRUE(Pane(0)->CellEditor().isHidden());
        EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), c.rows);
        EXPECT_EQ(XOf(1), c.x1);
        EXPECT_EQ(XOf(2), c.x2);
        EXPECT_EQ(XOf(3), c.x3);
        EXPECT_EQ(XOf(4), c.x4);
      }
      app_.reset();
    }
  }
}

// Every button of every window (grids, drawings, editors, error list) finds the typed value entered when it is pressed, before it could
// act; so does one added later. Each is released off itself, so none acts.
TEST_F(CommitEverywhere, EveryButtonOfTheMainWindowIsPressedAfterTheValueIsEntered) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  // Room for every window whole, so that each button can be clicked where it shows.
  Frame().resize(2000, 1600);
  for (const int kind : {10, 13, 14, 15, 16}) Frame().OpenWindow(kind);
  Frame().OnRunDataCheck(1);
  Settle();
  PopupAnswer closePopups;
  int pressed = 0;
  for (QAbstractButton* button : Frame().findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled()) continue;
    // The menu bar's own buttons open menus, whose commands enter the value themselves.
    bool inMenuBar = false;
    for (QWidget* w = button; w; w = w->parentWidget()) inMenuBar = inMenuBar || qobject_cast<QMenuBar*>(w);
    if (inMenuBar) continue;
    // So do the toolbar's commands, whose cut, copy and paste act on the text being typed.
    if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction() &&
                                                         tool->defaultAction()->parent() == &Frame())
      continue;
    SCOPED_TRACE(button->metaObject()->className() + (" " + button->objectName() + " " + button->text()).toStdString());
    const double value = 100 + pressed++;
    TypeInto(*grid, 2, 2, QString::number(value));
    WindowInput::BringForward(button);
    ASSERT_EQ(WindowInput::WidgetAt(button), button);
    WindowInput::Press(button);
    EXPECT_TRUE(grid->CellEditor().isHidden());
    EXPECT_EQ(XOf(2), value);
    WindowInput::Release(button, QPoint(-10, -10));
    Settle();
  }
  EXPECT_GT(pressed, 0);
}

// Every command of the main window, chosen from its menu with the mouse or
// (when no menu shows it) pressed as its shortcut, while a value that will be
// refused is being typed: the refusal is all that happens. No command runs on
// the model as it was, nothing else opens, and the text stays; the Edit
// menu's commands that act on the text may change it. The commands that close
// the document or the program ask whether to drop the text; キャンセル keeps it.
TEST_F(CommitEverywhere, NoActionRunsWhileTheValueTypedIsRefused) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  for (const int kind : {15, 16}) Frame().OpenWindow(kind);
  Frame().OnRunDataCheck(1);
  Settle();
  CZVornDoc* doc = Doc();
  const int windows = WindowCount();
  QStringList opened;
  QTimer closeModals;
  QObject::connect(&closeModals, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened << modal->metaObject()->className();
      modal->close();
    }
  });
  closeModals.start(10);
  const QString typed = QString::fromUtf8("9😀");
  const std::set<int> onTheText = {57643, 57644, 57635, 57634, 57637};
  int started = 0;
  // The window menu's list is made anew each time the menu opens.
  QList<QPointer<QAction>> actions;
  for (QAction* action : Frame().findChildren<QAction*>()) actions.append(action);
  for (const QPointer<QAction>& action : actions) {
    if (!action || action->isSeparator() || action->menu() || !action->isVisible()) continue;
    const bool inMenus = MenuInput::InMenus(Frame(), action);
    if (!inMenus && action->shortcut().isEmpty()) continue;
    // A window's own menu moves, sizes and closes it; a close enters the value as the window's X does.
    if (auto* menu = qobject_cast<QMenu*>(action->parent()); menu && qobject_cast<QMdiSubWindow*>(menu->parent()))
      continue;
    SCOPED_TRACE(action->text().toStdString());
    // The keyboard in the editor, and the text typed again where a command on the text changed it.
    if (grid->CellEditor().isHidden()) TypeInto(*grid, 2, 2, typed);
    WindowInput::BringForward(grid);
    if (grid->CellEditor().text() != typed) WindowInput::Retype(&grid->CellEditor(), typed);
    if (QApplication::focusWidget() != &grid->CellEditor()) WindowInput::Click(&grid->CellEditor());
    ASSERT_EQ(QApplication::focusWidget(), &grid->CellEditor());
    g_bModified = 0;
    prompts_.shown.clear();
    const bool closes = action == Frame().Action(command::kFileClose) || action == Frame().Action(command::kAppExit);
    if (closes) prompts_.answers = {vorn::Answer::ok, vorn::Answer::cancel};
    if (inMenus) {
      ASSERT_TRUE(MenuInput::Choose(Frame(), action));
    } else {
      const QKeyCombination chord = action->shortcut()[0];
      Key(chord.key(), chord.keyboardModifiers());
    }
    Settle();
    ++started;
    if (closes)
      EXPECT_EQ(prompts_.shown, (std::vector<std::string>{kUnencodable, kDropQuestion}));
    else
      for (const std::string& shown : prompts_.shown) EXPECT_EQ(shown, kUnencodable);
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
    opened.clear();
    ASSERT_EQ(Doc(), doc);
    EXPECT_EQ(WindowCount(), windows);
    EXPECT_EQ(g_bModified, 0);
    EXPECT_EQ(Doc()->DataMng().m_nodes.GetRowCount(), 4);
    EXPECT_EQ(XOf(2), 1.5);
    ASSERT_FALSE(grid->CellEditor().isHidden());
    bool onText = false;
    for (const int id : onTheText) onText = onText || action == Frame().Action(id);
    if (!onText) {
      EXPECT_EQ(grid->CellEditor().text(), typed);
    }
  }
  EXPECT_GT(started, 0);
}

// The message that refuses a value is a window of its own: a click on its OK
// closes it, and is not taken for a click elsewhere that enters the value again.
TEST_F(CommitEverywhere, TheRefusalsMessageIsAnsweredByOneClick) {
  CFlexView* grid = StartActive(2);
  ASSERT_NE(grid, nullptr);
  vorn::QtPrompts boxes;
  vorn::SetCurrentPrompts(&boxes);
  QStringList shown;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    shown << box->text();
    // A box that came back is closed without a click, so that the test ends.
    if (shown.size() > 3) {
      box->done(QMessageBox::Ok);
      return;
    }
    // Clicked once this poll is over, so that the poll goes on under a box the click may open.
    QTimer::singleShot(0, box, [box] { WindowInput::Click(box->button(QMessageBox::Ok)); });
  });
  answer.start(10);
  TypeInto(*grid, 1, 2, QString::fromUtf8("9😀"));
  Key(Qt::Key_Return);
  answer.stop();
  vorn::SetCurrentPrompts(&prompts_);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0], QString::fromUtf8(kUnencodable));
  EXPECT_FALSE(grid->CellEditor().isHidden());
  EXPECT_EQ(grid->CellEditor().text(), QString::fromUtf8("9😀"));
}

}  // namespace
