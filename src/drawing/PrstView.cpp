/*
 * Draws a section's blocks and rebar groups and lets the user pick, pan and zoom with the mouse.
 * Render reloads the items from the frame's section, sets the scale if fitting is on, draws the
 * parts and records a hit region for each pickable shape; selection drawing and clicks then read
 * those regions. A left press takes a snapshot that stands in for the picture during the drag, and
 * EndDrag turns the release into a selection, a pan or a zoom. The frame holds the selected rows
 * and receives the stress values typed here.
 */
#include "drawing/PrstView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <set>

#include "drawing/ChildPrstFrame.h"
#include "drawing/InitStressDialogs.h"
#include "platform/qt/Guarded.h"
#include "records/MxSection.h"
#include "section/XorFrame.h"

namespace {

constexpr double kFitShare = 0.8;
constexpr int kClickSlack = 3;
constexpr double kPi = 3.14159265358979323846;

const QColor kEditedPen(0, 0, 0);
const QColor kEditedBrush(255, 255, 255);
const QColor kOtherPen(128, 128, 128);
const QColor kOtherBrush(192, 192, 192);
const QColor kSelected(255, 0, 0);

QPoint ToQ(vorn::Point p) { return {p.x, p.y}; }
vorn::Point FromQ(QPoint p) { return {p.x(), p.y()}; }

void UsePens(QPainter& painter, bool edited) {
  painter.setPen(QPen(edited ? kEditedPen : kOtherPen, 1));
  painter.setBrush(edited ? kEditedBrush : kOtherBrush);
}

}  // namespace

CPrstView::CPrstView(CChildPrstFrame& frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
  setObjectName("PrstView");
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 200);
  setAutoFillBackground(false);
}

void CPrstView::OnInitialUpdate() { m_frame.OnPrstInit(); }

void CPrstView::OnRefreshView() { update(); }

// Offsets are in model units and are added before scaling; z grows upwards, so it is subtracted.
// The right edge is left plus width because QRect::right() is one less. With a client 400 wide
// from 0, scale 2 and no offset, y = 10.4 lands at 200 + 20 = 220.
vorn::Point CPrstView::ToDevice(double y, double z) const {
  const QRect& c = m_rcClient;
  const int l = c.left(), t = c.top(), r = c.left() + c.width(), b = c.top() + c.height();
  return {(l + r) / 2 + static_cast<int>(std::trunc((y + m_dOffsetX) * m_dScale)),
          (t + b) / 2 - static_cast<int>(std::trunc((z + m_dOffsetY) * m_dScale))};
}

// Without items a unit square is fitted. An extent 2 wide and 1 high in a 400 by 300 client gives
// 0.8 * min(200, 300) = 160; a zero side is left out to avoid dividing by it.
void CPrstView::FitToWindow() {
  double left = 0, top = 1, right = 1, bottom = 0;
  if (m_Items.GetCount() > 0) m_Items.GetBounds(left, bottom, right, top);
  m_dOffsetX = -(left + right) / 2;
  m_dOffsetY = -(top + bottom) / 2;
  const double width = right - left, height = top - bottom;
  const double w = m_rcClient.width(), h = m_rcClient.height();
  if (width != 0 && height != 0)
    m_dScale = kFitShare * std::min(w / width, h / height);
  else if (height != 0)
    m_dScale = kFitShare * h / height;
  else if (width != 0)
    m_dScale = kFitShare * w / width;
  else
    m_dScale = kFitShare;
}

bool CPrstView::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QWidget::event(event); });
}

void CPrstView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A pan only shifts the snapshot, so neither items nor hit regions are rebuilt until the button
  // is released.
  if (m_nMouseMode == kPan && !m_Snapshot.isNull()) {
    painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(m_ptLast.x - m_ptPress.x, m_ptLast.y - m_ptPress.y, m_Snapshot);
    return;
  }
  if (m_nMouseMode != kIdle && !m_Snapshot.isNull()) {
    painter.drawPixmap(0, 0, m_Snapshot);
    DrawXorFrame(painter, m_ptPress.x, m_ptPress.y, m_ptLast.x, m_ptLast.y, 1);
    return;
  }
  Render(painter, rect());
}

void CPrstView::Render(QPainter& painter, const QRect& client) {
  m_rcClient = client;
  painter.fillRect(client, Qt::white);
  // The regions point at the items, so they are dropped before the items are.
  m_Regions.Clear();
  m_Items.Clear();
  if (const CMxSection* section = m_frame.GetSection()) m_Items.Load(*section);
  // Must follow the load, whose bounds it uses, and precede the drawing, which needs the final
  // scale and offsets.
  if (m_bFit) FitToWindow();
  DrawParts(painter);
  DrawSelection(painter);
  m_frame.setWindowTitle(QStringLiteral("初期応力"));
}

void CPrstView::DrawParts(QPainter& painter) {
  if (!m_frame.GetSection()) return;
  const int kind = m_frame.GetKind();
  // Blocks and groups are numbered apart, so an id is a position within its own kind: block,
  // group, block get 0, 0, 1. Only parts of the frame's current kind can be picked.
  int block = 0, group = 0;
  for (const auto& item : m_Items) {
    if (item->IsBlock())
      DrawBlock(painter, *item, block++, kind == 2);
    else
      DrawBars(painter, *item, group++, kind == 1);
  }
}

void CPrstView::DrawBlock(QPainter& painter, CSecEditItem& item, int id, bool pickable) {
  UsePens(painter, pickable);
  if (item.IsArc()) {
    DrawArcBlock(painter, item);
    const double cy = item.m_CentreY.m_dValue, cz = item.m_CentreZ.m_dValue;
    const double r1 = item.m_Y1.m_dValue, r2 = item.m_Y2.m_dValue;
    const vorn::Point centre = ToDevice(cy, cz);
    // Hit record of a sector: centre x and y in pixels, then for each end a radius in pixels and
    // an angle in thousandths of a degree, so 90.5 degrees is stored as 90500.
    const int sector[6] = {centre.x,
                           centre.y,
                           ToDevice(cy + r1, cz + r1).x - centre.x,
                           static_cast<int>(std::trunc(item.m_Z1.m_dValue * 1000)),
                           ToDevice(cy + r2, cz + r2).x - centre.x,
                           static_cast<int>(std::trunc(item.m_Z2.m_dValue * 1000))};
    std::copy(sector, sector + 6, item.m_HitSector);
  } else {
    double y[4], z[4];
    item.GetCorners(y, z);
    QPolygon polygon;
    for (int k = 0; k < 4; ++k) {
      item.m_HitQuad.corner[k] = ToDevice(y[k], z[k]);
      polygon << ToQ(item.m_HitQuad.corner[k]);
    }
    painter.drawPolygon(polygon);
  }
  if (pickable) m_Regions.AddBlock(item, id);
}

void CPrstView::DrawBars(QPainter& painter, const CSecEditItem& item, int id, bool pickable) {
  const int n = item.BarCount();
  if (n < 1) return;
  UsePens(painter, pickable);
  // At least one pixel, so that bars stay visible when zoomed far out.
  const int c = std::max(1, static_cast<int>(std::trunc(item.BarRadius() * m_dScale)));
  const double y1 = item.m_Y1.m_dValue, y2 = item.m_Y2.m_dValue, z1 = item.m_Z1.m_dValue, z2 = item.m_Z2.m_dValue;
  for (int k = 0; k < n; ++k) {
    // Spreads the bars evenly with one at each end: five bars get 0, 0.25, 0.5, 0.75 and 1. A
    // single bar sits at the start, which also avoids dividing by zero.
    const double share = n == 1 ? 0.0 : double(k) / (n - 1);
    double y, z;
    if (item.IsArc())
      item.ArcPoint(y1, z1 + share * (z2 - z1), y, z);  // on the circle of r1, from theta1 to theta2
    else
      y = y1 + share * (y2 - y1), z = z1 + share * (z2 - z1);
    const vorn::Point p = ToDevice(y, z);
    const QRect box(p.x - c, p.y - c, 2 * c, 2 * c);
    painter.drawEllipse(box);
    if (pickable) m_Regions.AddBar(id, box);
  }
}

void CPrstView::DrawSelection(QPainter& painter) {
  if (!m_frame.GetSection()) return;
  painter.setPen(QPen(kSelected, 1));
  painter.setBrush(kSelected);
  // Regions exist only for the pickable kind, so their ids match the frame's rows. Each bar of a
  // group has a region with the group's id, so the whole group turns red. The hit records must
  // already be set by DrawParts.
  for (const CHitRegion& region : m_Regions.Regions()) {
    if (!m_frame.IsRowSelected(region.m_nId)) continue;
    switch (region.m_nKind) {
      case CHitRegion::kQuad: {
        QPolygon polygon;
        for (const vorn::Point& corner : region.m_pItem->m_HitQuad.corner) polygon << ToQ(corner);
        painter.drawPolygon(polygon);
        break;
      }
      case CHitRegion::kBar:
        painter.drawEllipse(region.m_rcBar.normalized());
        break;
      case CHitRegion::kSector:
        DrawArcBlock(painter, *region.m_pItem);
        break;
    }
  }
}

// Runs along the r2 arc from the first angle to the second and back along the r1 arc, so the two
// arcs and the straight ends form one closed outline. Angles are stored in degrees.
void CPrstView::DrawArcBlock(QPainter& painter, const CSecEditItem& item) {
  const double r1 = item.m_Y1.m_dValue, r2 = item.m_Y2.m_dValue;
  const double t1 = item.m_Z1.m_dValue * kPi / 180, t2 = item.m_Z2.m_dValue * kPi / 180;
  QPolygon outline;
  outline << ToQ(ToDevice(item.m_CentreY.m_dValue + r1 * std::cos(t1), item.m_CentreZ.m_dValue + r1 * std::sin(t1)));
  ArcPolyline(outline, item, r2, t1, t2);
  ArcPolyline(outline, item, r1, t2, t1);
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(outline);
  path.closeSubpath();
  painter.drawPath(path);
}

void CPrstView::ArcPolyline(QPolygon& path, const CSecEditItem& item, double radius, double from, double to) const {
  const double cy = item.m_CentreY.m_dValue, cz = item.m_CentreZ.m_dValue;
  const int pixels = ToDevice(cy + radius, cz).x - ToDevice(cy, cz).x;
  // Gives roughly one segment per ten pixels of arc: a quarter circle of 100 pixels radius makes
  // trunc(15.7 + 0.5) = 16. The lower bound of 1 keeps the step's division valid for tiny arcs.
  const int segments = std::max(1, static_cast<int>(std::trunc(std::fabs(to - from) * pixels * 2 * 0.05 + 0.5)));
  const double step = (to - from) / segments;
  for (int k = 0; k <= segments; ++k) {
    const double angle = from + k * step;
    path << ToQ(ToDevice(cy + radius * std::cos(angle), cz + radius * std::sin(angle)));
  }
}

void CPrstView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Fitting stays on for later renders, including after a resize, until a pan or a zoom box
    // turns it off.
    m_bFit = 1;
    update();
  }
  // Any character that can start a number opens the value dialog with it,
  // once there are parts for the value.
  const QString text = event->text();
  if (text.size() == 1 && QStringLiteral("0123456789+-.").contains(text[0]) && m_frame.ChooseRowsForTypedValue())
    AskValue(text);
  QWidget::keyPressEvent(event);
}

// The first click has already been through EndDrag and updated the selection. No drag mode is set
// here, so the release that follows does not select again.
void CPrstView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  if (m_frame.CountSelected() <= 0) {
    m_bFit = 1;
    update();
    return;
  }
  AskValue(QString());
}

void CPrstView::AskValue(const QString& typed) {
  CStressValueDlg dialog(typed, this);
  if (dialog.Run() == QDialog::Accepted) m_frame.SetStress(dialog.m_dValue);
}

void CPrstView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus();
  m_ptPress = m_ptLast = FromQ(event->position().toPoint());
  const Qt::KeyboardModifiers keys = event->modifiers();
  // Shift wins over Ctrl when both are held. The mode is fixed at the press, while a plain click
  // looks at the keys held at the release.
  m_nMouseMode = keys & Qt::ShiftModifier ? kZoomBox : keys & Qt::ControlModifier ? kBoxSelect : kPan;
  // grab() runs paintEvent while m_Snapshot is still empty, as the last release left it, so it
  // captures a full Render and refreshes the hit regions too.
  m_Snapshot = grab();
}

void CPrstView::mouseMoveEvent(QMouseEvent* event) {
  if (m_nMouseMode == kIdle) return;
  m_ptLast = FromQ(event->position().toPoint());
  update();
}

void CPrstView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const Qt::KeyboardModifiers keys = event->modifiers();
  if (m_nMouseMode != kIdle)
    EndDrag(FromQ(event->position().toPoint()), keys & Qt::ShiftModifier, keys & Qt::ControlModifier);
  m_nMouseMode = kIdle;
  m_Snapshot = QPixmap();
  update();
}

void CPrstView::EndDrag(vorn::Point p, bool shift, bool ctrl) {
  const int dx = p.x - m_ptPress.x, dy = p.y - m_ptPress.y;
  // Up to 3 pixels in both directions still counts as a click; 4 in either one makes it a drag.
  if (std::abs(dx) <= kClickSlack && std::abs(dy) <= kClickSlack) {
    const int id = m_Regions.FindAt(p);
    if (id >= 0)
      m_frame.SelectRow(shift || ctrl ? 1 : 0, id);
    else if (!shift && !ctrl)
      m_frame.SelectRow(2, -1);
    return;
  }
  const QRect& c = m_rcClient;
  if (m_nMouseMode == kBoxSelect) {
    const QRect box(QPoint(std::min(p.x, m_ptPress.x), std::min(p.y, m_ptPress.y)),
                    QSize(std::abs(dx), std::abs(dy)));
    // A rebar group in the box is toggled once, however many of its bars lie there.
    std::set<int> toggled;
    for (const CHitRegion& region : m_Regions.Regions())
      if (region.InBox(box) && toggled.insert(region.m_nId).second) m_frame.SelectRow(1, region.m_nId);
  } else if (m_nMouseMode == kPan) {
    // Without this the next Render would fit again and undo the move.
    m_bFit = 0;
    // Pixels become model units: 30 pixels at scale 2 shift the offset by 15. The vertical sign is
    // reversed because device y grows downwards.
    m_dOffsetX += dx / m_dScale;
    m_dOffsetY -= dy / m_dScale;
  } else if (m_nMouseMode == kZoomBox) {
    const int l = c.left(), t = c.top(), r = c.left() + c.width(), b = c.top() + c.height();
    // Brings the middle of the box to the middle of the window. This has to use the old scale,
    // since the box was drawn at it, so it comes before the scale changes.
    m_dOffsetX -= ((p.x + m_ptPress.x) / 2 - (l + r) / 2) / m_dScale;
    m_dOffsetY += ((p.y + m_ptPress.y) / 2 - (t + b) / 2) / m_dScale;
    const double w = r - l, h = b - t;
    // The tighter side decides: a 200 by 100 box in an 800 by 600 window zooms by min(4, 6) = 4.
    // The click test above has ruled out both sides being zero, so neither single-side branch
    // divides by zero.
    if (dx != 0 && dy != 0)
      m_dScale *= std::min(w / std::abs(dx), h / std::abs(dy));
    else if (dy == 0)
      m_dScale *= w / std::abs(dx);
    else
      m_dScale *= h / std::abs(dy);
    m_bFit = 0;
  }
}
