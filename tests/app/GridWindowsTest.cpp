// The thirty-one table windows, the grid's drawing, and moving through it
// with keys, mouse, wheel and scroll bars.
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <optional>

#include "GridTestSupport.h"
#include "records/MxNode.h"
#include "support/ReferencePicture.h"

namespace {

class GridWindows : public GridFixture {
 protected:
  void FillNodes(int rows) {
    for (int r = 0; r < rows; ++r) {
      auto* node = new CMxNode();
      if (r % 10 == 9) {
        node->SetComment("橋脚 P" + std::to_string(r / 10 + 1));
      } else {
        node->m_nNo = r + 1;
        node->m_dX = 12.5 * r;
        node->m_dZ = -3.75;
      }
      data.m_nodes.AddRow(node);
    }
  }
  // Pixels of the viewport that differ from the window background inside a rectangle.
  int InkIn(const QImage& image, const QRect& rect) {
    const QRgb ground = view->Colours()[16].rgb();
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) ink += image.pixel(x, y) != ground;
    return ink;
  }
  QImage Picture() { return view->viewport()->grab().toImage(); }

  // Texts keep this far from the edges of their cells.
  static constexpr int kMargin = 2;
  static constexpr int kAloneBaseline = 60;

  // The smallest rectangle holding every pixel of the area that is neither
  // the ground nor the other colour (grid lines).
  static QRect InkBox(const QImage& image, const QRect& area, QRgb ground, std::optional<QRgb> other = {}) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (pixel != ground && pixel != other) box |= QRect(x, y, 1, 1);
      }
    return box;
  }
  // The ink of a comment row's text, which runs over the column borders.
  QRect CommentInk(const QImage& image, int row) {
    QRect cell;
    EXPECT_TRUE(view->GetCellRect(row, 1, cell));
    return InkBox(image, QRect(cell.left(), cell.top(), 300, cell.height() - 1), view->Colours()[15].rgb(),
                  view->Colours()[17].rgb());
  }
  // The ink of a text drawn alone in the grid font, with room all round;
  // `reach` gets how far it reaches below its baseline.
  QRect InkAlone(const QString& text, QRgb ground, QRgb pen, int* reach = nullptr) {
    QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    const int baseline = kAloneBaseline;
    {
      QPainter painter(&image);
      painter.setFont(view->GridFont());
      painter.setPen(QColor::fromRgb(pen));
      painter.drawText(20, baseline, text);
    }
    const QRect ink = InkBox(image, image.rect(), ground);
    if (reach) *reach = ink.bottom() - baseline;
    return ink;
  }
  // A column title shows whole inside its raised title cell.
  void ExpectWholeCaption(const QImage& grid, int column) {
    const QString caption = QString::fromStdString(view->Table()->GetColumnTitle(column - 1));
    const QRgb face = view->Colours()[6].rgb();
    QRect title;
    ASSERT_TRUE(view->GetCellRect(0, column, title));
    // The title of a selected column shows inverted.
    const QRgb ground = grid.pixel(title.left() + 1, title.top() + 1);
    const QRect ink = InkBox(grid, title.adjusted(1, 1, -1, -1), ground);
    const QRect alone = InkAlone(caption, face, view->Colours()[7].rgb());
    EXPECT_EQ(ink.size(), alone.size()) << caption.toStdString();
    // Centred, and clear of the raised frame above and below.
    EXPECT_LE(std::abs((ink.left() - title.left()) - (title.right() - ink.right())), 3) << caption.toStdString();
    EXPECT_GE(ink.top() - title.top(), kMargin) << caption.toStdString();
    EXPECT_GE(title.bottom() - ink.bottom(), kMargin) << caption.toStdString();
  }
};

TEST_F(GridWindows, EveryWindowOpensOnItsTableWithTitleAndHelpLines) {
  struct Case {
    int kind;
    int tableId;
    const char* viewClass;
    const char* title;
    size_t helpLines;
    const char* firstHelpLine;
    int textColumn;
  } cases[] = {
      {1, 1, "CZNodeView", "節点", 0, "", 0},
      {2, 2, "CZElemView", "要素", 0, "", 0},
      {3, 3, "CZSupView", "拘束条件", 0, "", 0},
      {4, 11, "CZForceView", "節点荷重", 0, "", 0},
      {5, 12, "CZEnDispView", "強制変位", 0, "", 0},
      {6, 13, "CZPLdView", "分布荷重", 0, "", 0},
      {7, 15, "CZMassView", "質量", 0, "", 0},
      {8, 16, "CZDForceView", "節点力", 11, "0No.  :節点番号", 0},
      {11, 24, "CZAnsView", "荷重ケース", 0, "", 0},
      {12, 17, "CZQuakeView", "地盤加速度", 0, "", 0},
      {18, 26, "CLeView", "有効破壊長領域", 3, "0No.:有効破壊長領域番号(欠番可)", 0},
      {20, 28, "CZCrpView", "クリープ荷重", 8, "0LSET :荷重番号(欠番可)", 0},
      {21, 29, "CZStrnView", "初期ひずみ", 8, "0LSET  :荷重番号(欠番可)", 0},
      {22, 41, "CNDEqualView", "節点等値", 0, "", 0},
      {23, 42, "CPSt2View", "初期力", 0, "", 0},
      {24, 44, "CPShellView", "シェル断面", 0, "", 0},
      {25, 45, "CQuadView", "シェル要素", 0, "", 0},
      {26, 46, "CZSLdView", "ｼｪﾙ分布荷重", 0, "", 0},
      {27, 47, "CQlineView", "曲要素", 0, "", 0},
      {2001, 2001, "CDktView", "路線名", 2, "0No. :路線ID番号(欠番可)", 2},
      {2002, 2002, "CDkhView", "高架橋名", 2, "0No. :高架橋ID番号(欠番可)", 2},
      {2003, 2003, "CDkuView", "上部構造名", 3, "0No. :上部構造ID番号(欠番可)", 2},
      {2004, 2004, "CDknView", "脚名", 5, "0No. :脚ID番号(欠番可)", 2},
      {2005, 2005, "CDkaView", "基礎の評価", 5, "0No.  :脚ID番号(欠番可)", 0},
      {2006, 2006, "CDkdView", "落橋の評価", 3, "0No. :脚ID番号(欠番可)", 0},
      {2007, 2007, "CDkcView", "連結板の評価", 4, "0No. :脚ID番号(欠番可)", 0},
      {2008, 2008, "CDkpView", "柱の評価", 4, "0No. :脚ID番号(欠番可)", 0},
      {2009, 2009, "CDkrView", "ゴム支承の評価", 4, "0No. :脚ID番号(欠番可)", 3},
      {2010, 2010, "CDkkView", "杭および基礎の評価", 3, "0No. :脚ID番号(欠番可)", 0},
      {2011, 2011, "CDkmView", "領域の定義", 3, "0No. :脚ID番号(欠番可)", 0},
      {2012, 2012, "CDksView", "サイドブロックの評価", 4, "0No. :脚ID番号(欠番可)", 3},
  };
  ASSERT_EQ(std::size(cases), kTableWindowKinds.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Open(c.kind);
    EXPECT_EQ(view->objectName().toStdString(), c.viewClass);
    EXPECT_EQ(view->windowTitle().toStdString(), c.title);
    EXPECT_EQ(view->property("windowKind").toInt(), c.kind);
    ASSERT_NE(view->Table(), nullptr);
    EXPECT_EQ(view->Table(), data.GetTableById(c.tableId));
    EXPECT_EQ(view->Table()->m_nTableId, c.tableId);
    ASSERT_EQ(view->HelpLines().size(), c.helpLines);
    if (c.helpLines) {
      EXPECT_EQ(view->HelpLines()[0], c.firstHelpLine);
    }
    for (int column = 1; column < CFlexView::kTextColumnFlags; ++column)
      EXPECT_EQ(view->IsTextColumn(column), column == c.textColumn) << column;
    EXPECT_EQ(view->RowLimit(), c.kind == 1 ? 20000 : 0);
    EXPECT_GT(view->ColumnCount(), 0);
    EXPECT_EQ(view->verticalScrollBar()->minimum(), 1);
  }
  EXPECT_EQ(CreateTableWindow(9, data), nullptr);
  EXPECT_EQ(CreateTableWindow(13, data), nullptr);
  EXPECT_EQ(FindTableWindowKind(2013), nullptr);
  EXPECT_EQ(FindTableWindowKind(8)->helpLines[7], std::string("0"));
}

TEST_F(GridWindows, NodeGridPictureShowsTitlesCellsCommentsAndTheBlock) {
  FillNodes(40);
  Open(1, 24, 760);
  UseKnownFonts(24);
  Goto(3, 2);
  view->SetExtent(4, 1);
  QApplication::processEvents();
  const QImage image = view->grab().toImage();
  ASSERT_FALSE(image.isNull());
  const PictureOnFailure kept(image, "grid", "node-window");

  const QImage grid = Picture();
  // Title cells show the button face; those of the selected columns inverted.
  QRect title;
  ASSERT_TRUE(view->GetCellRect(0, 1, title));
  EXPECT_EQ(grid.pixel(title.left() + 2, title.top() + 3), view->Colours()[6].rgb());
  // Row 1 shows the light green ground of a data row, and its number.
  QRect cell;
  ASSERT_TRUE(view->GetCellRect(1, 4, cell));
  EXPECT_EQ(grid.pixel(cell.right() - 5, cell.top() + 1), view->Colours()[15].rgb());
  // Row numbers stand right-aligned in their raised cells.
  for (int row : {1, 10, 24}) {
    QRect number;
    ASSERT_TRUE(view->GetCellRect(row, 0, number));
    const QRect digits = InkBox(grid, number.adjusted(1, 1, -1, -2), view->Colours()[10].rgb());
    const QRect alone = InkAlone(QString::number(row), view->Colours()[10].rgb(), view->Colours()[13].rgb());
    EXPECT_EQ(digits.size(), alone.size()) << row;
    EXPECT_GE(digits.right(), number.right() - kMargin - 3) << row;
    EXPECT_GE(digits.top() - number.top(), kMargin) << row;
  }
  // The cursor cell keeps its colour inside an inverted frame.
  ASSERT_TRUE(view->GetCellRect(3, 2, cell));
  EXPECT_EQ(grid.pixel(cell.left() + 3, cell.top() + 3), view->Colours()[15].rgb());
  EXPECT_NE(grid.pixel(cell.left(), cell.top() + 3), view->Colours()[15].rgb());
  QRect inside;
  ASSERT_TRUE(view->GetCellRect(4, 2, inside));
  EXPECT_EQ(grid.pixel(inside.left() + 3, inside.top() + 3), qRgb(255 - 224, 0, 255 - 208));

  // Every caption shows whole in the title row.
  for (int c = 1; c <= view->ColumnCount(); ++c) ExpectWholeCaption(grid, c);
  // Row 2's X shows right-aligned in its cell, whole.
  const QRgb ground = view->Colours()[15].rgb();
  ASSERT_TRUE(view->GetCellRect(2, 2, cell));
  const QRect ink = InkBox(grid, cell.adjusted(0, 0, -1, -1), ground);
  const std::string x = data.m_nodes.At(1)->GetFieldValue(1);
  const QRect alone = InkAlone(QString::fromStdString(x).trimmed(), ground, view->Colours()[12].rgb());
  EXPECT_EQ(ink.size(), alone.size()) << x;
  EXPECT_GE(ink.right(), cell.right() - 6);
  EXPECT_LE(ink.right(), cell.right() - 2);
  // Row 10 is a comment row: its text in red from the first column on.
  ASSERT_TRUE(view->GetCellRect(10, 1, cell));
  const QRect comment = CommentInk(grid, 10);
  EXPECT_EQ(comment.size(), InkAlone(QStringLiteral("橋脚 P1"), ground, qRgb(255, 0, 0)).size());
  EXPECT_LE(comment.left(), cell.left() + 4);
  EXPECT_GE(comment.top() - cell.top(), kMargin);
  int red = 0;
  for (int x = comment.left(); x <= comment.right(); ++x)
    for (int y = comment.top(); y <= comment.bottom(); ++y) red += grid.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_GT(red, 10);
}

// Glyphs the grid font lacks come from a fallback font that reaches higher
// and lower than the grid font's own line: the rows are as high as the
// fallback's glyphs ask.
TEST_F(GridWindows, TitleRowsHoldJapaneseCaptionsWhole) {
  Open(2);
  UseKnownFonts(10);
  const QFontMetrics gridLine(view->GridFont());
  ASSERT_EQ(view->Table()->GetColumnTitle(3), "j端節点番号");
  int reach = 0;
  const QRgb face = view->Colours()[6].rgb();
  const QRect alone = InkAlone(QStringLiteral("j端節点番号"), face, view->Colours()[7].rgb(), &reach);
  EXPECT_GT(reach, 1);
  EXPECT_GT(kAloneBaseline - alone.top(), gridLine.ascent()) << "the fallback reaches above the grid font";
  EXPECT_LE(alone.height() + 2 * kMargin, view->RowHeight());
  const QImage grid = Picture();
  const PictureOnFailure kept(grid, "grid", "element-titles");
  for (int c = 1; c <= view->ColumnCount(); ++c) ExpectWholeCaption(grid, c);

  // A comment row's Japanese text shows whole in its row too.
  auto* row = new CMxNode();
  row->SetComment("j端節点 gy");
  data.m_nodes.AddRow(row);
  Open(1);
  UseKnownFonts(10);
  Goto(5, 2);
  const QRect ink = CommentInk(Picture(), 1);
  EXPECT_EQ(ink.size(), InkAlone(QStringLiteral("j端節点 gy"), view->Colours()[15].rgb(), qRgb(255, 0, 0)).size());
  QRect cell;
  ASSERT_TRUE(view->GetCellRect(1, 1, cell));
  EXPECT_GE(ink.top() - cell.top(), kMargin);
  EXPECT_GE(cell.bottom() - ink.bottom(), kMargin);
}

TEST_F(GridWindows, HelpLinesShowOnlyBesideTheColumns) {
  // The nodal-force grid's ninth help line is dark green.
  const QRgb green = qRgb(0, 96, 0);
  auto greenPixels = [&] {
    const QImage image = Picture();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == green;
    return count;
  };
  Open(8, 12, 1000);
  QRect last;
  ASSERT_TRUE(view->GetCellRect(0, view->ColumnCount(), last));
  ASSERT_LT(last.right() + 100, view->viewport()->width());
  EXPECT_GT(greenPixels(), 20);

  Open(8, 12, last.right() / 2);
  EXPECT_EQ(greenPixels(), 0);
  // Scrolled right until the last column ends inside the window: the freed width shows them.
  view->SetScrollPosition(1, view->ColumnCount());
  QApplication::processEvents();
  EXPECT_GT(greenPixels(), 20);
}

TEST_F(GridWindows, RowNumbersStopAtTheNodeGridLimit) {
  Open(1, 10);
  view->SetScrollPosition(19995, 1);
  QApplication::processEvents();
  const QImage image = Picture();
  QRect numbered, unnumbered;
  ASSERT_TRUE(view->GetCellRect(20000, 0, numbered));
  EXPECT_GT(InkIn(image, numbered.adjusted(3, 3, -3, -3)), 0);
  // Below the limit there is no row: no number, nothing to click.
  EXPECT_FALSE(view->MoveCursorTo(20001, 1));
  QRect below = numbered.translated(0, view->RowHeight());
  int ink = 0;
  const QRgb face = view->Colours()[10].rgb();
  for (int y = below.top() + 3; y < below.bottom() - 3; ++y)
    for (int x = below.left() + 3; x < below.right() - 3; ++x) ink += image.pixel(x, y) != face;
  EXPECT_EQ(ink, 0);
}

// A node table longer than the node grid's limit: every row it holds is
// reached by the mouse, the keys, find and the jump, and a value goes into
// the cell clicked; the limit bounds only rows added below the last.
TEST_F(GridWindows, EveryRowOfATableLongerThanTheLimitIsReachedAndTheLimitBoundsNewRows) {
  constexpr int kRows = 60400;
  for (int r = 0; r < kRows; ++r) {
    auto* node = new CMxNode();
    node->m_nNo = r + 1;
    data.m_nodes.AddRow(node);
  }
  data.m_nodes.At(49999)->m_dY = 777.25;
  data.m_nodes.At(60099)->m_dY = 777.25;
  Open(1, 10);
  ASSERT_EQ(view->RowLimit(), 20000);
  QScrollBar* bar = view->verticalScrollBar();
  EXPECT_EQ(bar->maximum(), kRows);
  auto scrollTo = [&](int row) {
    bar->setSliderPosition(row);
    QApplication::processEvents();
  };
  auto click = [&](int row, int column) {
    WindowInput::Click(view->viewport(), CellCentre(row, column));
  };

  scrollTo(2100);
  click(2101, 1);
  EXPECT_EQ(view->CursorRow(), 2101);
  scrollTo(60000);
  click(60002, 2);
  EXPECT_EQ(view->CursorRow(), 60002);
  Enter("123.5");
  EXPECT_EQ(data.m_nodes.At(60001)->m_dX, 123.5);
  EXPECT_EQ(data.m_nodes.At(2100)->m_nNo, 2101);

  // A paste goes where the click was.
  scrollTo(31000);
  click(31001, 2);
  QGuiApplication::clipboard()->setText(QStringLiteral("1.5\r\n2.5\r\n"));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(data.m_nodes.At(31000)->m_dX, 1.5);
  EXPECT_EQ(data.m_nodes.At(31001)->m_dX, 2.5);
  EXPECT_EQ(data.m_nodes.At(1000)->m_dX, 0.0);

  // Ctrl+End and End go to the last row, find and F3 past the limit, the jump too.
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(view->CursorRow(), kRows);
  EXPECT_GE(view->FirstRow(), kRows - 9);
  Key(Qt::Key_Home);
  view->findPrompt = [](CFindRequest& request) {
    request.text = "777.25";
    request.direction = 1;
    return true;
  };
  Key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(view->CursorRow(), 50000);
  EXPECT_EQ(view->CursorColumn(), 3);
  Key(Qt::Key_F3);
  EXPECT_EQ(view->CursorRow(), 60100);
  EXPECT_TRUE(prompts.shown.empty());
  g_CurrentError.Set(1, 1, 60395, 1, 0, 0, 0, nullptr);
  view->GotoPendingError();
  g_CurrentError.Clear();
  EXPECT_EQ(view->CursorRow(), 60396);
  EXPECT_EQ(view->CursorColumn(), 2);

  // Nothing below the last row: Enter and Down stop there, a paste stops
  // there and says so, inserting is refused.
  scrollTo(kRows - 5);
  click(kRows, 2);
  Key(Qt::Key_Down);
  EXPECT_EQ(view->CursorRow(), kRows);
  QGuiApplication::clipboard()->setText(QStringLiteral("4.5\r\n5.5\r\n"));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(data.m_nodes.At(kRows - 1)->m_dX, 4.5);
  EXPECT_EQ(data.m_nodes.GetRowCount(), kRows);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "行数の上限(20000行)を超えるため、1行は貼り付けられませんでした。");
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(data.m_nodes.GetRowCount(), kRows);
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[1], "行数の上限(20000行)を超えるため、行を挿入できません。");
  // Below the last row the grid shows no cell to click.
  const QPoint below = CellCentre(kRows, 2) + QPoint(0, view->RowHeight());
  ASSERT_LT(below.y(), view->viewport()->height());
  int row = 0, column = 0;
  EXPECT_FALSE(view->HitTest(below, row, column));
  click(kRows, 3);
  WindowInput::Click(view->viewport(), below);
  EXPECT_EQ(view->CursorRow(), kRows);
  EXPECT_EQ(view->CursorColumn(), 3);
}

TEST_F(GridWindows, PanesOfASplitWindowDropTheTitleRowAndTheNumberColumn) {
  QSplitter rows(Qt::Vertical);
  CFlexView* panes[2][2];
  for (auto& rowPanes : panes) {
    auto* row = new QSplitter(Qt::Horizontal, &rows);
    for (CFlexView*& pane : rowPanes) pane = static_cast<CFlexView*>(CreateTableWindow(2, data, row));
  }
  rows.resize(800, 600);
  rows.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rows));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(panes[r][c]->HasTitleRow(), r == 0) << r << c;
      EXPECT_EQ(panes[r][c]->HasNumberColumn(), c == 0) << r << c;
      EXPECT_EQ(panes[r][c]->IsFirstPane(), r == 0 && c == 0) << r << c;
    }
  // A lone pane keeps both.
  Open(2);
  EXPECT_TRUE(view->HasTitleRow());
  EXPECT_TRUE(view->HasNumberColumn());
  EXPECT_TRUE(view->IsFirstPane());
}

TEST_F(GridWindows, AFailedFontIsReportedAndTheGridGoesOn) {
  Open(1);
  EXPECT_FALSE(view->CreateGridFont(0, QString()));
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0], "CreateFont was unsuccessful");
  EXPECT_GT(view->RowHeight(), 0);
}

TEST_F(GridWindows, AJumpTargetPlacesTheCursorOnTheFindingsCell) {
  FillNodes(300);
  g_CurrentError.Set(1, 1, 199, 2, 0, 0, 0, nullptr);
  Open(1);
  EXPECT_EQ(view->CursorRow(), 200);
  EXPECT_EQ(view->CursorColumn(), 3);
  EXPECT_EQ(view->FirstRow(), 200);

  g_CurrentError.Set(1, 1, 9, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(view->GotoPendingError(), 1);
  EXPECT_EQ(view->CursorRow(), 10);
  EXPECT_EQ(view->CursorColumn(), 1);
  EXPECT_EQ(view->FirstRow(), 10);
  g_CurrentError.Clear();
  EXPECT_EQ(view->GotoPendingError(), 0);
}

TEST_F(GridWindows, KeysMoveTheCursorAndKeepItInView) {
  FillNodes(30);
  for (int r = 5; r < 8; ++r) {
    delete data.m_nodes.At(r);
    data.m_nodes.SetRow(r, nullptr);
  }
  Open(1, 10);
  ASSERT_EQ(view->RowsPerPage(), 10);

  Key(Qt::Key_PageDown);
  EXPECT_EQ(view->CursorRow(), 11);
  EXPECT_EQ(view->FirstRow(), 2);
  Key(Qt::Key_Home);
  EXPECT_EQ(view->CursorRow(), 1);
  EXPECT_EQ(view->FirstRow(), 1);
  Key(Qt::Key_End);
  EXPECT_EQ(view->CursorRow(), 30);

  // Ctrl+Down: to the end of the data run, then to the end of the blank run.
  Goto(1, 2);
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(view->CursorRow(), 5);
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(view->CursorRow(), 8);
  Key(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(view->CursorRow(), 5);

  // Shift extends the block; Shift+Left from column 1 is swallowed.
  Goto(4, 1);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(view->RowExtent(), 1);
  EXPECT_EQ(view->ColumnExtent(), 1);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(view->ColumnExtent(), 0);
  // A modifier key alone keeps the block; any other key collapses it.
  Key(Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(view->RowExtent(), 1);
  Key(Qt::Key_Right);
  EXPECT_EQ(view->RowExtent(), 0);
  EXPECT_EQ(view->CursorColumn(), 2);
}

TEST_F(GridWindows, WheelScrollsBySpeedAndModifiers) {
  FillNodes(200);
  Open(1, 10);
  struct Case {
    int speed;
    Qt::KeyboardModifiers modifiers;
    int delta;
    int rows;
  } cases[] = {
      {1, Qt::NoModifier, -120, 1},
      {2, Qt::ControlModifier, -120, 8},
      {4, Qt::ShiftModifier, -240, 16},
      {1, Qt::ShiftModifier | Qt::ControlModifier, -120, 8},
      {2, Qt::NoModifier, 120, -2},
  };
  for (const Case& c : cases) {
    view->SetScrollPosition(50, 1);
    view->OnCommand(c.speed == 1 ? 32899 : c.speed == 2 ? 32900 : 32901);
    WindowInput::Wheel(view->viewport(), QPoint(50, 50), c.delta / 120, c.modifiers);
    EXPECT_EQ(view->FirstRow(), 50 + c.rows) << c.speed << " " << c.delta;
    EXPECT_EQ(view->verticalScrollBar()->value(), 50 + c.rows);
  }
  bool enabled = false, checked = false;
  ASSERT_TRUE(view->GetCommandState(32900, enabled, checked));
  EXPECT_TRUE(checked);
  EXPECT_TRUE(view->GetCommandState(32831, enabled, checked));
  EXPECT_TRUE(checked);
  view->OnCommand(32831);  // toggles even when chosen while checked
  EXPECT_EQ(g_nEnterMove, 1);
}

TEST_F(GridWindows, ScrollBarActionsMoveTheFirstRow) {
  FillNodes(100);
  Open(1, 10);
  QScrollBar* bar = view->verticalScrollBar();
  EXPECT_EQ(bar->maximum(), 100);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->FirstRow(), 11);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view->FirstRow(), 12);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(view->FirstRow(), 100);
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(view->FirstRow(), 1);
  view->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(view->FirstColumn(), 3);
  EXPECT_EQ(bar->value(), 1);
}

TEST_F(GridWindows, ClicksSelectCellsRowsColumnsAndTheTable) {
  FillNodes(20);
  Open(1, 10);
  WindowInput::Click(view->viewport(), CellCentre(3, 2));
  EXPECT_EQ(view->CursorRow(), 3);
  EXPECT_EQ(view->CursorColumn(), 2);
  WindowInput::Click(view->viewport(), CellCentre(5, 0));
  EXPECT_EQ(view->CursorRow(), 5);
  EXPECT_EQ(view->ColumnExtent(), 3);
  // The row number of the cursor's row with the cursor in column 1: nothing changes.
  Goto(5, 1);
  view->SetExtent(2, 0);
  WindowInput::Click(view->viewport(), CellCentre(5, 0));
  EXPECT_EQ(view->RowExtent(), 2);
  EXPECT_EQ(view->ColumnExtent(), 0);
  WindowInput::Click(view->viewport(), CellCentre(0, 3));
  EXPECT_EQ(view->CursorRow(), 1);
  EXPECT_EQ(view->CursorColumn(), 3);
  EXPECT_EQ(view->RowExtent(), 19);
  WindowInput::Click(view->viewport(), CellCentre(4, 4), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(view->RowExtent(), 3);
  EXPECT_EQ(view->ColumnExtent(), 1);

  // A click in the grid commits a pending edit before it moves.
  Goto(2, 2);
  Type("77");
  WindowInput::Click(view->viewport(), CellCentre(6, 3));
  EXPECT_EQ(data.m_nodes.At(1)->m_dX, 77.0);
  EXPECT_TRUE(view->CellEditor().isHidden());
  EXPECT_EQ(view->CursorRow(), 6);

  // A double click opens the editor on the cell's text.
  WindowInput::DoubleClick(view->viewport(), CellCentre(2, 1));
  EXPECT_FALSE(view->CellEditor().isHidden());
  EXPECT_EQ(view->CellEditor().text(), QStringLiteral("2"));
}

// Nodes in rows 1 to 200; 95 is typed into row 3's X without Enter and the
// wheel scrolls row 3 out of sight. Its editor waits out of sight meanwhile
// and comes back with its cell. A click on row 160 then lands on row 160,
// whether the click commits the value or a commit that stays on its cell
// came first, and the value goes to row 3.
TEST_F(GridWindows, AClickAfterAWheelScrollLandsOnTheCellUnderThePointer) {
  for (const bool committedFirst : {false, true}) {
    SCOPED_TRACE(committedFirst ? "committed first" : "committed by the click");
    data.m_nodes.Clear();
    FillNodes(200);
    Open(1, 10);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    CCellEdit& editor = view->CellEditor();
    auto wheel = [&](int notches) { WindowInput::Wheel(view->viewport(), QPoint(50, 50), notches); };
    Goto(3, 2);
    Type("95");
    ASSERT_FALSE(editor.isHidden());
    const QRect overRow3 = editor.geometry();

    wheel(-155);
    ASSERT_EQ(view->FirstRow(), 156);
    EXPECT_FALSE(editor.isHidden());
    EXPECT_FALSE(editor.geometry().intersects(view->viewport()->rect())) << "shown over another row";
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    wheel(155);
    EXPECT_EQ(editor.geometry(), overRow3);
    wheel(-155);

    const QPoint row160 = CellCentre(160, 3);
    if (committedFirst) {
      ASSERT_TRUE(editor.Commit(CCellEdit::Move::stay));
    }
    EXPECT_EQ(view->FirstRow(), 156);
    WindowInput::Click(view->viewport(), row160);
    EXPECT_EQ(view->CursorRow(), 160);
    EXPECT_EQ(view->CursorColumn(), 3);
    EXPECT_EQ(view->FirstRow(), 156);
    EXPECT_TRUE(editor.isHidden());
    EXPECT_EQ(data.m_nodes.At(2)->m_dX, 95.0);
    EXPECT_TRUE(prompts.shown.empty());
  }
}

TEST_F(GridWindows, DraggingBelowTheGridScrollsOnATimerUntilReleased) {
  FillNodes(200);
  Open(1, 10);
  WindowInput::Press(view->viewport(), CellCentre(2, 1));
  const QPoint below(40, view->viewport()->height() + 3 * view->RowHeight());
  WindowInput::Move(view->viewport(), below);
  QTest::qWait(300);  // the event loop runs: the grid is not stuck in a loop
  const int scrolled = view->FirstRow();
  EXPECT_GT(scrolled, 3);
  EXPECT_GT(view->RowExtent(), 2);
  WindowInput::Release(view->viewport(), below);
  QTest::qWait(150);
  EXPECT_LE(view->FirstRow(), scrolled + 3);
  const int stopped = view->FirstRow();
  QTest::qWait(150);
  EXPECT_EQ(view->FirstRow(), stopped);
}

}  // namespace
