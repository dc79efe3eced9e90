// Text typed through an input method into the grid, as the platform's input
// method sends it to the focus object: a composition cancelled leaves the
// cell as it was, digits committed full-width are the number they spell,
// and the text is judged before it reaches another window as a key is.
#include <QClipboard>
#include <QInputMethod>
#include <QMdiArea>
#include <QToolBar>
#include <QVBoxLayout>

#include "InputMethodTypingSupport.h"
#include "app/CommandTable.h"
#include "app/GridCommands.h"
#include "support/MenuInput.h"

namespace {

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
  // The keyboard moves once the input method shows the composition no more:
  // moved at the commit, it would make the input method commit it again.
  const int committedAgain = InputMethod::CommittedAgain();
  InputMethod::Commit(QStringLiteral("４５．２５"));
  EXPECT_EQ(QGuiApplication::focusObject(), &grid->CellEditor());
  EXPECT_EQ(InputMethod::CommittedAgain(), committedAgain);
  Key(Qt::Key_Return);
  EXPECT_EQ(XOf(4), 45.25);
}

// "１２" composed on node 4's X (in the cell, or at the end of its text in
// the editor F2 opened) and left showing, then the keyboard leaves it. Under
// either framework it is stored once, where it was typed, as the same keys
// typed without an input method are, and nothing reaches another cell or
// window: whatever the input method's context commits at a focus change or a
// reset, and whatever the input method commits once more after its reset.
TEST_F(InputMethodTyping, ACompositionTheKeyboardLeavesIsStoredOnceWhereItWasTyped) {
  const double typedAtTheEnd = TypedAtTheEndOfNode4();
  enum class Then { clickOnAnotherCell, clickInAnotherWindow, ctrlS, saveButton, menuBarByItsKeys };
  const struct {
    const char* name;
    bool editorOpen;
    Then then;
    bool saved;
  } cases[] = {
      {"in the cell, then a click on another cell", false, Then::clickOnAnotherCell, false},
      {"in its editor, then a click on another cell", true, Then::clickOnAnotherCell, false},
      {"in the cell, then a click in another window", false, Then::clickInAnotherWindow, false},
      {"in its editor, then a click in another window", true, Then::clickInAnotherWindow, false},
      {"in the cell, then Ctrl+S", false, Then::ctrlS, true},
      {"in its editor, then Ctrl+S", true, Then::ctrlS, true},
      {"in the cell, then the toolbar's save button", false, Then::saveButton, true},
      {"in its editor, then the toolbar's save button", true, Then::saveButton, true},
      {"in its editor, then Alt and S", true, Then::menuBarByItsKeys, false},
  };
  for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
    const InputMethod::Acting acting(framework);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(InputMethod::NameOf(framework)) + ": " + c.name);
      CFlexView* grid = StartActive(4);
      ASSERT_NE(grid, nullptr);
      Frame().OpenWindow(3);
      Settle();
      auto* supportsFrame = dynamic_cast<CChildFrame*>(Frame().GetOpenFrame(3));
      auto* supports = qobject_cast<CFlexView*>(supportsFrame->ActivePane());
      ASSERT_NE(supports, nullptr);
      const int supportRows = Doc()->DataMng().m_supports.GetRowCount();
      ClickCell(*grid, 4, 2);
      if (c.editorOpen) Key(Qt::Key_F2);
      InputMethod::Begin(QStringLiteral("１２"));
      switch (c.then) {
        case Then::clickOnAnotherCell: ClickCell(*grid, 2, 2); break;
        case Then::clickInAnotherWindow: WindowInput::Click(supports->viewport(), CellPoint(*supports, 2, 2)); break;
        case Then::ctrlS: Key(Qt::Key_S, Qt::ControlModifier); break;
        case Then::saveButton:
          WindowInput::Click(Frame().ToolBar()->widgetForAction(Frame().Action(command::kFileSave)));
          break;
        case Then::menuBarByItsKeys:
          // The input method takes the letter Alt came with; Alt alone
          // reaches the menu bar, which takes the keyboard.
          Key(Qt::Key_Alt);
          EXPECT_EQ(QApplication::focusWidget(), Frame().menuBar());
          Key(Qt::Key_S);
          break;
      }
      Settle();
      EXPECT_EQ(XOf(4), c.editorOpen ? typedAtTheEnd : 12);
      EXPECT_EQ(XOf(2), 1.5);
      EXPECT_TRUE(grid->CellEditor().isHidden()) << grid->CellEditor().text().toStdString();
      EXPECT_TRUE(supports->CellEditor().isHidden()) << supports->CellEditor().text().toStdString();
      EXPECT_EQ(Doc()->DataMng().m_supports.GetRowCount(), supportRows);
      EXPECT_EQ(g_bModified, c.saved ? 0 : 1);
      EXPECT_TRUE(prompts_.shown.empty());
      app_.reset();
    }
  }
}

// F2 on node 4's X, its text emptied, "１２" composed and left showing, then
// Alt (the input method takes the letter that came with it) and S to the
// menu bar: the cell is 12, never the empty text's 0.
TEST_F(InputMethodTyping, ACompositionInAnEmptiedEditorAtTheMenuBarIsTheValue) {
  OnNode4XUnderEachFramework([&](CFlexView&) {
    Key(Qt::Key_F2);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Backspace);
    InputMethod::Begin(QStringLiteral("１２"));
    Key(Qt::Key_Alt);
    Key(Qt::Key_S);
    Settle();
    Key(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(XOf(4), 12);
  });
}

// "１２" left showing on node 4's X, not being edited; Ctrl reaches the
// program and the grid hands the keyboard to the cell's editor, which commits
// the composition; but the input method had the S of Ctrl+S before it came
// to the reset that followed, and showed the composition once more. Stored
// once, and the document is not saved (the input method took Ctrl+S).
TEST_F(InputMethodTyping, AKeyTheInputMethodTookBeforeItsResetStoresNothingTwice) {
  OnNode4XUnderEachFramework([&](CFlexView& grid) {
    InputMethod::Begin(QStringLiteral("１２"));
    InputMethod::TakesAKeyBeforeTheReset();
    QTest::keyPress(WindowInput::KeyWindow(), Qt::Key_Control);
    EXPECT_EQ(QApplication::focusWidget(), &grid.CellEditor());
    QTest::keyRelease(WindowInput::KeyWindow(), Qt::Key_Control);
    Settle();
    Key(Qt::Key_Return);
    EXPECT_EQ(XOf(4), 12);
    EXPECT_EQ(g_bModified, 1);
  });
}

// A text committed by the input method without a pre-edit, as some input
// methods commit, is typed text however often it comes: "１２" composed into
// node 4's X, "7" typed into node 3's X, then "１２" committed on node 2's X.
TEST_F(InputMethodTyping, TheSameTextCommittedAgainIsStoredAgain) {
  OnNode4XUnderEachFramework([&](CFlexView& grid) {
    InputMethod::Compose(QStringLiteral("１２"));
    Key(Qt::Key_Return);
    EnterInto(grid, 3, 2, QStringLiteral("7"));
    ClickCell(grid, 2, 2);
    InputMethod::Commit(QStringLiteral("１２"));
    Key(Qt::Key_Return);
    EXPECT_EQ(XOf(4), 12);
    EXPECT_EQ(XOf(3), 7);
    EXPECT_EQ(XOf(2), 12);
  });
}

// A composition left showing on node 4's X counts as text typed at every
// door that asks before work goes: it is stored once, where it was typed,
// and the door asks its question (answered Cancel: the program stays as it
// is).
TEST_F(InputMethodTyping, ACompositionShowingAtADoorIsStoredAndTheQuestionAsked) {
  const double typedAtTheEnd = TypedAtTheEndOfNode4();
  using Door = std::function<void(InputMethodTyping&)>;
  const struct {
    const char* name;
    Door door;
    const char* question;
  } doors[] = {
      {"the main window's close", [](InputMethodTyping& t) { t.Frame().windowHandle()->close(); },
       "編集中のﾌｧｲﾙは変更されています.\n保存せずに終了してもよろしいですか？"},
      {"ﾌｧｲﾙ > 新規作成",
       [](InputMethodTyping& t) { ASSERT_TRUE(MenuInput::Choose(t.Frame(), t.Frame().Action(command::kFileNew))); },
       "m.fem への変更を保存しますか?"},
      {"ﾌｧｲﾙ > 開く, once a document is chosen",
       [](InputMethodTyping& t) { ASSERT_TRUE(MenuInput::Choose(t.Frame(), t.Frame().Action(command::kFileOpen))); },
       "編集中のﾌｧｲﾙは変更されています.\n破棄してもよろしいですか？"},
  };
  WriteBytes(folder_.File("other.fem"), ModelFileBytes(2));
  for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
    const InputMethod::Acting acting(framework);
    for (const auto& d : doors) {
      for (const bool editorOpen : {false, true}) {
        SCOPED_TRACE(std::string(InputMethod::NameOf(framework)) + ": " + d.name +
                     (editorOpen ? ", in the F2 editor" : ", in the cell"));
        CFlexView* grid = StartActive(4);
        ASSERT_NE(grid, nullptr);
        ClickCell(*grid, 4, 2);
        if (editorOpen) Key(Qt::Key_F2);
        InputMethod::Begin(QStringLiteral("１２"));
        prompts_.shown.clear();
        prompts_.answers = {vorn::Answer::cancel};
        prompts_.fileNames = {folder_.File("other.fem")};
        d.door(*this);
        Settle();
        ASSERT_FALSE(prompts_.shown.empty());
        EXPECT_EQ(prompts_.shown.back(), d.question);
        EXPECT_TRUE(Frame().isVisible());
        ASSERT_NE(Doc(), nullptr);
        EXPECT_EQ(XOf(4), editorOpen ? typedAtTheEnd : 12);
        EXPECT_EQ(XOf(2), 1.5);
        EXPECT_TRUE(grid->CellEditor().isHidden()) << grid->CellEditor().text().toStdString();
        EXPECT_EQ(g_bModified, 1);
        app_.reset();
      }
    }
  }
}

// A handler that moves the focus while it handles a pre-edit gets no repeat
// of it while it handles the event, so that it does not move the focus
// again, and again; the composition is committed to it once it has handled
// the event. One that moves the focus while it handles a commit makes the
// context commit once more what it still remembers: no text typed. Nothing
// reaches the widget the focus went to.
TEST(CompositionDelivery, AHandlerThatMovesTheFocusGetsTheCompositionOnce) {
  TestApplication();
  for (const bool atACommit : {false, true}) {
    for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
      SCOPED_TRACE(std::string(InputMethod::NameOf(framework)) + (atACommit ? ", at a commit" : ", at a pre-edit"));
      const InputMethod::Acting acting(framework);
      TwoFields<CHandingOn> fields;
      ASSERT_TRUE(fields.Ready());
      fields.first->atACommit = atACommit;
      InputMethod::PreEdit(QStringLiteral("１"));
      fields.first->next = fields.second;
      if (atACommit)
        InputMethod::Compose(QStringLiteral("１２"));
      else
        InputMethod::PreEdit(QStringLiteral("１２"));
      Settle();  // what the input method sends after its reset
      EXPECT_EQ(QApplication::focusWidget(), fields.second);
      EXPECT_EQ(fields.first->text(), QStringLiteral("１２"));
      EXPECT_EQ(fields.second->text(), QString());
    }
  }
}

// A window that goes while a composition shows in it leaves nothing that
// takes the next texts committed elsewhere for the input method's own:
// "橋脚B" committed into a field, the field cleared, and committed again.
TEST(CompositionDelivery, ATextCommittedAfterAWindowWentWithAComposition) {
  TestApplication();
  for (const InputMethod::Framework framework : InputMethod::kFrameworks) {
    SCOPED_TRACE(InputMethod::NameOf(framework));
    const InputMethod::Acting acting(framework);
    auto* going = new QLineEdit;
    going->show();
    going->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(going));
    InputMethod::PreEdit(QStringLiteral("あ"));
    delete going;
    Settle();
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    InputMethod::Commit(QStringLiteral("橋脚B"));
    EXPECT_EQ(field.text(), QStringLiteral("橋脚B"));
    field.clear();
    InputMethod::Commit(QStringLiteral("橋脚B"));
    EXPECT_EQ(field.text(), QStringLiteral("橋脚B"));
  }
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

// The input method opens its window (the candidate list) where the grid says
// the text typed will go: over the cursor cell, wherever the grid was
// scrolled, and told to it again each time the cursor moves, as a platform's
// input context reads it when told (QInputMethod::cursorRectangleChanged).
TEST_F(InputMethodTyping, TheInputMethodOpensItsWindowAtTheCursorCell) {
  CFlexView* grid = StartActive(40);
  ASSERT_NE(grid, nullptr);
  QInputMethod* inputMethod = QGuiApplication::inputMethod();
  QRect told;
  const QObject listening;  // the connection ends with the test
  QObject::connect(inputMethod, &QInputMethod::cursorRectangleChanged, &listening,
                   [&] { told = inputMethod->cursorRectangle().toRect(); });
  // The cell in the coordinates of its window, where a click on it lands.
  const auto cellInWindow = [&](int row, int column) {
    QRect cell;
    EXPECT_TRUE(grid->GetCellRect(row, column, cell));
    const QPoint centre = grid->viewport()->mapTo(grid->window(), CellPoint(*grid, row, column));
    return cell.translated(centre - cell.center());
  };
  const struct {
    const char* name;
    int wheelNotches;  // turned down over the grid first
    int row, column;
  } cases[] = {{"node 2's X", 0, 2, 2}, {"node 11's Z, scrolled", -2, 11, 4}, {"node 12's Y", 0, 12, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.wheelNotches != 0) {
      WindowInput::Wheel(grid->viewport(), grid->viewport()->rect().center(), c.wheelNotches);
      ASSERT_GT(grid->FirstRow(), 1);
    }
    ClickCell(*grid, c.row, c.column);
    const QRect cell = cellInWindow(c.row, c.column);
    EXPECT_EQ(inputMethod->cursorRectangle().toRect(), cell);
    EXPECT_EQ(told, cell);
  }
}

}  // namespace
