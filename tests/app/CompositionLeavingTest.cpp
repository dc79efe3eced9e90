// A composition of the input method left showing, then whatever a person does
// next: the mouse in the box being composed in, the wheel over it, an edit
// command of the toolbar, the window losing the keyboard, keys typed ahead.
// The composition is typed once, where it was typed, under each framework.
#include <QClipboard>
#include <QComboBox>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>
#include <QToolBar>
#include <QVBoxLayout>

#include "InputMethodTypingSupport.h"
#include "app/GridCommands.h"
#include "app/VornApplication.h"
#include "platform/qt/Keyboard.h"
#include "support/MenuInput.h"

namespace {

// Where a position of the editor's text is drawn; before a composition, as
// moving the caret there later would end it.
QPoint PointOfPosition(QLineEdit& edit, int position) {
  const int kept = edit.cursorPosition();
  edit.setCursorPosition(position);
  const QPoint point = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  edit.setCursorPosition(kept);
  return point;
}

// The window system has given the keyboard to another program while this lives.
class KeyboardElsewhere {
 public:
  KeyboardElsewhere() : m_replaced(vorn::SetKeyboardOwnerQuery([] { return false; })) {}
  ~KeyboardElsewhere() { vorn::SetKeyboardOwnerQuery(m_replaced); }
  KeyboardElsewhere(const KeyboardElsewhere&) = delete;
  KeyboardElsewhere& operator=(const KeyboardElsewhere&) = delete;

 private:
  vorn::KeyboardOwnerQuery m_replaced;
};

// F2 on node 4's X ("4.500000", the caret at its end), "１２" composed and
// left showing, then the mouse in the same editor: the composition is typed
// where it was, once, and the mouse only moves the caret or selects; Enter
// stores the text.
TEST_F(InputMethodTyping, TheMouseInTheEditorBeingComposedInTypesTheCompositionOnceWhereItWas) {
  const double typedAtTheEnd = TypedAtTheEndOfNode4();
  enum class Mouse { clickBeside, clickOnIt, doubleClick, drag };
  const struct {
    const char* name;
    Mouse mouse;
  } cases[] = {
      {"a click after \"4.\"", Mouse::clickBeside},
      {"a click on the composition", Mouse::clickOnIt},
      {"a double click after \"4.\"", Mouse::doubleClick},
      {"a drag from \"4|.\" past the point", Mouse::drag},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnNodeXUnderEachFramework(4, [&](CFlexView& grid) {
      QLineEdit& edit = grid.CellEditor();
      const QPoint afterOne = PointOfPosition(edit, 1), afterTwo = PointOfPosition(edit, 2),
                   afterFour = PointOfPosition(edit, 4), atTheEnd = PointOfPosition(edit, edit.text().size());
      InputMethod::Begin(QStringLiteral("１２"));
      switch (c.mouse) {
        case Mouse::clickBeside: WindowInput::Click(&edit, afterTwo); break;
        case Mouse::clickOnIt: WindowInput::Click(&edit, atTheEnd + QPoint(6, 0)); break;
        case Mouse::doubleClick: WindowInput::DoubleClick(&edit, afterTwo); break;
        case Mouse::drag:
          WindowInput::Press(&edit, afterOne);
          WindowInput::Move(&edit, afterFour);
          WindowInput::Release(&edit, afterFour);
          break;
      }
      Settle();
      InputMethod::Enter();
      InputMethod::Enter();
      Settle();
      EXPECT_EQ(XOf(4), typedAtTheEnd) << edit.text().toStdString();
      EXPECT_EQ(XOf(2), 1.5);
      EXPECT_TRUE(edit.isHidden()) << edit.text().toStdString();
    }, Where::itsEditor);
  }
}

// An editable drop-down box emptied, "７" composed in it and left showing,
// then the wheel over it: the "７" is typed first, and then the box shows the
// item the wheel turned to, never that item with the composition after it.
TEST(CompositionDelivery, TheWheelOverAnEditableBoxBeingComposedInTurnsItToAnItem) {
  TestApplication();
  for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
    SCOPED_TRACE(InputMethod::NameOf(framework));
    const InputMethod::Acting acting(framework);
    QWidget window;
    auto* box = new QComboBox;
    box->setEditable(true);
    box->addItems({QStringLiteral("    1"), QStringLiteral("    2"), QStringLiteral("    3")});
    (new QVBoxLayout(&window))->addWidget(box);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->lineEdit()->clear();
    QStringList texts;
    QObject::connect(box->lineEdit(), &QLineEdit::textChanged, [&](const QString& text) { texts << text; });
    InputMethod::Begin(QStringLiteral("７"));
    // Over its arrow: a wheel event sent, not read from the window system,
    // goes no further than the widget under the pointer.
    WindowInput::Wheel(box, QPoint(box->width() - 4, box->height() / 2), -1);
    Settle();
    EXPECT_EQ(box->currentText(), box->itemText(box->currentIndex()));
    EXPECT_EQ(texts.value(0), QStringLiteral("７")) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts.size(), 2) << texts.join(QLatin1Char('|')).toStdString();
  }
}

// "7" and a line end on the clipboard, as a cell copied puts there. Pasted
// into node 4's F2 editor from the toolbar over a composition, by Ctrl+V or
// from the Edit menu after typed keys: what was composed is typed first, and
// the paste goes in without its line end.
TEST_F(InputMethodTyping, APasteGoesInAfterTheCompositionAndWithoutItsLineEnd) {
  const double typedAtTheEnd = TypedAtTheEndOfNode4(QStringLiteral("127"));
  enum class Paste { toolbarOverComposition, ctrlV, editMenu };
  const struct {
    const char* name;
    Paste paste;
  } cases[] = {
      {"the toolbar's paste over a composition", Paste::toolbarOverComposition},
      {"Ctrl+V after typed keys", Paste::ctrlV},
      {"the Edit menu's paste after typed keys", Paste::editMenu},
  };
  QApplication::clipboard()->setText(QStringLiteral("7\r\n"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnNodeXUnderEachFramework(4, [&](CFlexView& grid) {
      switch (c.paste) {
        case Paste::toolbarOverComposition:
          InputMethod::Begin(QStringLiteral("１２"));
          Settle();  // the toolbar follows the editor
          WindowInput::Click(Frame().ToolBar()->widgetForAction(Frame().Action(ID_EDIT_PASTE)));
          break;
        case Paste::ctrlV:
          Type(QStringLiteral("12"));
          Key(Qt::Key_V, Qt::ControlModifier);
          break;
        case Paste::editMenu:
          Type(QStringLiteral("12"));
          ASSERT_TRUE(MenuInput::Choose(Frame(), Frame().Action(ID_EDIT_PASTE)));
          break;
      }
      Settle();
      EXPECT_EQ(grid.CellEditor().text().size(), QStringLiteral("4.500000127").size())
          << grid.CellEditor().text().toStdString();
      Key(Qt::Key_Return);
      EXPECT_EQ(XOf(4), typedAtTheEnd);
      EXPECT_FALSE(Doc()->DataMng().m_nodes.At(3)->IsComment());
    }, Where::itsEditor);
  }
}

// "７" left showing on node 4's X, in its F2 editor or on the cell, and the
// window losing the keyboard to another program, whose window manager moved
// it before Qt heard of it: ibus hides the pre-edit and commits nothing (as
// it was seen to do where the window was minimized). That is no cancel: the
// composition is typed where it was, once, and the same text typed into
// another cell once the window is back is typed there too. (fcitx5 was not
// seen to hide a pre-edit of its own accord.)
TEST_F(InputMethodTyping, ACompositionHiddenAsTheWindowLostTheKeyboardIsTypedOnce) {
  const double typedAtTheEnd = TypedAtTheEndOfNode4(QStringLiteral("7"));
  for (const bool editorOpen : {false, true}) {
    SCOPED_TRACE(editorOpen ? "in the F2 editor" : "on the cell");
    CFlexView* grid = StartActive(4);
    ASSERT_NE(grid, nullptr);
    ClickCell(*grid, 4, 2);
    if (editorOpen) Key(Qt::Key_F2);
    InputMethod::Begin(QStringLiteral("７"));
    {
      const KeyboardElsewhere elsewhere;
      InputMethod::Hide();
      QWidget other;
      other.show();
      other.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
      Settle();
    }
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    Settle();
    Key(Qt::Key_Return);
    EXPECT_EQ(XOf(4), editorOpen ? typedAtTheEnd : 7);
    ClickCell(*grid, 2, 2);
    InputMethod::Compose(QStringLiteral("７"));
    Key(Qt::Key_Return);
    EXPECT_EQ(XOf(2), 7);
    EXPECT_TRUE(prompts_.shown.empty());
    app_.reset();
  }
}

// Keys typed on node 1's X while the program was busy: "12" composed,
// committed with Enter, the second Enter handed back by ibus, and "7" composed
// before the program has taken the first; then the rest. Each value reaches
// its cell in the order typed: the keyboard moves between the grid and its
// editor without ibus being reset in the middle of what was typed ahead.
TEST_F(InputMethodTyping, KeysTypedAheadReachTheirCellsInOrder) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  ClickCell(*grid, 1, 2);
  {
    const InputMethod::TypedAhead ahead;
    InputMethod::Compose(QStringLiteral("１２"));
    InputMethod::HandBack(Qt::Key_Return);
    InputMethod::PreEdit(QStringLiteral("７"));
  }
  Settle();
  {
    const InputMethod::TypedAhead ahead;
    InputMethod::Commit(QStringLiteral("７"));
    InputMethod::HandBack(Qt::Key_Return);
    InputMethod::Compose(QStringLiteral("−３"));
    InputMethod::HandBack(Qt::Key_Return);
  }
  Settle();
  Settle();
  EXPECT_EQ(XOf(1), 12);
  EXPECT_EQ(XOf(2), 7);
  EXPECT_EQ(XOf(3), -3);
  EXPECT_EQ(XOf(4), 4.5);
  EXPECT_TRUE(grid->CellEditor().isHidden()) << grid->CellEditor().text().toStdString();
}

// Keys that reached the input method before the program took what it sent
// of the keys before them, as fcitx5 hands back a key it does not take
// (Enter) later than the text typed after it once the program was busy: the
// keys came in the order typed, and whatever the input method sent of them
// is typed once, on node 1's X and the rows after it.
TEST_F(InputMethodTyping, KeysHandedBackLateLoseAndDoubleNothing) {
  const struct {
    const char* name;
    std::function<void()> typing;
    double x1, x2;
  } cases[] = {
      {"Enter handed back when \"７\" already shows after \"１２\": 127",
       [] {
         InputMethod::Compose(QStringLiteral("１２"));
         InputMethod::PreEdit(QStringLiteral("７"));
         InputMethod::HandBack(Qt::Key_Return);
       },
       127, 1.5},
      // The program types "０．" before Enter stores the cell; the input
      // method goes on with "５" and its Enter before it hears of the reset.
      {"Enter handed back when \"０．\" shows after \"１\", then \"０．５\": 10 and 5",
       [] {
         InputMethod::Compose(QStringLiteral("１"));
         InputMethod::Begin(QStringLiteral("０．"));
         const InputMethod::TypedAhead ahead;
         InputMethod::HandBack(Qt::Key_Return);
         InputMethod::PreEdit(QStringLiteral("０．５"));
         InputMethod::Commit(QStringLiteral("０．５"));
         InputMethod::HandBack(Qt::Key_Return);
       },
       10, 5},
      // The program's reset reaches the input method once it has taken "．"
      // and "５" as well: ibus commits them again, fcitx5 hides them.
      {"Enter handed back when \"０\" shows after \"１\", then \"０．５\" till the reset: 10 and 0.5",
       [] {
         InputMethod::Compose(QStringLiteral("１"));
         InputMethod::Begin(QStringLiteral("０"));
         {
           const InputMethod::TypedAhead ahead;
           InputMethod::HandBack(Qt::Key_Return);
           InputMethod::PreEdit(QStringLiteral("０．"));
           InputMethod::PreEdit(QStringLiteral("０．５"));
         }
         Settle();
         InputMethod::HandBack(Qt::Key_Return);
       },
       10, 0.5},
      // The grid hands the keyboard to the cell's editor, and the
      // composition goes there, before the input method's own commit of it.
      {"Enter handed back to the grid while \"−３\" shows on the cell: -3",
       [] {
         InputMethod::Begin(QStringLiteral("−３"));
         const InputMethod::TypedAhead ahead;
         InputMethod::HandBack(Qt::Key_Return);
         InputMethod::Commit(QStringLiteral("−３"));
         InputMethod::HandBack(Qt::Key_Return);
       },
       -3, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnNodeXUnderEachFramework(1, [&](CFlexView& grid) {
      c.typing();
      Settle();
      Settle();
      EXPECT_EQ(XOf(1), c.x1);
      EXPECT_EQ(XOf(2), c.x2);
      EXPECT_EQ(XOf(3), 3);
      EXPECT_TRUE(grid.CellEditor().isHidden()) << grid.CellEditor().text().toStdString();
    });
  }
}

// Once the input method has answered the reset that follows the program's
// own commit, what it commits, even the same text without a pre-edit (as an
// input method without composition commits), is typed text: "１２" left
// showing on node 4's X and committed by a click on node 2's X, then "１２"
// committed there.
TEST_F(InputMethodTyping, AfterItsAnswerToTheProgramsCommitTheInputMethodsTextIsTyped) {
  OnNode4XUnderEachFramework([&](CFlexView& grid) {
    InputMethod::Begin(QStringLiteral("１２"));
    ClickCell(grid, 2, 2);
    Settle();
    InputMethod::Commit(QStringLiteral("１２"));
    Key(Qt::Key_Return);
    EXPECT_EQ(XOf(4), 12);
    EXPECT_EQ(XOf(2), 12);
  });
}

TEST(CompositionDelivery, AfterItsAnswerToTheProgramsCommitTheInputMethodsTextIsTyped) {
  InAFieldUnderEachFramework([](QLineEdit& field) {
    InputMethod::Begin(QStringLiteral("あ"));
    CVornApplication::CommitComposition();
    Settle();
    InputMethod::Commit(QStringLiteral("あ"));
    EXPECT_EQ(field.text(), QStringLiteral("ああ"));
  });
}

// The program commits "ー" (kana mode's minus) while the input method has
// already taken the next keys, "3" and Enter, and rewritten the mark before
// a digit as the minus sign: what it sends goes on from the text committed
// and is typed from there on, so the field reads minus three, the minus once.
TEST(CompositionDelivery, TextGoingOnFromTheProgramsCommitWithAMarkRewrittenIsTypedOnce) {
  InAFieldUnderEachFramework([](QLineEdit& field) {
    InputMethod::Begin(QStringLiteral("ー"));
    {
      const InputMethod::TypedAhead ahead;
      InputMethod::PreEdit(QStringLiteral("−３"));
      InputMethod::Commit(QStringLiteral("−３"));
      CVornApplication::CommitComposition();
    }
    Settle();
    EXPECT_EQ(field.text(), QStringLiteral("ー３"));
  });
}

// The keyboard taken from a field being composed in where Qt commits
// nothing, as a popup or the menu bar takes it: the composition is typed in
// that field, and nothing of it reaches the next one the input method's
// events go to.
TEST(CompositionDelivery, AFieldThatLosesTheKeyboardToAPopupKeepsTheComposition) {
  TestApplication();
  for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
    SCOPED_TRACE(InputMethod::NameOf(framework));
    const InputMethod::Acting acting(framework);
    TwoFields<> fields;
    ASSERT_TRUE(fields.Ready());
    InputMethod::Begin(QStringLiteral("１２"));
    fields.second->setFocus(Qt::PopupFocusReason);
    Settle();
    InputMethod::Enter();
    Settle();
    EXPECT_EQ(fields.first->text(), QStringLiteral("１２"));
    EXPECT_EQ(fields.second->text(), QString());
  }
}

// Whether Qt lets the input method take the keys of the object with the
// keyboard.
bool InputMethodTakesTheKeys() {
  const QPlatformInputContext* context = QGuiApplicationPrivate::platformIntegration()->inputContext();
  return context && context->inputMethodAccepted();
}

// A window that goes once another has the keyboard, still followed by Qt
// as the window with the keyboard is (as Qt was seen to leave a dialog
// deleted after it closed, under X), tells Qt its focus object is none: the
// input method still takes the keys of the field with the keyboard.
TEST(CompositionDelivery, TheInputMethodStaysOnTheFocusWhenAWindowGoes) {
  TestApplication();
  QLineEdit field;
  field.show();
  field.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  ASSERT_TRUE(InputMethodTakesTheKeys());
  {
    QWidget going;
    auto* edit = new QLineEdit(&going);
    going.show();
    edit->setFocus();
    QObject::connect(going.windowHandle(), SIGNAL(focusObjectChanged(QObject*)), qApp,
                     SLOT(_q_updateFocusObject(QObject*)));
  }
  EXPECT_EQ(QGuiApplication::focusObject(), &field);
  EXPECT_TRUE(InputMethodTakesTheKeys());
}

// A read-only field takes nothing from an input method, as it takes no key:
// it says so when the input method asks, and what is committed or composed
// there does not show.
TEST(CompositionDelivery, AReadOnlyFieldTakesNothingFromAnInputMethod) {
  TestApplication();
  for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
    SCOPED_TRACE(InputMethod::NameOf(framework));
    const InputMethod::Acting acting(framework);
    QLineEdit field(QStringLiteral("1125000."));
    field.setReadOnly(true);
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    QInputMethodQueryEvent asked(Qt::ImEnabled);  // as Qt asks when the field takes the keyboard
    QApplication::sendEvent(&field, &asked);
    EXPECT_FALSE(asked.value(Qt::ImEnabled).toBool());
    InputMethod::Compose(QStringLiteral("８８"));
    EXPECT_EQ(field.text(), QStringLiteral("1125000."));
    InputMethod::Begin(QStringLiteral("９９"));
    EXPECT_EQ(field.displayText(), QStringLiteral("1125000."));
    InputMethod::Cancel();
    EXPECT_EQ(field.text(), QStringLiteral("1125000."));
  }
}

}  // namespace
