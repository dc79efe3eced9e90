/*
 * Draws one plotter through an abstract canvas, so that the same OnDraw serves the screen and the
 * copied picture. paintEvent passes the widget's rectangle, OnEditCopy a rectangle at the origin
 * with the size of the last paint. OnDraw leaves its client rectangle in m_plot.m_rcOuter, and
 * both the copy and the context menu read it from there.
 */
#include "material/GraphView.h"

#include <QContextMenuEvent>
#include <QPainter>

#include "app/CommandTable.h"
#include "app/EditMenuPopup.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/PictureCopy.h"
#include "platform/qt/QtCanvas.h"

namespace {

constexpr int kEditCopy = 57634;
// The room the labels keep beside the plot rectangle measures this text.
constexpr char kLabelRoom[] = "000000000000";

// QRect::right() is the last pixel inside, while this rectangle ends one past it: width 100 from 0
// gives right 100, not 99.
vorn::Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

}  // namespace

CGraphView::CGraphView(CZVornDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
  setFocusPolicy(Qt::ClickFocus);
  setMinimumSize(40, 40);
  // Qt does not erase the background then, so OnDraw has to fill the whole client rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Integer arithmetic: at 96 dpi, 10 * 96 / 72 gives 13.
int CGraphView::FontHeight() const { return std::max(1, kFontPoints * logicalDpiY() / 72); }

void CGraphView::OnDraw(vorn::Canvas& dc, const vorn::Rect& client) {
  const vorn::Font oldFont = dc.SelectFont({kFontFace, FontHeight(), 400, false, 0});
  m_plot.m_rcOuter = client;
  m_plot.m_rcPlot = client;

  const vorn::Pen oldPen = dc.SelectPen({vorn::PenStyle::none, 0, 0});
  const vorn::Brush oldBrush = dc.SelectBrush({vorn::BrushStyle::solid, m_plot.m_crBackground});
  dc.Rectangle(client);
  dc.SelectBrush(oldBrush);
  dc.SelectPen(oldPen);

  // Measured with the view font, which must be selected by now.
  const int cx = dc.TextWidth(kLabelRoom);
  const int cy = FontHeight();
  m_plot.m_rcPlot.left += cx;
  m_plot.m_rcPlot.top += 30;
  m_plot.m_rcPlot.right -= 30;
  m_plot.m_rcPlot.bottom -= 2 * (m_plot.m_nTextGap + cy);

  m_plot.ComputeScale();
  m_plot.Draw(dc);
  dc.SelectFont(oldFont);
}

bool CGraphView::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QWidget::event(event); });
}

void CGraphView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  vorn::QtCanvas dc(painter);
  OnDraw(dc, ToRect(rect()));
}

void CGraphView::OnEditCopy() {
  // The picture keeps the size of the last paint, also when the window was resized since.
  const vorn::Rect last = m_plot.m_rcOuter;
  const vorn::Rect outer = last.right <= last.left || last.bottom <= last.top ? ToRect(rect()) : last;
  const QSize size(std::max(1, outer.right - outer.left), std::max(1, outer.bottom - outer.top));
  vorn::CopyPicture({size, logicalDpiX(), QStringLiteral("Z-Vorn"), QStringLiteral("Z-Vorn")},
                    [&](vorn::Canvas& dc) { OnDraw(dc, {0, 0, size.width(), size.height()}); });
  // Drawing the picture set m_rcOuter to a rectangle at the origin; put back, it again describes
  // the last paint.
  m_plot.m_rcOuter = last;
}

void CGraphView::contextMenuEvent(QContextMenuEvent* event) {
  const vorn::Rect& r = m_plot.m_rcOuter;
  const QPoint p = event->pos();
  if (p.x() < r.left || p.x() >= r.right || p.y() < r.top || p.y() >= r.bottom) return;
  // The document's edit menu, with only Copy available here.
  if (ExecEditMenuPopup(this, event->globalPos(), [](int command) { return command == kEditCopy; }) == kEditCopy)
    OnEditCopy();
}
