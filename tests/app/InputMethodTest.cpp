// Text typed through an input method into the grid, as the platform's input
// method sends it to the focus object: a composition cancelled leaves the
// cell as it was, digits committed full-width are the number they spell,
// and the text is judged before it reaches another window as a key is.
#include <QMdiArea>

#include "TypingTestSupport.h"
#include "support/InputMethod.h"

namespace {

class InputMethodTyping : public TypingShellTest {};

// Nodes 1 to 4 at X 0, 1.5, 3 and 4.5: a composition begun on node 4's X,
// in the cell or in its editor opened with F2, and cancelled; the input
// method still remembers it and would commit it at the next focus change.
// Whatever comes next leaves the cell as it was, and the program answering.
TEST_F(InputMethodTyping, ACancelledCompositionLeavesTheCellAsItWas) {
  enum class Then { enter, clickOnAnotherCell, keyOnAnotherCell };
  struct Case {
    const char* name;
    bool editorOpen;
    Then then;
  };
  const Case cases[] = {
      {"then Enter", false, Then::enter},
      {"then a click on another cell", false, Then::clickOnAnotherCell},
      {"then a value typed into another cell", false, Then::keyOnAnotherCell},
      {"in its editor, then Enter", true, Then::enter},
      {"in its editor, then a click on another cell", true, Then::clickOnAnotherCell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFlexView* grid = StartActive(4);
    ASSERT_NE(grid, nullptr);
    ClickCell(*grid, 4, 2);
    if (c.editorOpen) Key(Qt::Key_F2);
    InputMethod::Compose(QStringLiteral("１２"), false);
    EXPECT_EQ(grid->CellEditor().isHidden(), !c.editorOpen);
    switch (c.then) {
      case Then::enter: Key(Qt::Key_Return); break;
      case Then::clickOnAnotherCell: ClickCell(*grid, 2, 2); break;
      case Then::keyOnAnotherCell:
        ClickCell(*grid, 2, 2);
        Key(Qt::Key_3);
        Key(Qt::Key_Return);
        EXPECT_EQ(XOf(2), 3);
        break;
    }
    EXPECT_TRUE(grid->CellEditor().isHidden());
    EXPECT_EQ(XOf(4), 4.5);
    EXPECT_EQ(g_bModified, c.then == Then::keyOnAnotherCell ? 1 : 0);
    EXPECT_TRUE(prompts_.shown.empty());
    app_.reset();
  }
}

// A composition begun over the selected text being typed takes it away;
// cancelled, it leaves that text as it was.
TEST_F(InputMethodTyping, ACancelledCompositionKeepsTheTextTyped) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  TypeInto(*grid, 4, 2, QStringLiteral("12"));
  Key(Qt::Key_A, Qt::ControlModifier);
  InputMethod::Compose(QStringLiteral("さん"), false);
  EXPECT_EQ(grid->CellEditor().text(), QStringLiteral("12"));
  Key(Qt::Key_Return);
  EXPECT_EQ(XOf(4), 12);
}

// Digits committed full-width, with a sign, a point or an exponent, are the
// number they spell, typed alone, as a series or in a text column as typed.
TEST_F(InputMethodTyping, FullWidthDigitsAreTheNumberTheySpell) {
  struct Case {
    const char* name;
    int row;
    const char* committed;
    double x4;
  };
  const Case cases[] = {
      {"a point", 4, "４５．２５", 45.25},
      {"a minus sign", 4, "－５", -5},
      {"the minus sign", 4, "−５", -5},
      {"an exponent", 4, "１ｅ－７", 1e-7},
      {"half and full width", 4, "４5．２", 45.2},
      {"a series", 2, "７，９", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFlexView* grid = StartActive(4);
    ASSERT_NE(grid, nullptr);
    ClickCell(*grid, c.row, 2);
    InputMethod::Compose(QString::fromUtf8(c.committed));
    Key(Qt::Key_Return);
    EXPECT_TRUE(prompts_.shown.empty());
    EXPECT_EQ(XOf(4), c.x4);
    EXPECT_FALSE(Doc()->DataMng().m_nodes.At(3)->IsComment());
    app_.reset();
  }
}

// An input method ends a composition whose focus object changes: the grid
// keeps the keyboard while the composition goes on, and hands it to the edit
// showing it once the text is committed.
TEST_F(InputMethodTyping, TheGridKeepsTheKeyboardWhileACompositionGoesOn) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  ClickCell(*grid, 4, 2);
  QObject* composing = QGuiApplication::focusObject();
  InputMethod::PreEdit(QStringLiteral("４"));
  InputMethod::PreEdit(QStringLiteral("４５"));
  EXPECT_FALSE(grid->CellEditor().isHidden());
  EXPECT_EQ(QGuiApplication::focusObject(), composing);
  InputMethod::Commit(QStringLiteral("４５．２５"));
  EXPECT_EQ(QGuiApplication::focusObject(), &grid->CellEditor());
  Key(Qt::Key_Return);
  EXPECT_EQ(XOf(4), 45.25);
}

// A word with full-width digits is a word: in a number column it makes the
// row a comment row, holding the word as typed.
TEST_F(InputMethodTyping, AWordWithFullWidthDigitsStaysAWord) {
  CFlexView* grid = StartActive(4);
  ASSERT_NE(grid, nullptr);
  ClickCell(*grid, 4, 2);
  InputMethod::Compose(QStringLiteral("第１径間"));
  Key(Qt::Key_Return);
  const CMxRecord* row = Doc()->DataMng().m_nodes.At(3);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->IsComment());
  EXPECT_EQ(row->GetComment(), "第１径間");
}

// "77" typed into node 4's X and not entered; the keyboard then in the
// restraints' window: the first text an input method sends there stores the
// value before anything opens there.
TEST_F(InputMethodTyping, InputMethodTextInAnotherWindowStoresTheValueFirst) {
  CFlexView* nodes = StartActive(4);
  ASSERT_NE(nodes, nullptr);
  Frame().OpenWindow(3);
  Settle();
  auto* supportsFrame = Frame().GetOpenFrame(3);
  auto* supports = qobject_cast<CFlexView*>(dynamic_cast<CChildFrame*>(supportsFrame)->ActivePane());
  ASSERT_NE(supports, nullptr);
  TypeInto(*nodes, 4, 2, QStringLiteral("77"));
  supportsFrame->mdiArea()->setActiveSubWindow(supportsFrame);
  supports->setFocus();
  ASSERT_EQ(QGuiApplication::focusObject(), supports);

  InputMethod::PreEdit(QStringLiteral("１"));
  EXPECT_EQ(XOf(4), 77);
  EXPECT_TRUE(nodes->CellEditor().isHidden());
  InputMethod::Cancel();
  EXPECT_TRUE(supports->CellEditor().isHidden());
  EXPECT_TRUE(prompts_.shown.empty());
}

// F2 or a double click, then Enter or Tab, with the text as it opened: the
// value keeps every digit it holds beyond those shown, no step is recorded
// and the model is not marked modified.
TEST_F(InputMethodTyping, AnUntouchedEditWritesNothing) {
  struct Case {
    const char* name;
    const char* typed;
    double x4;
    std::vector<Qt::Key> keys;  // Qt::Key_unknown: a double click on the cell
  };
  const Case cases[] = {
      {"F2 and Enter", "1e-7", 1e-7, {Qt::Key_F2, Qt::Key_Return}},
      {"a double click and Enter", "-8.123456789", -8.123456789, {Qt::Key_unknown, Qt::Key_Return}},
      {"F2, a digit, BackSpace and Tab", "20.1234571", 20.1234571,
       {Qt::Key_F2, Qt::Key_5, Qt::Key_Backspace, Qt::Key_Tab}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFlexView* grid = StartActive(4);
    ASSERT_NE(grid, nullptr);
    EnterInto(*grid, 4, 2, QString::fromUtf8(c.typed));
    ASSERT_EQ(XOf(4), c.x4);
    g_bModified = 0;
    ClickCell(*grid, 4, 2);
    for (Qt::Key key : c.keys) {
      if (key == Qt::Key_unknown)
        WindowInput::DoubleClick(grid->viewport(), CellPoint(*grid, 4, 2));
      else
        Key(key);
    }
    EXPECT_TRUE(grid->CellEditor().isHidden());
    EXPECT_EQ(XOf(4), c.x4);
    EXPECT_EQ(g_bModified, 0);
    // The one step to undo is the value typed.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(XOf(4), 4.5);
    app_.reset();
  }
}

}  // namespace
