// A value typed into a cell and not entered when the keyboard leaves its
// window: a key or the window list that brings another window forward enters
// it first, and a refused one keeps the keyboard where it was. Closing a
// window or the program with a refused value asks once whether to drop it;
// the question is answered from the keyboard or with the mouse, as any box.
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <deque>
#include <functional>

#include "TypingTestSupport.h"
#include "app/CellEditGate.h"
#include "platform/qt/QtPrompts.h"
#include "support/MenuInput.h"

namespace {

const char kUnencodable[] = "シフトJISで表せない文字が含まれているため、入力できません。";
const char kDropQuestion[] = "入力中の値は入力できないため、破棄して閉じます。\nよろしいですか？";

class LeavingTypedValue : public TypingShellTest {
 public:
  // The node grid and the element grid side by side, the node grid in front.
  CFlexView* StartWithTwoWindows() {
    g_bMaximized = 0;
    CFlexView* grid = StartActive(4);
    if (!grid) return nullptr;
    Frame().OpenWindow(3);
    Settle();
    other_ = Frame().GetOpenFrame(3);
    Frame().MdiArea()->tileSubWindows();
    Frame().MdiArea()->setActiveSubWindow(NodeWindow());
    Settle();
    return grid;
  }
  QMdiSubWindow* NodeWindow() { return qobject_cast<QMdiSubWindow*>(NodeFrame()); }
  // The keyboard back to the main window once a box has gone, as a window
  // manager gives it back.
  void MainWindowTakesTheKeyboard() {
    Settle();
    if (QGuiApplication::focusWindow()) return;
    Frame().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  }

  QMdiSubWindow* other_ = nullptr;
};

// Keys that bring another window forward, and the window menu's list by its keys.
TEST_F(LeavingTypedValue, AKeyOrTheWindowListEntersTheValueBeforeAnotherWindowTakesTheKeyboard) {
  using Act = std::function<void()>;
  const Act windowList = [] {
    Key(Qt::Key_W, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    WindowInput::Key(menu, Qt::Key_2);  // "&2 要素"
  };
  const struct {
    const char* name;
    Act act;
  } cases[] = {
      {"Ctrl+Tab", [] { Key(Qt::Key_Tab, Qt::ControlModifier); }},
      {"Ctrl+Shift+Tab", [] { Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"ｳｨﾝﾄﾞｳ > 2", windowList},
  };
  for (const bool refused : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (refused ? " (refused)" : ""));
      CFlexView* grid = StartWithTwoWindows();
      ASSERT_NE(grid, nullptr);
      ASSERT_NE(other_, nullptr);
      const QString typed = refused ? QString::fromUtf8("9😀") : QStringLiteral("77");
      TypeInto(*grid, 2, 2, typed);
      prompts_.shown.clear();
      c.act();
      Settle();
      if (refused) {
        EXPECT_EQ(prompts_.shown, std::vector<std::string>{kUnencodable});
        EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), NodeWindow());
        EXPECT_EQ(grid->CellEditor().text(), typed);
        EXPECT_EQ(QApplication::focusWidget(), &grid->CellEditor());
        EXPECT_EQ(XOf(2), 1.5);
      } else {
        EXPECT_TRUE(prompts_.shown.empty());
        EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), other_);
        EXPECT_TRUE(grid->CellEditor().isHidden());
        EXPECT_EQ(XOf(2), 77.0);
      }
      app_.reset();
    }
  }
}

// Ctrl+Tab in a modal window over the editors is that window's own key (here
// it turns the dialog's tabs): the value being typed is not entered, and no
// other window comes forward.
TEST_F(LeavingTypedValue, CtrlTabInAModalWindowIsThatWindowsOwnKey) {
  CFlexView* grid = StartWithTwoWindows();
  ASSERT_NE(grid, nullptr);
  TypeInto(*grid, 2, 2, QStringLiteral("77"));
  QDialog dialog(&Frame());
  auto* tabs = new QTabWidget(&dialog);
  tabs->addTab(new QLineEdit, QStringLiteral("1"));
  tabs->addTab(new QLineEdit, QStringLiteral("2"));
  (new QVBoxLayout(&dialog))->addWidget(tabs);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  tabs->widget(0)->setFocus();
  prompts_.shown.clear();
  WindowInput::Key(tabs, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_TRUE(prompts_.shown.empty());
  EXPECT_EQ(grid->CellEditor().text(), QStringLiteral("77"));
  EXPECT_FALSE(grid->CellEditor().isHidden());
  EXPECT_EQ(XOf(2), 1.5);
  EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), NodeWindow());
  dialog.close();
  MainWindowTakesTheKeyboard();
  Key(Qt::Key_Return);
  EXPECT_EQ(XOf(2), 77.0) << "the value is entered once the editor takes the keyboard again";
}

// The close button of another window is a click elsewhere: the value typed
// is entered before that window goes, and a refused one keeps it open.
TEST_F(LeavingTypedValue, TheCloseButtonOfAnotherWindowEntersTheValueFirst) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "taken");
    CFlexView* grid = StartWithTwoWindows();
    ASSERT_NE(grid, nullptr);
    QPointer<QMdiSubWindow> other = other_;
    const QString typed = refused ? QString::fromUtf8("9😀") : QStringLiteral("77");
    TypeInto(*grid, 2, 2, typed);
    prompts_.shown.clear();
    WindowInput::Move(other);
    WindowInput::Move(other, CloseButtonOf(*other).center());
    WindowInput::Click(other, CloseButtonOf(*other).center());
    Settle();
    EXPECT_EQ(other.isNull(), !refused);
    if (refused) {
      EXPECT_EQ(prompts_.shown, std::vector<std::string>{kUnencodable});
      EXPECT_EQ(grid->CellEditor().text(), typed);
    } else {
      EXPECT_TRUE(prompts_.shown.empty());
      EXPECT_EQ(XOf(2), 77.0);
    }
    app_.reset();
  }
}

// Answers the program's message boxes as they come, each once it shows, with
// the next of the answers; the texts of the boxes are kept in their order.
class BoxAnswerer {
 public:
  using Answer = std::function<void(QMessageBox&)>;
  explicit BoxAnswerer(std::deque<Answer> answers) : m_answers(std::move(answers)) {
    vorn::SetCurrentPrompts(&m_boxes);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box == m_pAnswering) return;
      m_pAnswering = box;
      shown.push_back(box->text().toStdString());
      // A box beyond those awaited is closed without a key, so that the test ends.
      Answer answer = m_answers.empty() ? Answer([](QMessageBox& b) { b.done(QMessageBox::Ok); }) : m_answers.front();
      if (!m_answers.empty()) m_answers.pop_front();
      // Answered once this poll is over, so that the poll goes on under a box the answer may open.
      QTimer::singleShot(0, box, [box, answer] { answer(*box); });
    });
    m_poll.start(10);
  }
  ~BoxAnswerer() { vorn::SetCurrentPrompts(nullptr); }

  static Answer Press(Qt::Key key) {
    return [key](QMessageBox& box) { WindowInput::Key(&box, key); };
  }
  static Answer Click(QMessageBox::StandardButton button) {
    return [button](QMessageBox& box) { WindowInput::Click(box.button(button)); };
  }

  std::vector<std::string> shown;

 private:
  vorn::QtPrompts m_boxes;
  std::deque<Answer> m_answers;
  QPointer<QMessageBox> m_pAnswering;
  QTimer m_poll;
};

// A value refused as it was entered (Enter, then OK at the message), and
// then the window or the program closed in each way a person closes it. The
// refusal is said again and the question asked once; Escape and Enter keep
// the text with the keyboard, OK drops it and closes.
TEST_F(LeavingTypedValue, ClosingWithARefusedValueAsksOnceAndItsAnswersWorkByKeysAndMouse) {
  using Close = std::function<void(LeavingTypedValue&)>;
  const struct {
    const char* name;
    Close close;
    bool programEnds;
    bool documentCloses;
  } cases[] = {
      {"Ctrl+W", [](LeavingTypedValue&) { Key(Qt::Key_W, Qt::ControlModifier); }, false, false},
      {"the window's ×",
       [](LeavingTypedValue& t) {
         // The pointer comes to the button before it is pressed, as a hand moves it.
         WindowInput::Move(t.NodeWindow());
         WindowInput::Move(t.NodeWindow(), CloseButtonOf(*t.NodeWindow()).center());
         WindowInput::Click(t.NodeWindow(), CloseButtonOf(*t.NodeWindow()).center());
       },
       false, false},
      {"ﾌｧｲﾙ > 閉じる",
       [](LeavingTypedValue&) {
         Key(Qt::Key_F, Qt::AltModifier);
         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
         ASSERT_NE(menu, nullptr);
         WindowInput::Key(menu, Qt::Key_C);
       },
       false, true},
      {"ﾌｧｲﾙ > ｱﾌﾟﾘｹｰｼｮﾝの終了",
       [](LeavingTypedValue& t) { ASSERT_TRUE(MenuInput::Choose(t.Frame(), t.Frame().Action(57665))); }, true, true},
      {"the main window's close", [](LeavingTypedValue& t) { t.Frame().windowHandle()->close(); }, true, true},
  };
  const QString typed = QString::fromUtf8("9😀");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFlexView* grid = StartWithTwoWindows();
    ASSERT_NE(grid, nullptr);
    QPointer<QMdiSubWindow> nodes = NodeWindow();
    TypeInto(*grid, 2, 2, typed);
    {
      BoxAnswerer boxes({BoxAnswerer::Press(Qt::Key_Return)});
      Key(Qt::Key_Return);
      ASSERT_EQ(boxes.shown, std::vector<std::string>{kUnencodable});
    }
    MainWindowTakesTheKeyboard();
    for (const Qt::Key keep : {Qt::Key_Escape, Qt::Key_Return}) {
      SCOPED_TRACE(keep == Qt::Key_Escape ? "Escape" : "Enter");
      BoxAnswerer boxes({BoxAnswerer::Press(Qt::Key_Return), BoxAnswerer::Press(keep)});
      c.close(*this);
      MainWindowTakesTheKeyboard();
      EXPECT_EQ(boxes.shown, (std::vector<std::string>{kUnencodable, kDropQuestion}));
      ASSERT_FALSE(nodes.isNull());
      EXPECT_EQ(grid->CellEditor().text(), typed);
      EXPECT_EQ(QApplication::focusWidget(), &grid->CellEditor());
    }
    BoxAnswerer boxes({BoxAnswerer::Press(Qt::Key_Return), BoxAnswerer::Click(QMessageBox::Ok)});
    c.close(*this);
    Settle();
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{kUnencodable, kDropQuestion}));
    EXPECT_TRUE(nodes.isNull());
    EXPECT_EQ(Frame().isVisible(), !c.programEnds);
    ASSERT_EQ(Doc() == nullptr, c.documentCloses);
    if (Doc()) {
      EXPECT_EQ(XOf(2), 1.5);
      EXPECT_EQ(g_bModified, 0);
    }
    app_.reset();
  }
}

}  // namespace
