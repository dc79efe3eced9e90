// A value typed or pasted into grid cells that their rows cannot hold is
// refused with a message naming the cell: nothing is written, the text stays
// in the editor, and the model is not marked modified.
#include <QClipboard>
#include <functional>

#include "GridTestSupport.h"
#include "app/ZVornDoc.h"
#include "records/MxNode.h"

namespace {

class GridValueRefusal : public GridFixture {
 protected:
  // Node 1 at X = 10, a comment row, node 3.
  void FillNodes() {
    data.m_nodes.SetCell(0, 0, "1");
    data.m_nodes.SetCell(0, 1, "10");
    data.m_nodes.SetCell(1, -1, "橋台 A1");
    data.m_nodes.SetCell(2, 0, "3");
    data.m_supports.SetCell(0, 0, "1");
    data.m_nodes.ClearHistory();
    data.m_supports.ClearHistory();
  }
  // F2 on a block edits its first cell and writes the value into every cell.
  void EnterIntoBlock(const char* text) {
    Key(Qt::Key_F2);
    for (int i = 0; i < 12; ++i) Key(Qt::Key_Backspace);
    Enter(QString::fromUtf8(text));
  }
  // The grid window as the document opens it: a change marks the model modified.
  CFlexView& OpenGrid(int kind) {
    CFlexView& grid = Open(kind);
    QObject::connect(&grid, &CFlexView::modelChanged, &grid, [] { g_bModified = 1; });
    return grid;
  }
};

TEST_F(GridValueRefusal, ATypedValueTheRowCannotHoldIsRefusedNamingTheCell) {
  struct Case {
    int kind;  // grid window
    int row, column;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {1, 2, 1, "123456789012", "2行目「節点番号」の「123456789012」は扱える数値の範囲を超えるため、入力できません。"},
      {1, 4, 1, "-2147483649", "4行目「節点番号」の「-2147483649」は扱える数値の範囲を超えるため、入力できません。"},
      {1, 1, 2, "1e400", "1行目「X 座標」の「1e400」は扱える数値の範囲を超えるため、入力できません。"},
      {1, 2, 3, "5", "2行目はコメント行のため、「Y 座標」に「5」は入力できません。"},
      {3, 1, 2, "5", "1行目「X方向拘束」の「5」は0か1ではないため、入力できません。"},
      {3, 1, 4, "10", "1行目「Z方向拘束」の「10」は0か1ではないため、入力できません。"},
      // A number with an exponent is read whole, never cut at its "e".
      {1, 1, 1, "1e10", "1行目「節点番号」の「1e10」は扱える数値の範囲を超えるため、入力できません。"},
      {1, 1, 1, "2.5e9", "1行目「節点番号」の「2.5e9」は扱える数値の範囲を超えるため、入力できません。"},
      {1, 3, 1, "15e-1", "3行目「節点番号」の「15e-1」は整数ではないため、入力できません。"},
  };
  FillNodes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CDataTable& table = c.kind == 1 ? static_cast<CDataTable&>(data.m_nodes) : data.m_supports;
    OpenGrid(c.kind);
    const std::string before = Snapshot(table);
    g_bModified = 0;
    prompts.shown.clear();
    Goto(c.row, c.column);
    Type(QString::fromUtf8(c.text));
    Key(Qt::Key_Return);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0], c.message);
    EXPECT_EQ(Snapshot(table), before);
    EXPECT_EQ(g_bModified, 0);
    EXPECT_FALSE(view->CanUndo());
    // The text stays in its editor for correction, the cursor on its cell.
    EXPECT_FALSE(view->CellEditor().isHidden());
    EXPECT_EQ(view->CellEditor().text(), QString::fromUtf8(c.text));
    EXPECT_EQ(view->CursorRow(), c.row);
    EXPECT_EQ(view->CursorColumn(), c.column);
    Key(Qt::Key_Escape);
  }

  // Corrected, the value goes in and marks the model modified.
  OpenGrid(1);
  g_bModified = 0;
  Goto(1, 1);
  Type(QStringLiteral("123456789012"));
  Key(Qt::Key_Return);
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Backspace);
  Key(Qt::Key_Return);
  ASSERT_NE(data.m_nodes.At(0), nullptr);
  EXPECT_EQ(data.m_nodes.At(0)->m_nNo, 123456789);
  EXPECT_EQ(g_bModified, 1);
}

// A whole number with an exponent goes in whole, typed, as a series, into a
// block or pasted; one beyond an int is refused the same way in each.
TEST_F(GridValueRefusal, ANumberWithAnExponentIsTakenWholeOrRefusedInEveryEntry) {
  FillNodes();
  OpenGrid(1);
  const auto number = [this](int row) { return data.m_nodes.At(row - 1) ? data.m_nodes.At(row - 1)->m_nNo : -1; };
  Goto(1, 1);
  Enter(QStringLiteral("1E+05"));
  EXPECT_EQ(number(1), 100000);
  Goto(4, 1);
  Enter(QStringLiteral("2e3,2.002e3"));
  EXPECT_EQ(number(4), 2000);
  EXPECT_EQ(number(6), 2002);
  Goto(4, 1);
  view->SetExtent(1, 0);
  EnterIntoBlock("3e1");
  EXPECT_EQ(number(4), 30);
  EXPECT_EQ(number(5), 30);
  Goto(6, 1);
  QGuiApplication::clipboard()->setText(QStringLiteral("4.5e1\t1\r\n"));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(number(6), 45);
  EXPECT_TRUE(prompts.shown.empty());

  const std::string before = Snapshot(data.m_nodes);
  Goto(1, 1);
  Enter(QStringLiteral("1e10,1e10"));
  Key(Qt::Key_Escape);
  view->SetExtent(1, 0);
  EnterIntoBlock("3e9");
  Key(Qt::Key_Escape);
  QGuiApplication::clipboard()->setText(QStringLiteral("1e10\r\n"));
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(prompts.shown.size(), 3u);
  EXPECT_EQ(prompts.shown[0],
            "1行目「節点番号」の「10000000000.00000000000000」は扱える数値の範囲を超えるため、入力できません。");
  EXPECT_EQ(prompts.shown[1], "1行目「節点番号」の「3e9」は扱える数値の範囲を超えるため、入力できません。");
  EXPECT_EQ(prompts.shown[2], "1行目「節点番号」の「1e10」は扱える数値の範囲を超えるため、貼り付けできません。");
  EXPECT_EQ(Snapshot(data.m_nodes), before);
}

// A pasted "$" line makes its row a comment row, which takes no value after
// the comment: such a paste is refused as typing would be, naming the cell.
TEST_F(GridValueRefusal, APastedCommentRefusesTheValuesAfterIt) {
  FillNodes();
  OpenGrid(1);
  const std::string before = Snapshot(data.m_nodes);
  g_bModified = 0;
  Goto(1, 1);
  QGuiApplication::clipboard()->setText(QStringLiteral("$note\t5\r\n"));
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "1行目はコメント行のため、「X 座標」に「5」は貼り付けできません。");
  EXPECT_EQ(Snapshot(data.m_nodes), before);
  EXPECT_EQ(g_bModified, 0);
  EXPECT_FALSE(view->CanUndo());
}

// The model is marked modified by a change, not by an entry that leaves
// every cell as it was; such an entry records no step either.
TEST_F(GridValueRefusal, AnEntryThatChangesNothingLeavesTheModelUnmarked) {
  FillNodes();
  OpenGrid(1);
  const std::string before = Snapshot(data.m_nodes);
  const int rows = data.m_nodes.GetRowCount();
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"a cell's own value typed again", [this] { Goto(1, 2); Enter(QStringLiteral("10")); }},
      {"a comment's own text pasted again",
       [this] {
         Goto(2, 1);
         QGuiApplication::clipboard()->setText(QStringLiteral("$橋台 A1\r\n"));
         Key(Qt::Key_V, Qt::ControlModifier);
       }},
      {"an empty text below the last row", [this] { Goto(6, 2); Key(Qt::Key_F2); Key(Qt::Key_Return); }},
      {"an empty series of rows below the last", [this] { Goto(6, 1); view->SetExtent(2, 3); Key(Qt::Key_Delete); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    g_bModified = 0;
    step.act();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(Snapshot(data.m_nodes), before);
    EXPECT_EQ(data.m_nodes.GetRowCount(), rows);
    EXPECT_EQ(g_bModified, 0);
    EXPECT_FALSE(view->CanUndo());
  }
  // A changed value marks it.
  Goto(1, 2);
  Enter(QStringLiteral("10.5"));
  EXPECT_EQ(data.m_nodes.At(0)->m_dX, 10.5);
  EXPECT_EQ(g_bModified, 1);
}

TEST_F(GridValueRefusal, ABlockIsAskedCellByCellBeforeAnyIsWritten) {
  FillNodes();
  OpenGrid(1);
  const auto editBlock = [this](int rowExtent, int columnExtent, const char* text) {
    view->SetExtent(rowExtent, columnExtent);
    EnterIntoBlock(text);
  };
  // Rows 1 to 3 of the X column: the comment row's cell refuses, so node 1 keeps its X.
  Goto(1, 2);
  const std::string before = Snapshot(data.m_nodes);
  g_bModified = 0;
  editBlock(2, 0, "5");
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "2行目はコメント行のため、「X 座標」に「5」は入力できません。");
  EXPECT_EQ(Snapshot(data.m_nodes), before);
  EXPECT_EQ(g_bModified, 0);
  Key(Qt::Key_Escape);

  // From the number column on, the number replaces the comment first, as in
  // one cell; a value the row cannot hold is still refused there, in the
  // first cell that cannot hold it.
  Goto(1, 1);
  editBlock(2, 1, "1e400");
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[1], "1行目「節点番号」の「1e400」は扱える数値の範囲を超えるため、入力できません。");
  EXPECT_EQ(Snapshot(data.m_nodes), before);
  Key(Qt::Key_Escape);
  Goto(1, 1);
  editBlock(2, 1, "5");
  EXPECT_EQ(prompts.shown.size(), 2u);
  ASSERT_NE(data.m_nodes.At(1), nullptr);
  EXPECT_FALSE(data.m_nodes.At(1)->IsComment());
  EXPECT_EQ(data.m_nodes.At(1)->m_nNo, 5);
  EXPECT_EQ(data.m_nodes.At(1)->m_dX, 5.0);
  EXPECT_EQ(g_bModified, 1);
}

TEST_F(GridValueRefusal, ASeriesWithAValueItsRowCannotHoldWritesNothing) {
  FillNodes();
  OpenGrid(1);
  const std::string before = Snapshot(data.m_nodes);
  g_bModified = 0;
  Goto(1, 1);
  Type(QStringLiteral("2147483645,2147483650"));
  Key(Qt::Key_Return);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0],
            "4行目「節点番号」の「2147483648.00000000000000」は扱える数値の範囲を超えるため、入力できません。");
  EXPECT_EQ(Snapshot(data.m_nodes), before);
  EXPECT_EQ(g_bModified, 0);
  EXPECT_FALSE(view->CellEditor().isHidden());

  // A series over a comment row's coordinate names that row.
  Key(Qt::Key_Escape);
  Goto(1, 2);
  Type(QStringLiteral("1,3"));
  Key(Qt::Key_Return);
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[1], "2行目はコメント行のため、「X 座標」に「2.00000000000000」は入力できません。");
  EXPECT_EQ(Snapshot(data.m_nodes), before);
}

TEST_F(GridValueRefusal, APasteWithACellItsRowCannotHoldWritesNothing) {
  FillNodes();
  OpenGrid(1);
  const std::string before = Snapshot(data.m_nodes);
  g_bModified = 0;
  Goto(1, 1);
  QGuiApplication::clipboard()->setText(QStringLiteral("7\t1.5\r\n8\t1e400\r\n"));
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "2行目「X 座標」の「1e400」は扱える数値の範囲を超えるため、貼り付けできません。");
  EXPECT_EQ(Snapshot(data.m_nodes), before);
  EXPECT_EQ(g_bModified, 0);
  EXPECT_FALSE(view->CanUndo());
}

}  // namespace
