// Copy and paste of cell blocks, row insertion and deletion, and find.
#include <QClipboard>
#include <QRadioButton>

#include "DlgTestSupport.h"
#include "GridTestSupport.h"
#include "app/GridFindDlg.h"
#include "records/MxMass.h"
#include "records/MxNode.h"

namespace {

class GridClipboard : public GridFixture {
 protected:
  // Node rows: number r, X = 10 r, Y = r / 2, Z = 0.
  void FillNodes(int rows) {
    for (int r = 0; r < rows; ++r) {
      auto* node = new CMxNode();
      node->m_nNo = r + 1;
      node->m_dX = 10.0 * (r + 1);
      node->m_dY = (r + 1) / 2.0;
      data.m_nodes.AddRow(node);
    }
  }
  std::string Cell(int row, int column) {
    CMxRecord* record = data.m_nodes.GetRow(row - 1);
    if (!record) return "<empty>";
    std::string text = record->GetFieldValue(column - 1);
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
  }
  void Paste(const char* text) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    Key(Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(GridClipboard, CopyGivesTabSeparatedCellsWithCrLfLines) {
  FillNodes(3);
  data.m_nodes.At(2)->SetComment("P1 橋脚 ");
  Open(1);
  Goto(2, 1);
  view->SetExtent(1, 2);
  Key(Qt::Key_C, Qt::ControlModifier);
  const std::string expected =
      "2\t20.000000\t1.000000\r\n"
      "$P1 橋脚\t\t\r\n";
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);

  // The same block selected from its other corner copies the same text.
  Goto(3, 3);
  view->SetExtent(-1, -2);
  QGuiApplication::clipboard()->clear();
  view->OnCommand(57634);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
}

TEST_F(GridClipboard, CutClearsTheBlockAndPastingItBackRestoresTheCells) {
  FillNodes(4);
  Open(1);
  Goto(1, 1);
  view->SetExtent(1, 3);
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(data.m_nodes.At(0), nullptr);
  EXPECT_EQ(data.m_nodes.At(1), nullptr);
  Goto(6, 1);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Cell(6, 1), "1");
  EXPECT_EQ(Cell(7, 2), "20.000000");
  EXPECT_EQ(Cell(7, 3), "1.000000");
}

// Other programs get the cells as shown; a paste within the program gets
// the values the cells held, every digit of them.
TEST_F(GridClipboard, CutAndPasteWithinTheProgramKeepTheValuesHeld) {
  FillNodes(2);
  data.m_nodes.At(0)->m_dX = 1234.56789012;
  data.m_nodes.At(0)->m_dY = -1.0 / 3.0;
  data.m_nodes.At(0)->m_dZ = 0.1 + 0.2;
  Open(1);
  Goto(1, 1);
  view->SetExtent(0, 3);
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "1\t1234.567890\t-0.333333\t0.300000\r\n");
  Goto(5, 1);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_NE(data.m_nodes.At(4), nullptr);
  EXPECT_EQ(data.m_nodes.At(4)->m_nNo, 1);
  EXPECT_EQ(data.m_nodes.At(4)->m_dX, 1234.56789012);
  EXPECT_EQ(data.m_nodes.At(4)->m_dY, -1.0 / 3.0);
  EXPECT_EQ(data.m_nodes.At(4)->m_dZ, 0.1 + 0.2);
  EXPECT_TRUE(prompts.shown.empty());

  // Text put on the clipboard by another program is read as it stands.
  Paste("7\t1234.567890\r\n");
  EXPECT_EQ(data.m_nodes.At(4)->m_dX, 1234.56789);
}

TEST_F(GridClipboard, PasteSplitsCellsAtItsSeparatorsAndLinesAtCrOrLf) {
  struct Case {
    const char* text;
    std::vector<std::vector<std::string>> cells;  // rows of columns X, Y, Z from the cursor at (1, 2)
  } cases[] = {
      {"1\t2.5\t3\r\n4,5;6\r\n", {{"1.000000", "2.500000", "3.000000"}, {"4.000000", "5.000000", "6.000000"}}},
      {"7   8  9\n", {{"7.000000", "8.000000", "9.000000"}}},
      {"7\t\t9\n", {{"7.000000", "", "9.000000"}}},
      {"1:2\r3\r\n", {{"1.000000", "2.000000", ""}, {"3.000000", "", ""}}},
      {" 4 ,5\n", {{"4.000000", "", "5.000000"}}},
      {"1 2,3", {{"1.000000", "2.000000", "3.000000"}}},  // a last line without its line end
      {"4", {{"4.000000", "", ""}}},                        // one cell copied from a text editor
      {" 1 \t 2.5 \t\r\n", {{"1.000000", "2.500000", ""}}},  // a TAB line: blanks around its cells go
  };
  for (const Case& c : cases) {
    data.m_nodes.Clear();
    Open(1);
    Goto(1, 2);
    Paste(c.text);
    for (size_t r = 0; r < c.cells.size(); ++r)
      for (int col = 2; col <= 4; ++col)
        EXPECT_EQ(Cell(static_cast<int>(r) + 1, col), c.cells[r][col - 2]) << c.text << " row " << r + 1;
    EXPECT_EQ(data.m_nodes.GetLastRow() + 1, static_cast<int>(c.cells.size())) << c.text;
    EXPECT_TRUE(prompts.shown.empty()) << c.text;
  }
}

TEST_F(GridClipboard, ALineBeginningWithDollarPastesAsOneCommentUpToItsFirstTab) {
  auto card = [&](int row) {
    std::string out;
    CMxRecord* record = data.m_nodes.GetRow(row - 1);
    if (record) record->WriteCard(out);
    return out;
  };
  // A copied comment row comes back as the same comment.
  FillNodes(3);
  data.m_nodes.At(1)->SetComment(" pasted block of 40");
  Open(1);
  Goto(1, 1);
  view->SetExtent(2, 3);
  Key(Qt::Key_C, Qt::ControlModifier);
  Goto(6, 1);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(card(6), card(1));
  EXPECT_EQ(card(7), "$ pasted block of 40\n");
  EXPECT_EQ(card(8), card(3));

  struct Case {
    const char* text;
    const char* card;  // of the row pasted into, from the cursor at (1, 2)
  } cases[] = {
      {"$a,b:c;d  e\t\t\r\n", "$a,b:c;d  e\n"},
      {"$ 1 2 3\n", "$ 1 2 3\n"},
      {"$\r\n", "$ \n"},
  };
  for (const Case& c : cases) {
    data.m_nodes.Clear();
    Open(1);
    Goto(1, 2);
    Paste(c.text);
    EXPECT_EQ(card(1), c.card) << c.text;
    EXPECT_EQ(data.m_nodes.GetRowCount(), 1) << c.text;
  }
}

TEST_F(GridClipboard, TabLinesKeepTextsWithBlanksAndTheirColumns) {
  // A name with a blank, copied from the grid, pastes back whole; "$" in a
  // text column is text, not a comment.
  Open(2001);
  Goto(1, 1);
  Paste("12\t阪神高速 3号\r\n13\t$Route B\r\n");
  Goto(3, 2);
  Paste("$RouteC");
  CDataTable* routes = data.GetTableById(2001);
  const std::pair<const char*, const char*> expected[] = {{"12", "阪神高速 3号"}, {"13", "$Route B"}, {"", "$RouteC"}};
  for (int r = 0; r < 3; ++r) {
    CMxRecord* row = routes->GetRow(r);
    ASSERT_NE(row, nullptr) << r;
    EXPECT_FALSE(row->IsComment()) << r;
    const std::string number = row->GetFieldValue(0);
    EXPECT_EQ(number.substr(std::min(number.size(), number.find_first_not_of(' '))), expected[r].first) << r;
    EXPECT_EQ(row->GetFieldValue(1), expected[r].second) << r;
  }

  // A blank before a TAB neither ends a cell nor shifts the columns.
  Open(7);
  Goto(1, 1);
  Paste("209 \t1\t1\t1\t0\t0\t0\t7.25");
  auto* mass = static_cast<CMxMass*>(data.m_mass.GetRow(0));
  ASSERT_NE(mass, nullptr);
  EXPECT_EQ(mass->m_nNode, 209);
  EXPECT_EQ(mass->m_dMass, 7.25);
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(GridClipboard, PasteStopsAtTheRowLimitAndSaysHowManyLinesWereLeft) {
  Open(1);
  Goto(19999, 2);
  Paste("1.5\r\n2.5\r\n3.5\r\n4.5\r\n5.5\r\n");
  EXPECT_EQ(Cell(19999, 2), "1.500000");
  EXPECT_EQ(Cell(20000, 2), "2.500000");
  EXPECT_EQ(data.m_nodes.GetRowCount(), 20000);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "行数の上限(20000行)を超えるため、3行は貼り付けられませんでした。");

  // One step undoes the whole paste.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(data.m_nodes.GetLastRow(), -1);
}

TEST_F(GridClipboard, PasteOfCharactersOutsideCodePage932WritesNothing) {
  Open(1);
  Paste("1\t2\r\n$橋脚😀\r\n");
  EXPECT_EQ(data.m_nodes.GetRowCount(), 0);
  EXPECT_FALSE(view->CanUndo());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "シフトJISで表せない文字が含まれているため、貼り付けできません。");
}

// A pasted cell is read as the same text typed into it: a value in a
// numeric column, anything in a text column. A cell typing would not take
// as a value refuses the whole paste, named in one message.
TEST_F(GridClipboard, PastedCellsAreReadAsTypedOnesAndAWordRefusesThePaste) {
  struct Case {
    const char* text;
    const char* message;  // "" when the paste goes in
  } cases[] = {
      {"12abc\r\n", "2行目「X 座標」の「12abc」は数値ではないため、貼り付けできません。"},
      {"1\t1 2\t3\r\n", "2行目「Y 座標」の「1 2」は数値ではないため、貼り付けできません。"},
      {"１２ａ", "2行目「X 座標」の「１２ａ」は数値ではないため、貼り付けできません。"},
      {"5\r\n6\r\n7,x\r\n", "4行目「Y 座標」の「x」は数値ではないため、貼り付けできません。"},
      {"1\t2,5\r\n", "2行目「Y 座標」の「2,5」は数値ではないため、貼り付けできません。"},
      {"1e2\t-3\t\r\n", ""},
      {"１ｅ２\tー３．０\t\r\n", ""},  // full-width, as an input method gives it
      {"１．０ｅ２\t－３。\t\r\n", ""},
  };
  for (const Case& c : cases) {
    data.m_nodes.Clear();
    FillNodes(4);
    Open(1);
    const std::string before = Snapshot(data.m_nodes);
    prompts.shown.clear();
    Goto(2, 2);
    Paste(c.text);
    if (*c.message) {
      ASSERT_EQ(prompts.shown.size(), 1u) << c.text;
      EXPECT_EQ(prompts.shown[0], c.message);
      EXPECT_EQ(Snapshot(data.m_nodes), before) << c.text;
      EXPECT_FALSE(view->CanUndo()) << c.text;
    } else {
      EXPECT_TRUE(prompts.shown.empty()) << c.text;
      EXPECT_EQ(Cell(2, 2), "100.000000");
      EXPECT_EQ(Cell(2, 3), "-3.000000");
      EXPECT_EQ(Cell(2, 4), "0.000000");
    }
  }
  // A text column takes words as typing does.
  Open(2001);
  Paste("5\t阪神 高速\r\n");
  EXPECT_EQ(data.GetTableById(2001)->GetRow(0)->GetFieldValue(1), "阪神 高速");
  EXPECT_TRUE(prompts.shown.empty());
}

// The paste goes in at the block's first cell, however the block was drawn;
// one copied cell fills the block.
TEST_F(GridClipboard, PasteIntoABlockStartsAtItsFirstCellAndOneCellFillsIt) {
  FillNodes(8);
  Open(1);
  const std::string before = Snapshot(data.m_nodes);
  // A block drawn upward and leftward from (5, 3) to (3, 2).
  Goto(5, 3);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  Paste("1\t2\r\n3\t4\r\n");
  EXPECT_EQ(Cell(3, 2), "1.000000");
  EXPECT_EQ(Cell(3, 3), "2.000000");
  EXPECT_EQ(Cell(4, 2), "3.000000");
  EXPECT_EQ(Cell(4, 3), "4.000000");
  EXPECT_EQ(Cell(5, 3), "2.500000");
  EXPECT_EQ(Cell(5, 4), "0.000000");
  EXPECT_EQ(Cell(6, 3), "3.000000");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(data.m_nodes), before);

  // One cell, copied from the grid, fills the block drawn the same way; one step undoes it.
  Goto(1, 2);
  Key(Qt::Key_C, Qt::ControlModifier);
  Goto(5, 3);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  Key(Qt::Key_Up, Qt::ShiftModifier);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  for (int r = 3; r <= 5; ++r)
    for (int c = 2; c <= 3; ++c) EXPECT_EQ(Cell(r, c), "10.000000") << r << " " << c;
  EXPECT_EQ(Cell(6, 2), "60.000000");
  EXPECT_EQ(Cell(5, 4), "0.000000");
  EXPECT_EQ(Cell(2, 2), "20.000000");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(data.m_nodes), before);
}

TEST_F(GridClipboard, InsertAndDeleteRowsShiftTheRowsAndAreUndoable) {
  FillNodes(5);
  Open(1);
  CMxRecord* second = data.m_nodes.At(1);
  CMxRecord* third = data.m_nodes.At(2);
  const std::string before = Snapshot(data.m_nodes);

  Goto(2, 2);
  view->SetExtent(2, 0);
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(data.m_nodes.GetRowCount(), 8);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(data.m_nodes.At(r), nullptr);
  EXPECT_EQ(data.m_nodes.At(4), second);
  EXPECT_EQ(view->CursorRow(), 2);
  EXPECT_EQ(view->RowExtent(), 2);
  view->OnEditUndo();
  EXPECT_EQ(Snapshot(data.m_nodes), before);
  view->OnEditRedo();
  EXPECT_EQ(data.m_nodes.GetRowCount(), 8);
  view->OnEditUndo();

  Goto(2, 1);
  view->SetExtent(1, 0);
  Key(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(data.m_nodes.GetRowCount(), 3);
  EXPECT_EQ(data.m_nodes.At(1)->m_nNo, 4);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Snapshot(data.m_nodes), before);
  EXPECT_EQ(data.m_nodes.At(1), second);  // the same row objects return
  EXPECT_EQ(data.m_nodes.At(2), third);

  // Below the last row there is nothing to open or remove.
  Goto(30, 1);
  view->OnInsertRows();
  view->OnDeleteRows();
  EXPECT_EQ(Snapshot(data.m_nodes), before);
}

TEST_F(GridClipboard, InsertIsRefusedWhenRowsWouldPassTheLimit) {
  auto* last = new CMxNode();
  last->m_nNo = 1;
  data.m_nodes.SetRow(19998, last);
  Open(1);
  Goto(1, 1);
  view->SetExtent(1, 0);
  view->OnInsertRows();
  EXPECT_EQ(data.m_nodes.At(19998), last);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "行数の上限(20000行)を超えるため、行を挿入できません。");
  EXPECT_FALSE(view->CanUndo());
}

TEST_F(GridClipboard, FindAndFindNextWalkTheCellsInBothDirections) {
  FillNodes(12);
  data.m_nodes.At(4)->SetComment("支点1");
  Open(1);
  CFindRequest asked;
  view->findPrompt = [&](CFindRequest& request) {
    EXPECT_EQ(request.direction, 1);
    request = asked;
    return true;
  };

  asked = {"1", 1, 1};  // exact "1": passes 10, 11, 12 and the comment
  Goto(2, 1);
  Key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(prompts.shown.size(), 1u);  // nothing below row 2 equals "1"
  EXPECT_EQ(prompts.shown[0], "\"1\"が見つかりません。");
  EXPECT_EQ(view->CursorRow(), 2);

  asked = {"1", 1, 0};  // "1" anywhere: the comment row, then 10 and 11
  Goto(4, 4);
  Key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(view->CursorRow(), 5);
  EXPECT_EQ(view->CursorColumn(), 1);
  Key(Qt::Key_F3);
  EXPECT_EQ(view->CursorRow(), 10);
  EXPECT_EQ(view->CursorColumn(), 1);
  Key(Qt::Key_F3);
  EXPECT_EQ(view->CursorRow(), 10);
  EXPECT_EQ(view->CursorColumn(), 2);  // "100.000000"

  // Shift+F3 searches upward from the cell before the cursor.
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(view->CursorRow(), 10);
  EXPECT_EQ(view->CursorColumn(), 1);
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(view->CursorRow(), 5);

  // Downward from the last cell of the last row: not found.
  prompts.shown.clear();
  Goto(12, 4);
  Key(Qt::Key_F3);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(view->CursorRow(), 12);
  EXPECT_EQ(g_strFindText, "1");
  EXPECT_EQ(g_bFindExact, 0);
}

// A number typed through an input method is found as the number it spells;
// one that is not there is named in the message as it was typed.
TEST_F(GridClipboard, FindReadsANumberTypedFullWidth) {
  FillNodes(12);
  data.m_nodes.At(5)->m_dX = 25.0;
  data.m_nodes.At(5)->m_dZ = -2.5;
  Open(1);
  struct Case {
    const char* text;
    int exact;
    int row, column;  // 0: not found
  } cases[] = {
      {"２５", 0, 6, 2},
      {"25", 0, 6, 2},
      {"２５．００００００", 1, 6, 2},
      {"−２．５", 0, 6, 4},  // the minus sign, which the input method types for "-"
      {"－２．５", 0, 6, 4},
      {"２５", 1, 0, 0},
      {"１２３４５", 0, 0, 0},
  };
  CFindRequest asked;
  view->findPrompt = [&](CFindRequest& request) {
    request = asked;
    return true;
  };
  for (const Case& c : cases) {
    asked = {c.text, 1, c.exact};
    prompts.shown.clear();
    Goto(1, 1);
    Key(Qt::Key_F, Qt::ControlModifier);
    if (c.row == 0) {
      ASSERT_EQ(prompts.shown.size(), 1u) << c.text;
      EXPECT_EQ(prompts.shown[0], "\"" + std::string(c.text) + "\"が見つかりません。");
      EXPECT_EQ(view->CursorRow(), 1) << c.text;
      continue;
    }
    EXPECT_TRUE(prompts.shown.empty()) << c.text;
    EXPECT_EQ(view->CursorRow(), c.row) << c.text;
    EXPECT_EQ(view->CursorColumn(), c.column) << c.text;
  }
}

// Ctrl+F opens the find dialog with the keyboard in its field, the text
// searched last selected there: what is typed at once, by keys or through an
// input method, takes its place, and Enter finds it. Tab goes on from the
// field through the other controls.
TEST_F(GridClipboard, FindTakesTheTextTypedIntoItsDialogAtOnce) {
  FillNodes(12);
  data.m_nodes.At(5)->m_dX = 25.0;
  Open(1);
  const auto focusName = [] {
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QRadioButton*>(focus)) return QStringLiteral("方向");
    if (auto* button = qobject_cast<QAbstractButton*>(focus)) return button->text();
    return QString::fromLatin1(focus ? focus->metaObject()->className() : "none");
  };
  QStringList tabOrder;
  WhenShown<CFindDlg>([&](CFindDlg&) {
    for (int stop = 0; stop < 6; ++stop) {
      tabOrder << focusName();
      Key(Qt::Key_Tab);
    }
    Key(Qt::Key_Escape);
  });
  Key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(tabOrder.join(QStringLiteral(", ")).toStdString(), "QLineEdit, 完全に同一のみ, 方向, 検索, ｷｬﾝｾﾙ, QLineEdit");

  const struct {
    const char* name;
    std::function<void()> typing;
    const char* typed;
  } cases[] = {
      {"keys", [] { WindowInput::Type(QStringLiteral("25")); }, "25"},
      {"an input method", [] { InputMethod::Compose(QStringLiteral("２５")); }, "２５"},
      // Typed at once: the window system hands the dialog the keyboard later.
      {"keys the window system still sends to the grid's window",
       [&] {
         QTest::keyClick(WindowInput::WindowOf(view.get()), '2');
         QTest::keyClick(WindowInput::WindowOf(view.get()), '5');
       },
       "25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_strFindText = "3";  // found first in row 3
    Goto(1, 1);
    view->activateWindow();  // the window system gives the grid back its keyboard
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    WhenShown<CFindDlg>([&](CFindDlg& dialog) {
      QTimer::singleShot(10000, &dialog, &QDialog::reject);  // a failure here must not leave it open
      c.typing();
      Key(Qt::Key_Return);
    });
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(g_strFindText, c.typed);
    EXPECT_EQ(view->CursorRow(), 6);
    EXPECT_EQ(view->CursorColumn(), 2);
    EXPECT_TRUE(prompts.shown.empty());
  }
}

}  // namespace
