// A value typed or pasted into grid cells that their rows cannot hold is
// refused with a message naming the cell: nothing is written, the text stays
// in the editor, and the model is not marked modified.
#include <QClipboard>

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

TEST_F(GridValueRefusal, ABlockIsAskedCellByCellBeforeAnyIsWritten) {
  FillNodes();
  OpenGrid(1);
  // F2 on a block edits its first cell and writes the value into every cell.
  const auto editBlock = [this](int rowExtent, int columnExtent, const char* text) {
    view->SetExtent(rowExtent, columnExtent);
    Key(Qt::Key_F2);
    for (int i = 0; i < 12; ++i) Key(Qt::Key_Backspace);
    Type(QString::fromUtf8(text));
    Key(Qt::Key_Return);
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
  // one cell; a coordinate the row cannot hold is still refused there.
  Goto(1, 1);
  editBlock(2, 1, "1e400");
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[1], "1行目「X 座標」の「1e400」は扱える数値の範囲を超えるため、入力できません。");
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
