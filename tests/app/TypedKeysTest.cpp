// Keys typed into a grid cell as a keyboard sends them (to the main window,
// which hands them on): the editor takes them as any line edit does, and the
// value is stored once, as typed, when Enter or Tab stores it.
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <vector>

#include "TypingTestSupport.h"
#include "app/ErrorListView.h"
#include "section/ChildSecFrame.h"
#include "section/PropertyBar.h"

namespace {

// One stroke: a text typed key by key, or a key with its modifiers.
struct Stroke {
  QString text;
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
Stroke T(const char* text) { return {QString::fromUtf8(text)}; }
Stroke K(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { return {QString(), key, modifiers}; }
Stroke Ctrl(Qt::Key key) { return K(key, Qt::ControlModifier); }

class TypedKeys : public TypingShellTest {
 protected:
  static void Strike(const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) {
      if (s.key == Qt::Key_unknown)
        Type(s.text);
      else
        Key(s.key, s.modifiers);
    }
  }
  const CMxRecord* Row(int index) { return Doc()->DataMng().m_nodes.At(index); }
};

// Nodes 1 to 4 at X 0, 1.5, 3 and 4.5; the strokes start with a click on a
// cell of the node grid (row, column 2 is X).
TEST_F(TypedKeys, TheValueStoredIsTheOneTyped) {
  struct Case {
    const char* name;
    int row, column;
    std::vector<Stroke> strokes;
    double x4;  // node 4's X afterwards
    bool modified;
  };
  const Case cases[] = {
      {"a point", 4, 2, {T("45.25"), K(Qt::Key_Return)}, 45.25, true},
      {"a minus sign", 4, 2, {T("-5"), K(Qt::Key_Return)}, -5, true},
      {"F2 and a correction at the end", 4, 2, {K(Qt::Key_F2), K(Qt::Key_Backspace), T("7"), K(Qt::Key_Return)}, 4.500007,
       true},
      {"Escape drops the typing", 4, 2, {T("7"), K(Qt::Key_Escape)}, 4.5, false},
      {"F2 and Escape change nothing", 4, 2, {K(Qt::Key_F2), K(Qt::Key_Escape)}, 4.5, false},
      {"Ctrl+A selects the text", 4, 2, {T("12"), Ctrl(Qt::Key_A), T("8"), K(Qt::Key_Return)}, 8, true},
      {"Ctrl+Z undoes a key", 4, 2, {T("12"), Ctrl(Qt::Key_Z), K(Qt::Key_Return)}, 1, true},
      {"Ctrl+V pastes into the text", 4, 2, {T("7"), Ctrl(Qt::Key_V), K(Qt::Key_Return)}, 733, true},
      {"Home and Delete edit the text", 4, 2, {T("-61"), K(Qt::Key_Home), K(Qt::Key_Delete), K(Qt::Key_Return)}, 61, true},
      {"Ctrl+X cuts from the text", 4, 2,
       {T("56"), K(Qt::Key_Left, Qt::ShiftModifier), Ctrl(Qt::Key_X), K(Qt::Key_Return)}, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFlexView* grid = StartActive(4);
    ASSERT_NE(grid, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("33"));
    ClickCell(*grid, c.row, c.column);
    Strike(c.strokes);
    EXPECT_TRUE(grid->CellEditor().isHidden());
    EXPECT_EQ(XOf(4), c.x4);
    EXPECT_EQ(g_bModified != 0, c.modified);
    EXPECT_TRUE(prompts_.shown.empty());
    // One value entered, one step to undo.
    if (c.modified) {
      Key(Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(XOf(4), 4.5);
    }
    app_.reset();
  }
}

// A new row typed across with Tab, and a word typed into an empty row.
TEST_F(TypedKeys, ANewRowIsTypedAcrossWithTab) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  ClickCell(*grid, 5, 1);
  Strike({T("205"), K(Qt::Key_Tab), T("95"), K(Qt::Key_Tab), T("0"), K(Qt::Key_Tab), T("9"), K(Qt::Key_Return)});
  const auto* node = NodeNumbered(205);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->m_dX, 95);
  EXPECT_EQ(node->m_dY, 0);
  EXPECT_EQ(node->m_dZ, 9);
  EXPECT_EQ(NodeNumbered(5), nullptr);

  ClickCell(*grid, 6, 1);
  Strike({T("deck"), K(Qt::Key_Return)});
  ASSERT_NE(Row(5), nullptr);
  EXPECT_TRUE(Row(5)->IsComment());
  EXPECT_EQ(Row(5)->GetComment(), "deck");
}

// While a value is typed Ctrl+Z acts on its text: the grid's step to redo
// stays, and Ctrl+Y redoes it once the typing is dropped.
TEST_F(TypedKeys, UndoWhileTypingKeepsTheGridsRedo) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  EnterInto(*grid, 3, 2, QStringLiteral("9"));
  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(XOf(3), 3.0);
  ClickCell(*grid, 4, 2);
  Strike({T("9"), Ctrl(Qt::Key_Z), K(Qt::Key_Escape)});
  EXPECT_EQ(XOf(4), 4.5);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(XOf(3), 9.0);
  EXPECT_EQ(XOf(4), 4.5);
}

// A refused value leaves the keyboard to the editor: after the message keys
// correct the text, or Escape drops it and leaves the cell as it was.
TEST_F(TypedKeys, ARefusedValueIsCorrectedOrDroppedFromTheKeyboard) {
  const char kRefused[] = "1行目「X方向拘束」の「2」は0か1ではないため、入力できません。";
  for (const bool corrected : {true, false}) {
    SCOPED_TRACE(corrected ? "corrected" : "dropped");
    prompts_ = {};
    WriteBytes(folder_.File("m.fem"), ModelFileBytes(2));
    ASSERT_TRUE(Start(folder_.File("m.fem")));
    Frame().OpenWindow(3);
    Settle();
    auto* supports = qobject_cast<CFlexView*>(
        dynamic_cast<CChildFrame*>(Frame().GetOpenFrame(3))->ActivePane());
    ASSERT_NE(supports, nullptr);
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ClickCell(*supports, 1, 1);
    Strike({T("1"), K(Qt::Key_Tab), T("2"), K(Qt::Key_Return)});
    ASSERT_EQ(prompts_.shown, std::vector<std::string>{kRefused});
    ASSERT_EQ(QApplication::focusWidget(), &supports->CellEditor());
    if (corrected)
      Strike({K(Qt::Key_Backspace), T("1"), K(Qt::Key_Return)});
    else
      Strike({K(Qt::Key_Escape)});
    EXPECT_EQ(prompts_.shown.size(), 1u);
    EXPECT_TRUE(supports->CellEditor().isHidden());
    EXPECT_EQ(supports->GetCellText(1, 2), corrected ? "1" : "0");
    app_.reset();
  }
}

// A value typed and then a click into another window: the value goes into
// its cell, and the keys after the click go where the click put the focus.
TEST_F(TypedKeys, AfterAClickElsewhereTheKeysGoThere) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  Frame().OpenWindow(10);
  Settle();
  auto* sections = static_cast<CChildSecFrame*>(Frame().GetOpenFrame(10));
  ASSERT_NE(sections, nullptr);
  Frame().MdiArea()->tileSubWindows();
  Frame().MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(NodeFrame()));
  Settle();
  TypeInto(*grid, 2, 2, QStringLiteral("95"));

  QLineEdit* number = sections->Bar(0)->Combo(1153)->lineEdit();
  WindowInput::Click(number);
  Type(QStringLiteral("7"));
  EXPECT_EQ(XOf(2), 95.0);
  EXPECT_EQ(number->text(), QStringLiteral("7"));
  EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), sections);
  EXPECT_TRUE(grid->CellEditor().isHidden());
}

// A click on the data check's result window while a value is typed brings
// that window forward, as it does without typing.
TEST_F(TypedKeys, AClickOnTheErrorListBringsItForward) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  Frame().OnRunDataCheck(1);
  Settle();
  QMdiSubWindow* errors = Frame().GetOpenFrame(17);
  ASSERT_NE(errors, nullptr);
  ASSERT_NE(g_pErrorListView, nullptr);
  Frame().MdiArea()->tileSubWindows();
  TypeInto(*grid, 2, 2, QStringLiteral("95"));
  ASSERT_EQ(Frame().MdiArea()->activeSubWindow(), qobject_cast<QMdiSubWindow*>(NodeFrame()));
  WindowInput::Click(g_pErrorListView->viewport(), QPoint(5, 5));
  EXPECT_EQ(XOf(2), 95.0);
  EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), errors);
}

// Closing a window with a refused value asks whether to drop it; OK closes
// it, the value dropped (another window keeps the document open).
TEST_F(TypedKeys, ARefusedValueNeverHoldsAWindowOpen) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  Frame().OpenWindow(3);
  Settle();
  Frame().MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(NodeFrame()));
  TypeInto(*grid, 2, 2, QString::fromUtf8("9😀"));
  prompts_.answers = {vorn::Answer::ok, vorn::Answer::cancel};
  auto* frame = qobject_cast<QMdiSubWindow*>(NodeFrame());
  EXPECT_FALSE(frame->close());
  ASSERT_EQ(prompts_.shown.size(), 2u);
  EXPECT_EQ(prompts_.shown[1], "入力中の値は入力できないため、破棄して閉じます。\nよろしいですか？");
  EXPECT_EQ(grid->CellEditor().text(), QString::fromUtf8("9😀"));

  prompts_.answers = {vorn::Answer::ok, vorn::Answer::ok};
  EXPECT_TRUE(frame->close());
  Settle();
  ASSERT_NE(Doc(), nullptr);
  EXPECT_EQ(XOf(2), 1.5);
  EXPECT_EQ(g_bModified, 0);
}

}  // namespace
