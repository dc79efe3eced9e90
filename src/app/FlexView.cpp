// The grid's layout and drawing.
#include "app/FlexView.h"

#include <QApplication>
#include <QMdiArea>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QTextLayout>
#include <algorithm>
#include <utility>

#include "app/ChildFrame.h"
#include "app/GridGlobals.h"
#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "platform/qt/Guarded.h"

namespace {

// Indexes into m_aColours. The numbers must match the positions in the list of InitialColours;
// position 1 has no name here.
enum Colour {
  commentText = 0,
  helpGreen = 2,
  helpGrey = 3,
  helpRed = 4,
  helpBlack = 5,
  titleFace = 6,
  titleText = 7,
  frameLight = 8,
  frameDark = 9,
  numberFace = 10,
  stripText = 11,
  dataText = 12,
  numberText = 13,
  titleGround = 14,
  rowGround = 15,
  background = 16,
  gridLine = 17,
};

// The palette is read once, when a grid is constructed, so a later change of the palette does not
// reach these entries.
std::array<QColor, CFlexView::kColourCount> InitialColours() {
  const QPalette palette = QApplication::palette();
  return {
      QColor(255, 0, 0),
      QColor(255, 255, 255),
      QColor(0, 96, 0),
      QColor(64, 64, 64),
      QColor(255, 0, 0),
      QColor(0, 0, 0),
      palette.color(QPalette::Button),
      palette.color(QPalette::ButtonText),
      palette.color(QPalette::Light),
      palette.color(QPalette::Dark),
      palette.color(QPalette::Button),
      palette.color(QPalette::ButtonText),
      palette.color(QPalette::WindowText),
      palette.color(QPalette::ButtonText),
      QColor(200, 200, 255),
      QColor(224, 255, 208),
      palette.color(QPalette::Button),
      palette.color(QPalette::Disabled, QPalette::Text),
  };
}

// Japanese text a cell, a comment or a help line may hold: glyphs the grid
// font lacks come from a fallback font, which may reach higher and lower.
const QString kJapaneseSample = QStringLiteral("漢字かなカナｶﾅ");

// Ascent and descent of one line of the text as it is drawn, fallback fonts
// included.
std::pair<int, int> DrawnLineExtent(const QFont& font, const QString& text) {
  // QFontMetrics describes the chosen font alone. Laying the text out brings in the fallback
  // fonts, so the line's ascent and descent cover their glyphs too.
  QTextLayout layout(text, font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return {qRound(line.ascent()), qRound(line.descent())};
}

// The grid whose cursor shows as the active one: the pane of its window that
// last held the focus, in the window that is current. A grid in no window of
// panes is its own.
bool ShowsActiveCursor(const QWidget& view) {
  const QWidget* window = view.parentWidget();
  while (window && !qobject_cast<const QMdiSubWindow*>(window)) window = window->parentWidget();
  const auto* frame = dynamic_cast<const CChildFrame*>(window);
  if (!frame) return true;
  if (frame->ActivePane() != &view) return false;
  const QMdiArea* area = frame->mdiArea();
  // Without an area or a current window there is nothing to compare with, and the active pane
  // keeps its full cursor.
  return !area || !area->currentSubWindow() || area->currentSubWindow() == frame;
}

const char* const kFontFailed = "CreateFont was unsuccessful";
const char* const kPainterFailed = "MemDC is not Created";
const char* const kBitmapFailed = "TitleBitmap is not Created";

}  // namespace

CFlexView::CFlexView(CMxDataMng& data, int tableId, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_data(data),
      m_nTableId(tableId),
      m_strFace(QStringLiteral("ＭＳ ゴシック")),
      m_aColours(InitialColours()) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // Qt no longer clears the viewport before painting, so DrawPage has to fill the whole of it,
  // even when there is no table.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The edit is a member as well as a child of the viewport. Members are destroyed before the base
  // class, so it leaves its parent before the scroll area deletes the viewport's children.
  m_edit.setParent(viewport());
  m_edit.hide();
  m_edit.focusBack = this;
  // A negative result of OnCellEditCommit reaches the edit as false.
  m_edit.onCommit = [this] { return OnCellEditCommit() >= 0; };
  m_dragTimer.setInterval(40);
  vorn::Connect(&m_dragTimer, &QTimer::timeout, this, [this] { DragScrollStep(); });
  // When actionTriggered comes, sliderPosition already holds the wanted place while value still
  // holds the old one, hence the position is passed on. A setValue call, as in SyncScrollBars,
  // does not raise this signal.
  vorn::Connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
    OnVScroll(action, verticalScrollBar()->sliderPosition());
  });
  vorn::Connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
    OnHScroll(action, horizontalScrollBar()->sliderPosition());
  });
}

CFlexView::~CFlexView() = default;

// Grid columns count from 1, with 0 for the number column; the table's own calls count from 0.
// Numbers outside 1 to kTextColumnFlags - 1 are ignored.
void CFlexView::SetTextColumn(int column) {
  if (column > 0 && column < kTextColumnFlags) m_aTextColumn[column] = 1;
}

bool CFlexView::IsTextColumn(int column) const {
  return column > 0 && column < kTextColumnFlags && m_aTextColumn[column] != 0;
}

int CFlexView::ColumnCount() const { return m_pTable ? m_pTable->GetColumnCount() : 0; }

void CFlexView::Message(const std::string& text) const { vorn::CurrentPrompts().Message(text); }

void CFlexView::OnInitialUpdate() {
  // The table must be known before CreateGridFont, which reads its column titles and widths to lay
  // out the grid.
  m_pTable = m_data.GetTableById(m_nTableId);
  CreateGridFont(m_nPointSize, m_strFace);
  if (!g_CurrentError.IsEmpty()) {
    m_nFirstColumn = 1;
    // A finding counts from 0 and the grid from 1: a finding in row 4, column 2 puts the cursor on
    // row 5, column 3, and row 5 at the top of the window.
    m_nFirstRow = m_nCursorRow = g_CurrentError.m_nRow + 1;
    m_nCursorColumn = g_CurrentError.m_nColumn + 1;
  } else {
    m_nFirstRow = verticalScrollBar()->value();
    m_nFirstColumn = horizontalScrollBar()->value();
  }
  // Scroll bars whose range was not yet set can stand at 0, which is the title row or number
  // column here and no valid first row or column.
  m_nFirstRow = std::max(m_nFirstRow, 1);
  m_nFirstColumn = std::max(m_nFirstColumn, 1);
  m_nCursorRow = std::max(m_nCursorRow, 1);
  m_nCursorColumn = std::max(m_nCursorColumn, 1);
  m_edit.setFont(m_font);
  m_edit.Finish();
  SyncScrollBars();
  viewport()->update();
}

void CFlexView::OnUpdate() {
  if (!m_pTable) return;
  UpdateScrollRanges();
  Redraw();
}

// Rebuilds whatever depends on the font: character size, row height, column edges, the two strips
// and the scroll ranges. The size is in tenths of a point, so 105 asks for 10.5 points. An empty
// face keeps the present family. A size of 0 or less gives a message and false, but the layout is
// still rebuilt with the font in force.
bool CFlexView::CreateGridFont(int pointSize, const QString& face) {
  bool created = pointSize > 0;
  if (created) {
    QFont font(face.isEmpty() ? m_font.family() : face);
    font.setPointSizeF(pointSize / 10.0);
    font.setStyleHint(QFont::TypeWriter);
    m_font = font;
    m_nPointSize = pointSize;
    if (!face.isEmpty()) m_strFace = face;
  } else {
    Message(kFontFailed);
  }
  const QFontMetrics metrics(m_font);
  m_nCharWidth = metrics.horizontalAdvance(QLatin1Char('8'));
  // Rows are as high as the highest line any of their texts makes.
  QString drawn = QStringLiteral("8") + kJapaneseSample;
  for (int c = 0; c < ColumnCount(); ++c) drawn += QString::fromStdString(m_pTable->GetColumnTitle(c));
  const auto [ascent, descent] = DrawnLineExtent(m_font, drawn);
  // The larger of the two measures is taken, so rows never get lower than the grid font itself
  // needs.
  m_nAscent = std::max(metrics.ascent(), ascent);
  m_nCharHeight = m_nAscent + std::max(metrics.descent(), descent);
  m_nNumberWidth = m_nNumberDigits * m_nCharWidth + 2 * m_nHMargin;
  m_nRowHeight = m_nCharHeight + 2 * m_nVMargin;

  // Holds one more entry than there are columns: grid column c runs from entry c - 1 up to entry
  // c. With a number column of 44 pixels, characters 8 wide, margins of 2 and column widths of 10
  // and 6 characters, the columns take 84 and 52 pixels and the entries are 44, 128 and 180; the
  // strip is then 180 wide.
  m_aColumnLeft.assign(1, m_nNumberWidth);
  const int count = ColumnCount();
  for (int c = 0; c < count; ++c)
    m_aColumnLeft.push_back(m_aColumnLeft.back() + m_pTable->GetColumnWidth(c) * m_nCharWidth + 2 * m_nHMargin);
  m_nStripWidth = m_aColumnLeft.back();

  // The old strips go first. Without a table they stay null, which makes DrawPage stop after the
  // background.
  m_titleStrip = QPixmap();
  m_rowStrip = QPixmap();
  if (m_pTable) {
    RenderTitleStrip();
    RenderRowStrip();
    UpdateScrollRanges();
  }
  return created;
}

// Right and bottom lie just outside the frame, so the dark lines run at right - 1 and bottom - 1.
// Light on the left and top with dark on the other sides gives a raised look.
void CFlexView::Draw3dFrame(QPainter& painter, int left, int top, int right, int bottom) const {
  painter.setPen(QPen(m_aColours[frameLight], 1));
  painter.drawLine(left, bottom - 1, left, top);
  painter.drawLine(left, top, right - 2, top);
  painter.setPen(QPen(m_aColours[frameDark], 1));
  painter.drawLine(right - 1, top, right - 1, bottom - 1);
  painter.drawLine(right - 1, bottom - 1, left + 1, bottom - 1);
}

// Draws the titles of all columns once, in page coordinates. Scrolling sideways needs no new
// strip, since DrawPage shifts this one; a change of font, titles or column widths does need one.
void CFlexView::RenderTitleStrip() {
  m_titleStrip = QPixmap(m_nStripWidth, m_nRowHeight);
  if (m_titleStrip.isNull()) {
    Message(kBitmapFailed);
    return;
  }
  QPainter painter;
  if (!painter.begin(&m_titleStrip)) {
    Message(kPainterFailed);
    return;
  }
  painter.fillRect(m_titleStrip.rect(), m_aColours[titleGround]);
  painter.fillRect(0, 0, m_nNumberWidth, m_nRowHeight, m_aColours[titleFace]);
  Draw3dFrame(painter, 0, 0, m_nNumberWidth, m_nRowHeight);
  painter.setFont(m_font);
  for (int c = 1; c <= ColumnCount(); ++c) {
    const int left = m_aColumnLeft[c - 1];
    const int width = GetColumnPixelWidth(c - 1);
    painter.fillRect(left, 0, width, m_nRowHeight, m_aColours[titleFace]);
    painter.setPen(m_aColours[titleText]);
    const QString title = QString::fromStdString(m_pTable->GetColumnTitle(c - 1));
    // The title is centred in its column: 48 pixels of text in a column of 84 start 18 pixels from
    // its left edge.
    painter.drawText(left + (width - painter.fontMetrics().horizontalAdvance(title)) / 2, m_nVMargin + m_nAscent,
                     title);
    Draw3dFrame(painter, left, 0, left + width, m_nRowHeight);
  }
}

// Draws the background of one data row: number box, column lines and bottom line. DrawPage stamps
// it under each row it shows, so nothing that differs from row to row may go in here.
void CFlexView::RenderRowStrip() {
  m_rowStrip = QPixmap(m_nStripWidth, m_nRowHeight);
  if (m_rowStrip.isNull()) {
    Message(kBitmapFailed);
    return;
  }
  QPainter painter;
  if (!painter.begin(&m_rowStrip)) {
    Message(kPainterFailed);
    return;
  }
  painter.fillRect(m_rowStrip.rect(), m_aColours[rowGround]);
  painter.setPen(QPen(m_aColours[gridLine], 1));
  painter.setBrush(m_aColours[numberFace]);
  // A rectangle drawn with a pen one pixel wide covers one pixel more than its width and height,
  // hence the - 1.
  painter.drawRect(0, 0, m_nNumberWidth - 1, m_nRowHeight - 1);
  // The frame ends one pixel above the bottom of the strip and leaves that pixel to the grid line.
  Draw3dFrame(painter, 0, 0, m_nNumberWidth, m_nRowHeight - 1);
  painter.setPen(QPen(m_aColours[gridLine], 1));
  for (int c = 1; c <= ColumnCount(); ++c) {
    const int x = m_aColumnLeft[c] - 1;
    painter.drawLine(x, 0, x, m_nRowHeight - 1);
  }
  painter.drawLine(0, m_nRowHeight - 1, m_nStripWidth - 1, m_nRowHeight - 1);
}

// Takes the table's column number, from 0, where most grid functions count from 1. Gives 0 for a
// column outside the layout.
int CFlexView::GetColumnPixelWidth(int column) const {
  if (column < 0 || column + 1 >= static_cast<int>(m_aColumnLeft.size())) return 0;
  return m_aColumnLeft[column + 1] - m_aColumnLeft[column];
}

// The pixels scrolled away on the left. With column edges 44, 128 and 180, a first column of 2
// gives 128 - 44 = 84, and a first column of 1 gives 0.
int CFlexView::GetFirstColumnOffset() const {
  if (m_aColumnLeft.empty()) return 0;
  const int c = std::clamp(m_nFirstColumn, 1, std::max(1, ColumnCount()));
  return m_aColumnLeft[c - 1] - m_nNumberWidth;
}

void CFlexView::ShowTitleRow(bool show) {
  m_nPaneFlags = show ? (m_nPaneFlags | kTitleRowShown) : (m_nPaneFlags & ~kTitleRowShown);
  // The title row takes the height of one data row, so the page step changes with it.
  UpdateScrollPage();
  viewport()->update();
}

void CFlexView::ShowNumberColumn(bool show) {
  m_nPaneFlags = show ? (m_nPaneFlags | kNumberColumnShown) : (m_nPaneFlags & ~kNumberColumnShown);
  viewport()->update();
}

// Counts the rows that fit whole: a viewport of 200 pixels with rows and title row of 18 gives
// (200 - 18) / 18 = 10. A viewport lower than the title row gives 0.
int CFlexView::RowsPerPage() const {
  const int height = viewport()->height() - (HasTitleRow() ? m_nRowHeight : 0);
  return std::max(0, height / m_nRowHeight);
}

// Asks for room for all columns and the longest help line. The first character of a help line is
// its colour digit and is not measured; the 20 pixels added include the gap of 10 that
// DrawHelpLines leaves on the left.
QSize CFlexView::sizeHint() const {
  return vorn::Guarded([&] {
    const QFontMetrics metrics(m_font);
    int help = 0;
    for (const std::string& line : m_aHelpLines)
      if (line.size() > 1) help = std::max(help, metrics.horizontalAdvance(QString::fromStdString(line.substr(1))) + 20);
    const int width = m_nStripWidth + help + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return QSize(width, QAbstractScrollArea::sizeHint().height());
  });
}

// A step of at least 1 keeps paging moving when no whole row fits.
void CFlexView::UpdateScrollPage() { verticalScrollBar()->setPageStep(std::max(1, RowsPerPage())); }

void CFlexView::UpdateScrollRanges() {
  // setRange may clamp the value, and the scroll area would take the change of value for a scroll.
  // With the signals blocked, the first row and column held by the grid stay in force and
  // SyncScrollBars writes them back.
  const QSignalBlocker blockV(verticalScrollBar());
  const QSignalBlocker blockH(horizontalScrollBar());
  verticalScrollBar()->setRange(1, m_pTable ? m_pTable->GetRowCount() : 1);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setRange(1, std::max(1, ColumnCount()));
  horizontalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setPageStep(2);
  UpdateScrollPage();
  SyncScrollBars();
}

void CFlexView::SyncScrollBars() {
  const QSignalBlocker blockV(verticalScrollBar());
  const QSignalBlocker blockH(horizontalScrollBar());
  verticalScrollBar()->setValue(m_nFirstRow);
  horizontalScrollBar()->setValue(m_nFirstColumn);
  // The editor stays over its row when rows moved under it.
  if (!m_edit.isHidden() && FollowEditedRow()) PlaceEditor(m_editTarget.row, m_editTarget.column);
}

// Row 0 is the title row and column 0 the number column. The top is in window coordinates, but for
// a data column left and right are page coordinates, which the caller must shift by PageToWindow.
// A false result leaves rect as it was. A column beyond the right edge of the window still gives
// true.
bool CFlexView::GetCellRect(int row, int column, QRect& rect) const {
  if ((row > 0 && row < m_nFirstRow) || (column > 0 && column < m_nFirstColumn)) return false;
  int top;
  if (row > 0) {
    // With rows of 18 pixels, the title row shown and first row 5, row 7 starts at 18 + 2 * 18 =
    // 54.
    top = (HasTitleRow() ? m_nRowHeight : 0) + (row - m_nFirstRow) * m_nRowHeight;
    if (top >= viewport()->height()) return false;
  } else {
    if (!HasTitleRow()) return false;
    top = 0;
  }
  int left, right;
  if (column > 0) {
    if (column > ColumnCount()) return false;
    left = m_aColumnLeft[column - 1];
    right = m_aColumnLeft[column];
  } else {
    if (!HasNumberColumn()) return false;
    left = 0;
    right = m_nNumberWidth;
  }
  // QRect built from two points includes both corners, hence the - 1 on the right and bottom.
  rect = QRect(QPoint(left, top), QPoint(right - 1, top + m_nRowHeight - 1));
  return true;
}

// Takes a window point and gives row 0 for the title row and column 0 for the number column. With
// rows of 18 pixels, the title row shown and first row 5, a point at y 60 is in row 5 + 42 / 18 =
// 7. When the result is false, row may already have been written, so callers must not use it.
bool CFlexView::HitTest(QPoint point, int& row, int& column) const {
  if (!viewport()->rect().contains(point)) return false;
  const int titleHeight = HasTitleRow() ? m_nRowHeight : 0;
  row = point.y() < titleHeight ? 0 : m_nFirstRow + (point.y() - titleHeight) / m_nRowHeight;
  // Below the last row the grid reaches there are no cells.
  if (row > LastUsableRow()) return false;
  if (HasNumberColumn() && point.x() < m_nNumberWidth) {
    column = 0;
    return true;
  }
  int x = HasNumberColumn() ? m_nNumberWidth : 0;
  // Adds up widths from the first visible column, so x is the right edge of column c in the
  // window; a point exactly on that edge belongs to the next column.
  for (int c = m_nFirstColumn; c <= ColumnCount(); ++c) {
    x += GetColumnPixelWidth(c - 1);
    if (x > point.x()) {
      column = c;
      return true;
    }
  }
  return false;
}

// Takes an open grid to the pending target and returns 1, or 0 when there is none. The target
// itself is left set here.
int CFlexView::GotoPendingError() {
  if (g_CurrentError.IsEmpty()) return 0;
  MoveCursorTo(g_CurrentError.m_nRow + 1, g_CurrentError.m_nColumn + 1);
  EnsureCursorVisible();
  Redraw();
  return 1;
}

// The input method is told again where the text typed would go, so that its
// window follows the cursor cell and the edit.
void CFlexView::Redraw() {
  viewport()->update();
  updateMicroFocus(Qt::ImCursorRectangle);
}

// Page coordinates hold the number column and every column from the first;
// the window shows the number column at its left edge and the page from the
// first visible column beside it.
int CFlexView::PageToWindow() const {
  // The shift to add to a page coordinate. With a number column of 44 and 84 pixels scrolled away
  // it is 44 - 84 - 44 = -84, so the column at page 128 lands at 44, right beside the number
  // column. With the number column hidden it is -128 and the same column lands at 0.
  const int dataLeft = HasNumberColumn() ? m_nNumberWidth : 0;
  return dataLeft - GetFirstColumnOffset() - m_nNumberWidth;
}

int CFlexView::LastVisibleColumn(int pageToWindow) const {
  // Entry `last` of the edges is where the column after `last` begins, so the loop goes on while
  // that one starts inside the window and a partly visible column counts. A table without columns
  // gives 0, and DrawRowText then draws no cell.
  int last = std::min(m_nFirstColumn, ColumnCount());
  while (last < ColumnCount() && m_aColumnLeft[last] + pageToWindow < viewport()->width()) ++last;
  return last;
}

void CFlexView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  DrawPage(painter);
}

// Paints from back to front: background, data columns, number column, help lines, then the
// selection. The selection has to come last because it inverts the pixels already there.
void CFlexView::DrawPage(QPainter& painter) const {
  const int width = viewport()->width();
  const int height = viewport()->height();
  painter.fillRect(0, 0, width, height, m_aColours[background]);
  if (!m_pTable || m_rowStrip.isNull()) return;

  const int dataLeft = HasNumberColumn() ? m_nNumberWidth : 0;
  const int pageToWindow = PageToWindow();
  const int firstY = HasTitleRow() ? m_nRowHeight : 0;
  const int lastColumn = LastVisibleColumn(pageToWindow);
  // Rows end with the last row the grid reaches: none is shown that a click could not reach.
  const int lastRow = LastUsableRow();
  // The lower edge of the last row shown. With first row 5, last usable row 7 and rows of 18
  // pixels below a title row, it is 18 + 3 * 18 = 72, or the window's height if that is less.
  const int bottom = std::min(height, firstY + std::max(0, lastRow - m_nFirstRow + 1) * m_nRowHeight);
  painter.setFont(m_font);

  // Data columns.
  painter.save();
  // The strips begin with the number column and the columns scrolled away; the clip keeps these
  // from showing to the left of the data.
  painter.setClipRect(dataLeft, 0, width - dataLeft, height);
  if (HasTitleRow()) painter.drawPixmap(pageToWindow, 0, m_titleStrip);
  for (int row = m_nFirstRow, y = firstY; y < bottom; ++row, y += m_nRowHeight) {
    painter.drawPixmap(pageToWindow, y, m_rowStrip);
    painter.save();
    // DrawRowText places its text by page coordinates, so the painter is shifted just for that
    // call; the strips above had the shift in their own position.
    painter.translate(pageToWindow, 0);
    DrawRowText(painter, y, row, m_nFirstColumn, lastColumn);
    painter.restore();
  }
  painter.restore();

  // Number column.
  if (HasNumberColumn()) {
    painter.save();
    painter.setClipRect(0, 0, m_nNumberWidth, height);
    // Copies the left end of the strip alone, unshifted, so the number column stays put while the
    // data scroll sideways.
    if (HasTitleRow()) painter.drawPixmap(0, 0, m_titleStrip, 0, 0, m_nNumberWidth, m_nRowHeight);
    for (int y = firstY; y < bottom; y += m_nRowHeight)
      painter.drawPixmap(0, y, m_rowStrip, 0, 0, m_nNumberWidth, m_nRowHeight);
    DrawRowNumbers(painter, firstY);
    painter.restore();
  }

  // Help lines in the width the columns leave free.
  const int beyond = GetFirstColumnOffset() + m_nNumberWidth + (width - dataLeft) - m_nStripWidth;
  if (beyond > 0) DrawHelpLines(painter, QRect(width - beyond, 0, beyond, height));

  InvertSelection(painter, dataLeft, pageToWindow);
}

// Rows count from 1 here and from 0 in the table. A row without a record stays blank, showing just
// its strip.
void CFlexView::DrawRowText(QPainter& painter, int y, int row, int firstColumn, int lastColumn) const {
  CMxRecord* record = m_pTable->GetRow(row - 1);
  if (!record) return;
  const QFontMetrics metrics(m_font);
  const int baseline = y + m_nVMargin + m_nAscent;
  if (record->IsComment()) {
    const QString comment = QString::fromStdString(record->GetComment());
    const int x = m_nNumberWidth + m_nHMargin;
    // A comment runs across the columns from the first one on; filling behind it wipes out the
    // column lines that would cross the text.
    painter.fillRect(x, y + m_nVMargin, metrics.horizontalAdvance(comment), m_nCharHeight, m_aColours[rowGround]);
    painter.setPen(m_aColours[commentText]);
    painter.drawText(x, baseline, comment);
    return;
  }
  painter.setPen(m_aColours[dataText]);
  for (int c = firstColumn; c <= lastColumn; ++c) {
    const std::string value = record->GetFieldValue(c - 1);
    if (value.empty()) continue;
    const QString text = QString::fromStdString(value);
    // Text columns are set against the left margin, the others against the right margin so that
    // their digits line up.
    if (IsTextColumn(c))
      painter.drawText(m_aColumnLeft[c - 1] + m_nHMargin, baseline, text);
    else
      painter.drawText(m_aColumnLeft[c] - m_nHMargin - metrics.horizontalAdvance(text), baseline, text);
  }
}

void CFlexView::DrawRowNumbers(QPainter& painter, int y) const {
  const QFontMetrics metrics(m_font);
  painter.setPen(m_aColours[numberText]);
  const int height = viewport()->height();
  for (int row = m_nFirstRow; y < height; ++row, y += m_nRowHeight) {
    // The same last row bounds the rows in DrawPage, so no number appears beside an empty area.
    if (row > LastUsableRow()) break;
    const QString number = QString::number(row);
    painter.drawText(m_nNumberWidth - m_nHMargin - metrics.horizontalAdvance(number),
                     y + m_nVMargin + m_nAscent, number);
  }
}

void CFlexView::DrawHelpLines(QPainter& painter, const QRect& rect) const {
  int y = rect.top() + 10;
  for (const std::string& line : m_aHelpLines) {
    if (y > rect.bottom()) break;
    // The first character chooses the colour and is not drawn; any other than 1, 2 or 3 gives
    // black. An empty line or a lone digit draws nothing but still takes up a line's height.
    const char digit = line.empty() ? '0' : line[0];
    const Colour colour = digit == '1' ? helpGreen : digit == '2' ? helpGrey : digit == '3' ? helpRed : helpBlack;
    painter.setPen(m_aColours[colour]);
    if (line.size() > 1)
      painter.drawText(rect.left() + 10, y + m_nAscent, QString::fromStdString(line.substr(1)));
    y += m_nCharHeight;
  }
}

// The block, its row numbers and its column titles show inverted; the cursor
// cell keeps its colours inside an inverted frame two pixels wide. A pane
// whose cursor is not the active one shows only a thin frame round its cell.
void CFlexView::InvertSelection(QPainter& painter, int dataLeft, int pageToWindow) const {
  const Block block = GetBlock();
  painter.save();
  // Difference with white turns a channel value v into 255 - v, and doing it twice brings v back:
  // 200 becomes 55, then 200 again. Thus a cell must be filled just once to show inverted.
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  const QColor white(255, 255, 255);
  QRect cell;
  const int height = viewport()->height();
  if (!ShowsActiveCursor(*this)) {
    painter.setClipRect(dataLeft, 0, viewport()->width() - dataLeft, height);
    painter.translate(pageToWindow, 0);
    painter.setPen(QPen(white, 1));
    painter.setBrush(Qt::NoBrush);
    if (GetCellRect(m_nCursorRow, m_nCursorColumn, cell)) painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.restore();
    return;
  }
  // Limits the loops to rows near the window, so a block over a very long table costs no more than
  // a screenful.
  const int lastRow = std::min(block.r2, m_nFirstRow + height / std::max(1, m_nRowHeight) + 1);
  // The row numbers come before the shift, as GetCellRect gives column 0 in window coordinates;
  // the data cells and titles after it need the shift.
  painter.setClipRect(0, 0, dataLeft, height);
  for (int r = std::max(block.r1, m_nFirstRow); r <= lastRow; ++r)
    if (GetCellRect(r, 0, cell)) painter.fillRect(cell, white);
  painter.setClipRect(dataLeft, 0, viewport()->width() - dataLeft, height);
  painter.translate(pageToWindow, 0);
  for (int c = block.c1; c <= block.c2; ++c)
    if (GetCellRect(0, c, cell)) painter.fillRect(cell, white);
  for (int r = std::max(block.r1, m_nFirstRow); r <= lastRow; ++r)
    for (int c = block.c1; c <= block.c2; ++c)
      if (GetCellRect(r, c, cell)) painter.fillRect(cell, white);
  // The second fill undoes the inversion inside the margins and leaves it as a frame. This needs
  // the cursor cell to lie in the block, otherwise its inside would come out inverted without a
  // frame.
  if (GetCellRect(m_nCursorRow, m_nCursorColumn, cell))
    painter.fillRect(cell.adjusted(m_nHMargin, m_nVMargin, -m_nHMargin, -m_nVMargin), white);
  painter.restore();
}

// Climbs through the splitters directly around the grid. A horizontal splitter gives the column
// and a vertical one the row; where two nested splitters have the same direction, the outer one
// decides. A grid outside any splitter is at 0, 0.
void CFlexView::GetPanePosition(int& row, int& column) const {
  row = column = 0;
  const QWidget* pane = this;
  for (auto* splitter = qobject_cast<QSplitter*>(parentWidget()); splitter;
       splitter = qobject_cast<QSplitter*>(splitter->parentWidget())) {
    (splitter->orientation() == Qt::Horizontal ? column : row) = splitter->indexOf(const_cast<QWidget*>(pane));
    // indexOf knows just direct children, so the next splitter up has to be asked for this
    // splitter and not for the grid.
    pane = splitter;
  }
}

bool CFlexView::IsFirstPane() const {
  int row, column;
  GetPanePosition(row, column);
  return row == 0 && column == 0;
}

// A pane below the first splitter row shows no title row, a pane right of
// the first splitter column no number column; neither comes back.
void CFlexView::FollowPanePosition() {
  int row, column;
  GetPanePosition(row, column);
  if (row > 0) m_nPaneFlags &= ~kTitleRowShown;
  if (column > 0) m_nPaneFlags &= ~kNumberColumnShown;
}

void CFlexView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Comes before the page step, since a pane that loses its title row has room for one more data
  // row.
  FollowPanePosition();
  UpdateScrollPage();
}
