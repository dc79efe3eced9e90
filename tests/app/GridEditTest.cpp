// Typing into grid cells: the commit, the direction after Enter, the edit
// history, and numeric series.
#include <cmath>
#include <new>
#include <utility>

#include "GridTestSupport.h"
#include "app/ZVornDoc.h"
#include "history/UndoStep.h"
#include "platform/qt/Guarded.h"
#include "records/MxElement.h"
#include "records/MxNode.h"
#include "support/InputMethod.h"

namespace {

std::string Card(CMxRecord& row) {
  std::string out;
  row.WriteCard(out);
  return out;
}

class GridEdit : public GridFixture {
 protected:
  // X of node row r (from 1); NaN for an empty slot.
  double X(int row) {
    CMxNode* node = data.m_nodes.At(row - 1);
    return node ? node->m_dX : std::nan("");
  }
};

TEST_F(GridEdit, TypingIntoNodeAndElementCellsSetsTheFieldsAsTheRowsDo) {
  Open(1);
  const char* nodeCells[] = {"7", "12.5", "-3e2", "0.125"};
  for (int c = 0; c < 4; ++c) {
    Goto(1, c + 1);
    Enter(QString::fromUtf8(nodeCells[c]));
  }
  CMxNode expectedNode;
  for (int c = 0; c < 4; ++c) expectedNode.SetField(c, nodeCells[c]);
  ASSERT_NE(data.m_nodes.At(0), nullptr);
  EXPECT_EQ(Card(*data.m_nodes.At(0)), Card(expectedNode));

  // A word in a numeric column turns the row into a comment row.
  Goto(2, 2);
  Enter(QStringLiteral("橋台 A1"));
  ASSERT_NE(data.m_nodes.At(1), nullptr);
  EXPECT_EQ(data.m_nodes.At(1)->GetComment(), "橋台 A1");

  g_nEnterMove = 1;
  Open(2);
  const char* elementCells[] = {"5", "3", "1", "2"};
  for (const char* cell : elementCells) Enter(QString::fromUtf8(cell));
  CMxElement expectedElement;
  for (int c = 0; c < 4; ++c) expectedElement.SetField(c, elementCells[c]);
  ASSERT_NE(data.m_elements.At(0), nullptr);
  EXPECT_EQ(Card(*data.m_elements.At(0)), Card(expectedElement));
  EXPECT_EQ(view->CursorRow(), 2);
  EXPECT_EQ(view->CursorColumn(), 1);
}

TEST_F(GridEdit, EnterMovesByTheSettingAndEscDropsTheEdit) {
  Open(1);
  Key(Qt::Key_Return);
  EXPECT_EQ(view->CursorRow(), 2);
  g_nEnterMove = 1;
  Key(Qt::Key_Return);
  EXPECT_EQ(view->CursorColumn(), 2);
  Goto(2, 4);
  Key(Qt::Key_Return);  // from the last column to column 1 of the next row
  EXPECT_EQ(view->CursorRow(), 3);
  EXPECT_EQ(view->CursorColumn(), 1);

  // Every committing key of the editor moves by the setting, not by itself.
  Type("4");
  Key(Qt::Key_Down);
  EXPECT_EQ(view->CursorRow(), 3);
  EXPECT_EQ(view->CursorColumn(), 2);
  EXPECT_EQ(data.m_nodes.At(2)->m_nNo, 4);

  // Right with the caret inside the text only moves the caret.
  g_nEnterMove = 0;
  Type("123");
  Key(Qt::Key_Left);
  Key(Qt::Key_Right);
  EXPECT_FALSE(view->CellEditor().isHidden());
  Key(Qt::Key_Escape);
  EXPECT_TRUE(view->CellEditor().isHidden());
  EXPECT_EQ(data.m_nodes.At(2)->m_dX, 0.0);
  Key(Qt::Key_Down);
  EXPECT_EQ(view->CursorRow(), 4);

  // The node grid stops at row 20000.
  Goto(20000, 1);
  Key(Qt::Key_Return);
  EXPECT_EQ(view->CursorRow(), 20000);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(view->CursorRow(), 20000);
}

TEST_F(GridEdit, UndoAndRedoRestoreTheRowsByteForByte) {
  Open(1);
  for (const char* text : {"1", "2", "3"}) Enter(QString::fromUtf8(text));
  Goto(1, 2);
  Enter("10.5");
  const std::string before = Snapshot(data.m_nodes);

  // Write 5 over a block of two rows and two columns.
  Goto(1, 2);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_F2);
  Key(Qt::Key_A, Qt::ControlModifier);
  Enter("5");
  EXPECT_EQ(X(1), 5.0);
  EXPECT_EQ(data.m_nodes.At(1)->m_dY, 5.0);
  const std::string after = Snapshot(data.m_nodes);
  ASSERT_NE(after, before);

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(data.m_nodes), before);
  EXPECT_EQ(view->CursorRow(), 1);
  EXPECT_EQ(view->CursorColumn(), 1);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(data.m_nodes), after);
  Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Snapshot(data.m_nodes), before);

  // Delete clears the block; rows that become empty leave the table.
  Goto(1, 1);
  view->SetExtent(2, 3);
  Key(Qt::Key_Delete);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(data.m_nodes.At(r), nullptr);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(data.m_nodes), before);
}

// An undo or a redo whose redraw fails is one change undone whole: the rows,
// the history and the modified mark are as they were when the program says
// the operation was stopped, and the step is still there to undo or redo.
TEST_F(GridEdit, AnUndoOrRedoWhoseRedrawFailsChangesNothing) {
  for (const bool undo : {true, false}) {
    SCOPED_TRACE(undo ? "undo" : "redo");
    data.m_nodes.Clear();
    Open(1);
    // As the document's window marks the model modified.
    QObject::connect(view.get(), &CFlexView::modelChanged, [] { g_bModified = 1; });
    Enter("1");
    Goto(1, 2);
    Enter("10.5");
    if (!undo) Key(Qt::Key_Z, Qt::ControlModifier);
    const std::string before = Snapshot(data.m_nodes);
    const int position = data.m_nodes.GetUndoPosition();
    const int cursorRow = view->CursorRow();
    g_bModified = 0;
    prompts.shown.clear();

    bool fail = true;
    const QMetaObject::Connection failing = QObject::connect(view.get(), &CFlexView::modelChanged, [&] {
      if (std::exchange(fail, false)) throw std::bad_alloc();
    });
    Key(undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
    QObject::disconnect(failing);
    EXPECT_EQ(prompts.shown, std::vector<std::string>{vorn::FailureText("ﾒﾓﾘ不足")});
    EXPECT_EQ(Snapshot(data.m_nodes), before);
    EXPECT_EQ(data.m_nodes.GetUndoPosition(), position);
    EXPECT_EQ(view->CanUndo(), true);
    EXPECT_EQ(view->CanRedo(), !undo);
    EXPECT_EQ(g_bModified, 0);
    EXPECT_EQ(view->CursorRow(), cursorRow);

    // The step the failure left in force comes off as it would have.
    Key(undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(X(1), undo ? 0.0 : 10.5);
    EXPECT_EQ(g_bModified, 1);
  }
}

TEST_F(GridEdit, TypedTextIsClassifiedAsValueSeriesOrText) {
  struct Case {
    const char* text;
    int kind;
  } cases[] = {
      {"", 1},        {"1e5", 1},      {"-2.5E-3", 1}, {" 42 ", 1}, {"-", 1},      {".", 1},
      {"1,10,3", 2},  {"10,1", 2},     {"1,2,3,4", 0}, {"1.2.3", 0}, {"1-2", 0},   {"1e5e", 0},
      {"abc", 0},     {"1,-2e-1", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(CFlexView::ClassifyInput(c.text), c.kind) << c.text;
}

TEST_F(GridEdit, SeriesFillRowsDownFromTheCursor) {
  struct Case {
    const char* text;
    std::vector<double> values;
  } cases[] = {
      {"1,10,3", {1, 4, 7, 10}},
      {"1,10,4", {1, 5, 9}},
      {"10,1", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"1,1", {1}},
      {"0.5,1.5,-0.5", {0.5, 1.0, 1.5}},
  };
  for (const Case& c : cases) {
    data.m_nodes.Clear();
    Open(1);
    Goto(1, 2);
    Enter(QString::fromUtf8(c.text));
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_DOUBLE_EQ(X(static_cast<int>(i) + 1), c.values[i]) << c.text;
    EXPECT_TRUE(std::isnan(X(static_cast<int>(c.values.size()) + 1))) << c.text;
    EXPECT_TRUE(prompts.shown.empty()) << c.text;
  }
}

TEST_F(GridEdit, LongSeriesAskFirstAndABlockBoundsTheSeries) {
  Open(1);
  Goto(1, 2);
  prompts.answers = {vorn::Answer::cancel};
  Enter("1,20");
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "20行が追加されます");
  EXPECT_EQ(data.m_nodes.GetRowCount(), 0);
  EXPECT_FALSE(view->CanUndo());
  // Cancelled, the series stays in its editor; Enter asks again.
  ASSERT_FALSE(view->CellEditor().isHidden());
  EXPECT_EQ(view->CellEditor().text(), QStringLiteral("1,20"));

  Key(Qt::Key_Return);
  EXPECT_EQ(prompts.shown.size(), 2u);
  EXPECT_TRUE(view->CellEditor().isHidden());
  EXPECT_EQ(data.m_nodes.GetRowCount(), 20);
  EXPECT_DOUBLE_EQ(X(20), 20);

  // A block of rows 5..9 takes only five values.
  Goto(5, 3);
  view->SetExtent(4, 0);
  Key(Qt::Key_F2);
  Key(Qt::Key_A, Qt::ControlModifier);
  Enter("1,100,1");
  for (int r = 5; r <= 9; ++r) EXPECT_DOUBLE_EQ(data.m_nodes.At(r - 1)->m_dY, r - 4);
  EXPECT_EQ(data.m_nodes.At(9)->m_dY, 0.0);
}

TEST_F(GridEdit, SeriesPastTheLimitOrNotFiniteWriteNothing) {
  struct Case {
    int row;
    const char* text;
    const char* message;
  } cases[] = {
      {1, "1,1e12", "連続入力の1000000000000行は行数の上限(20000行)を超えるため、入力できません。"},
      {19990, "1,20", "連続入力の20行は行数の上限(20000行)を超えるため、入力できません。"},
      {1, "1e400,1", "連続入力の値が正しくないため、入力できません。"},
      {1, "-1e400,1e400", "連続入力の値が正しくないため、入力できません。"},
      {1, "1,2,1e-320", "連続入力の値が正しくないため、入力できません。"},
  };
  for (const Case& c : cases) {
    prompts.shown.clear();
    Open(1);
    Goto(c.row, 2);
    Enter(QString::fromUtf8(c.text));
    EXPECT_EQ(data.m_nodes.GetRowCount(), 0) << c.text;
    EXPECT_FALSE(view->CanUndo()) << c.text;
    ASSERT_EQ(prompts.shown.size(), 1u) << c.text;
    EXPECT_EQ(prompts.shown[0], c.message) << c.text;
    // The text stays in its editor for correction.
    EXPECT_FALSE(view->CellEditor().isHidden()) << c.text;
    EXPECT_EQ(view->CellEditor().text(), QString::fromUtf8(c.text));
    EXPECT_EQ(view->CursorRow(), c.row) << c.text;
  }
}

TEST_F(GridEdit, CharactersOutsideCodePage932AreRefusedWithTheTextKept) {
  Open(1);
  Goto(1, 2);
  Type(QString::fromUtf8("点😀"));
  Key(Qt::Key_Return);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "シフトJISで表せない文字が含まれているため、入力できません。");
  EXPECT_EQ(data.m_nodes.GetRowCount(), 0);
  EXPECT_FALSE(view->CellEditor().isHidden());
  EXPECT_EQ(view->CellEditor().text(), QString::fromUtf8("点😀"));
  EXPECT_EQ(view->CursorRow(), 1);

  // A click elsewhere refuses it again and keeps the text for correction.
  WindowInput::Click(view->viewport(), CellCentre(4, 3));
  EXPECT_EQ(prompts.shown.size(), 2u);
  EXPECT_FALSE(view->CellEditor().isHidden());
  EXPECT_EQ(view->CursorRow(), 1);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Return);
  ASSERT_NE(data.m_nodes.At(0), nullptr);
  EXPECT_EQ(data.m_nodes.At(0)->GetComment(), "点");
}

TEST_F(GridEdit, TabCommitsTheCellAndMovesAColumnAndACommitGoesToTheEditedCell) {
  for (int r = 0; r < 3; ++r) {
    auto* node = new CMxNode();
    node->m_nNo = r + 1;
    node->m_dX = r + 1;
    data.m_nodes.AddRow(node);
  }
  Open(1);
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  auto press = [this](Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Key(key, modifiers);
    Type(text);
  };
  auto node = [&](int row) { return data.m_nodes.At(row - 1); };

  // Tab commits the cell and moves one column right; what follows goes into
  // that cell, never onto the value before.
  Goto(5, 1);
  Type(QStringLiteral("500"));
  press(Qt::Key_Tab, QStringLiteral("10"));
  press(Qt::Key_Return);
  ASSERT_NE(node(5), nullptr);
  EXPECT_EQ(node(5)->m_nNo, 500);
  EXPECT_EQ(node(5)->m_dX, 10.0);
  EXPECT_EQ(view->CursorRow(), 6);
  EXPECT_EQ(view->CursorColumn(), 2);

  Goto(6, 2);
  Type(QStringLiteral("12.5"));
  press(Qt::Key_Tab, QStringLiteral("3"));
  EXPECT_EQ(X(6), 12.5);
  EXPECT_EQ(view->CursorColumn(), 3);
  EXPECT_EQ(view->CellEditor().text(), QStringLiteral("3"));
  press(Qt::Key_Tab);
  EXPECT_EQ(node(6)->m_dY, 3.0);
  EXPECT_EQ(view->CursorRow(), 6);
  EXPECT_EQ(view->CursorColumn(), 4);
  EXPECT_TRUE(view->CellEditor().isHidden());
  EXPECT_EQ(QApplication::focusWidget(), view.get());

  // Shift+Tab commits and moves one column left.
  Goto(7, 3);
  Type(QStringLiteral("7"));
  press(Qt::Key_Backtab, QStringLiteral("8"), Qt::ShiftModifier);
  press(Qt::Key_Return);
  ASSERT_NE(node(7), nullptr);
  EXPECT_EQ(node(7)->m_dY, 7.0);
  EXPECT_EQ(X(7), 8.0);

  // Without an edit Tab and Shift+Tab move the cursor and keep the focus in the grid.
  Goto(1, 1);
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  EXPECT_EQ(view->CursorColumn(), 3);
  press(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
  EXPECT_EQ(view->CursorColumn(), 2);
  EXPECT_EQ(QApplication::focusWidget(), view.get());
  // In the last column Tab commits and stays; a refused text stays in the editor.
  Goto(1, 4);
  press(Qt::Key_Tab, QStringLiteral("4"));
  press(Qt::Key_Tab);
  EXPECT_EQ(data.m_nodes.At(0)->m_dZ, 4.0);
  EXPECT_EQ(view->CursorColumn(), 4);
  Type(QStringLiteral("5"));
  Type(QString::fromUtf8("😀"));
  press(Qt::Key_Tab);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_FALSE(view->CellEditor().isHidden());
  EXPECT_EQ(data.m_nodes.At(0)->m_dZ, 4.0);
  press(Qt::Key_Escape);

  // A mouse click commits into the cell the text was typed into.
  Goto(2, 2);
  Type(QStringLiteral("7"));
  WindowInput::Click(view->viewport(), CellCentre(1, 2));
  EXPECT_EQ(X(2), 7.0);
  EXPECT_EQ(view->CursorRow(), 1);
  Goto(3, 2);
  Enter("78");

  // Keys and composed text that reach the grid during an edit go on with it.
  Goto(4, 2);
  Type(QStringLiteral("7"));
  view->setFocus();
  Type(QStringLiteral("9"));
  InputMethod::Commit(QStringLiteral("点"));
  press(Qt::Key_Return);
  ASSERT_NE(data.m_nodes.At(3), nullptr);
  EXPECT_EQ(data.m_nodes.At(3)->GetComment(), "79点");

  // A jump from the error list moves the cursor while the edit is pending:
  // the text still goes to the cell it was typed into.
  Goto(1, 2);
  Type(QStringLiteral("5"));
  g_CurrentError.Set(1, 1, 2, 3, 0, 0, 0, nullptr);
  view->GotoPendingError();
  g_CurrentError.Clear();
  press(Qt::Key_Return);
  EXPECT_EQ(X(1), 5.0);
  EXPECT_EQ(data.m_nodes.At(2)->m_dZ, 0.0);
  EXPECT_EQ(X(3), 78.0);
  EXPECT_EQ(view->CursorRow(), 2);
}

TEST_F(GridEdit, TextColumnsTakeTypedTextInTheirOwnCell) {
  Open(2001);
  Enter("12");
  Goto(1, 2);
  Enter(QStringLiteral("阪神高速3号"));
  CMxRecord* row = data.GetTableById(2001)->GetRow(0);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->IsComment());
  EXPECT_EQ(row->GetFieldValue(1), "阪神高速3号");
  EXPECT_TRUE(view->IsTextColumn(2));
  EXPECT_FALSE(view->IsTextColumn(1));
}

}  // namespace
