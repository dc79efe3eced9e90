// Painting of the section drawing: items by state or by material, their
// balloons, the axis marker and the material legend.
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "platform/qt/Guarded.h"
#include "section/ChildSecFrame.h"
#include "section/SecView.h"
#include "section/SectionAngles.h"
#include "section/SectionProperties.h"
#include "section/XorFrame.h"

namespace {

const QColor kBackground(255, 255, 255);
const QColor kAxis(0, 128, 0);
const QColor kOrigin(192, 192, 192);
const QColor kBlockOutline(0, 0, 0);
const QColor kBlockFill(192, 192, 192);
const QColor kDivision(0, 128, 0);
const QColor kBarOutline(0, 0, 0);
const QColor kBarFill(128, 0, 0);
const QColor kSelectedOutline(255, 0, 0);
const QColor kSelectedFill(242, 212, 152);
const QColor kSharedFill(193, 169, 121);
const QColor kFirstEndPen(0, 255, 0);
const QColor kSecondEndPen(255, 0, 0);
const QColor kMaterialPen(0, 255, 255);

QString Q(const std::string& s) { return QString::fromStdString(s); }
QPoint ToQ(vorn::Point p) { return {p.x, p.y}; }
// The lowest byte is red: 0xFF8000 gives red 0, green 128, blue 255.
QColor ToQ(vorn::Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Lets the items size their balloons without knowing Qt. It has to be built from the font Render
// sets on the painter, or the measured boxes would not fit the drawn text.
class FontMeasure : public CTextMeasure {
 public:
  explicit FontMeasure(const QFont& font) : m_metrics(font) {}
  int Width(const std::string& utf8) const override { return m_metrics.horizontalAdvance(Q(utf8)); }
  int Height(const std::string&) const override { return m_metrics.height(); }

 private:
  QFontMetrics m_metrics;
};

// Every number below 1 becomes -1, which stands for the section's own material, so items numbered
// 0 and -3 share one colour and one legend entry.
int MaterialKey(const CSecEditItem& item) { return item.m_Material.m_nValue >= 1 ? item.m_Material.m_nValue : -1; }

// Text whose top-left corner, or bottom-left corner, is at the point.
void TextTopLeft(QPainter& painter, int x, int y, const std::string& text) {
  // QPainter places text by its baseline, so the ascent is added to turn the top edge into a
  // baseline.
  painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), Q(text));
}
void TextBottomLeft(QPainter& painter, int x, int y, const std::string& text) {
  painter.drawText(QPoint(x, y - painter.fontMetrics().descent()), Q(text));
}

}  // namespace

// While a drag runs, only the snapshot is painted and the section is not recomputed: state 1
// shifts the picture, state 2 lays a frame over it. Without a snapshot either state falls through
// to a full Render.
void CSecView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_nDrag == 1 && !m_Snapshot.isNull()) {
    // The shifted snapshot leaves strips of the window uncovered, so these are filled first. A
    // press at (100, 80) and a pointer now at (130, 70) put the picture at (30, -10).
    painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(m_ptLast.x - m_ptPress.x, m_ptLast.y - m_ptPress.y, m_Snapshot);
    return;
  }
  if (m_nDrag == 2 && !m_Snapshot.isNull()) {
    // Redrawing the whole snapshot removes the frame of the previous pointer position.
    painter.drawPixmap(0, 0, m_Snapshot);
    DrawXorFrame(painter, m_ptPress.x, m_ptPress.y, m_ptLast.x, m_ptLast.y, 1);
    return;
  }
  Render(painter, rect());
}

// The order of the steps matters. The client rectangle and the font are used by the marker and the
// legend, BuildMaterialList must run before DrawItem because ColorMode and the fill colours read
// its lists, and the items must be drawn before DrawBalloons because drawing them places their end
// balloons.
void CSecView::Render(QPainter& painter, const QRect& client) {
  m_rcClient = client;
  painter.fillRect(client, kBackground);
  if (!ShowsSection()) {
    painter.fillRect(client, palette().color(QPalette::Dark));
    return;
  }
  // A pending fit runs before the first coordinate is converted, so that the whole picture uses
  // one mapping.
  if (m_bFitPending) FitToItems(true);
  painter.setFont(m_Font);
  DrawAxisMarker(painter);
  BuildMaterialList();
  // Each item goes through both passes before the next one starts, so the list order decides which
  // item lies on top.
  for (const auto& item : m_Items) {
    DrawItem(painter, *item, true);
    DrawItem(painter, *item, false);
  }
  DrawBalloons(painter);
  SectionInfo info = ComputeSectionInfo(m_Items);
  // The x and y already held by the frame are carried over, so a repaint refreshes the computed
  // section values without replacing these two.
  info.x = m_frame.Info().x, info.y = m_frame.Info().y;
  m_frame.ShowSectionInfo(info);
  if (ColorMode()) DrawLegend(painter);
}

// The marker is an L with arms of 30 pixels, kept 20 pixels from the left and bottom edges
// whatever the scale. The grey lines through the model origin do follow the view.
void CSecView::DrawAxisMarker(QPainter& painter) {
  const QRect& c = m_rcClient;
  // QRect::bottom() is one less than top plus height, so the lower edge is worked out by hand.
  const int left = c.left(), bottom = c.top() + c.height();
  painter.setPen(QPen(kAxis, 1));
  const QFontMetrics& metrics = painter.fontMetrics();
  painter.drawText(QPoint(left + 20 - metrics.horizontalAdvance("z") / 2, bottom - 50 - metrics.descent()), "z");
  painter.drawText(QPoint(left + 50, bottom - 20 - metrics.descent()), "y");
  painter.drawPolyline(QPolygon({QPoint(left + 20, bottom - 50), QPoint(left + 20, bottom - 20),
                                 QPoint(left + 50, bottom - 20)}));
  const vorn::Point origin = ModelToDevice(0, 0);
  if (origin.x > c.left() && origin.x < c.left() + c.width()) {
    painter.setPen(QPen(kOrigin, 1));
    painter.drawLine(origin.x, c.top(), origin.x, c.top() + c.height());
    painter.drawLine(c.left(), origin.y, c.left() + c.width(), origin.y);
  }
}

// Fills two parallel lists in order of first appearance; an entry's position is also its index
// into m_Colors. Materials 3, 0, 3 with areas 2, 1, 4 give the numbers {3, -1} and the areas {6,
// 1}.
void CSecView::BuildMaterialList() {
  m_MatNumbers.clear();
  m_MatAreas.clear();
  // MaterialKey never returns -2, so with nothing selected no block takes the shared-material
  // fill.
  m_nSelectedKey = -2;
  for (const auto& item : m_Items) {
    const int key = MaterialKey(*item);
    // Noted before the test for a full list, so the selected material is known even beyond the
    // limit. With several items selected, the last one counts.
    if (item->m_bSelected) m_nSelectedKey = key;
    // Once the list is full the areas stop adding up as well. They are not shown then, because
    // ColorMode is off at that size.
    if (m_MatNumbers.size() >= kSecColorCount) continue;
    auto found = std::find(m_MatNumbers.begin(), m_MatNumbers.end(), key);
    if (found != m_MatNumbers.end()) {
      m_MatAreas[found - m_MatNumbers.begin()] += item->GetArea(true);
    } else {
      m_MatNumbers.push_back(key);
      m_MatAreas.push_back(item->GetArea(true));
    }
  }
}

// A list that has reached kSecColorCount may have been cut short, so the drawing falls back to
// colours by state. The answer is valid only after BuildMaterialList has run for the current
// items.
bool CSecView::ColorMode() const { return g_bColorByMaterial && m_MatNumbers.size() < kSecColorCount; }

int CSecView::ItemColorIndex(const CSecEditItem& item) const {
  auto found = std::find(m_MatNumbers.begin(), m_MatNumbers.end(), MaterialKey(item));
  return found == m_MatNumbers.end() ? -1 : static_cast<int>(found - m_MatNumbers.begin());
}

// Converts the centre and a point r beside it and subtracts, so the radius gets the same scaling
// and rounding as the drawn points. The sign of the difference is kept; ArcPoints takes the
// absolute value.
int CSecView::PixelRadius(const CSecEditItem& item, double r) const {
  const double cy = item.m_CentreY.m_dValue, cz = item.m_CentreZ.m_dValue;
  return ModelToDevice(cy + r, cz).x - ModelToDevice(cy, cz).x;
}

// Picks the colours, then hands over to the routine for the shape. By state, bars look the same
// selected or not, a selected block gets the strongest highlight, and blocks sharing its material
// get a weaker one.
void CSecView::DrawItem(QPainter& painter, CSecEditItem& item, bool fillPass) {
  const bool colorMode = ColorMode();
  QColor outline = kBlockOutline, fill = kBlockFill;
  if (colorMode) {
    const int index = ItemColorIndex(item);
    // The plain blue keeps an index of -1 from reaching m_Colors.
    fill = index >= 0 ? ToQ(m_Colors[index]) : QColor(0, 0, 255);
    outline = item.IsBlock() ? kBlockOutline : kBarOutline;
  } else if (!item.IsBlock()) {
    outline = kBarOutline, fill = kBarFill;
  } else if (item.m_bSelected) {
    outline = kSelectedOutline, fill = kSelectedFill;
  } else if (MaterialKey(item) == m_nSelectedKey) {
    outline = kSelectedOutline, fill = kSharedFill;
  }
  // Width 0 is Qt's cosmetic pen, one pixel wide under any transformation.
  painter.setPen(QPen(outline, 0));
  // Outline mode empties blocks only; bars stay filled.
  painter.setBrush(g_bOutlineOnly && item.IsBlock() ? QBrush(Qt::NoBrush) : QBrush(fill));
  if (!item.IsArc())
    DrawStraightItem(painter, item, fillPass);
  else if (item.IsBlock() && fillPass)
    DrawArcBlock(painter, item);
  else if (!item.IsBlock())
    DrawArcBars(painter, item);
}

void CSecView::DrawStraightItem(QPainter& painter, CSecEditItem& item, bool fillPass) {
  // Blocks are drawn in the fill pass and bars in the other, so each call pair from Render draws a
  // straight item, and places its balloons, once.
  if (fillPass != item.IsBlock()) return;
  double y[4], z[4];
  item.GetCorners(y, z);
  vorn::Point c[4];
  for (int k = 0; k < 4; ++k) c[k] = ModelToDevice(y[k], z[k]);
  FontMeasure measure(m_Font);
  item.PlaceStraightBalloons(c, m_nBalloonGap, m_nBalloonPad, measure);
  if (!item.IsBlock()) {
    const int count = item.BarCount();
    if (count < 1) return;
    // At least one pixel, so that bars stay visible when zoomed out: radius 0.01 at scale 50 is
    // 0.5, cut to 0 and raised to 1.
    const int g = std::max(1, static_cast<int>(item.BarRadius() * m_dScale));
    // The bars run between the midpoints of the edges 0-3 and 1-2.
    const vorn::Point s{(c[0].x + c[3].x) / 2, (c[0].y + c[3].y) / 2}, e{(c[1].x + c[2].x) / 2, (c[1].y + c[2].y) / 2};
    for (int k = 0; k < count; ++k) {
      // Both ends carry a bar: five bars lie at 0, 0.25, 0.5, 0.75 and 1 of the way. A single bar
      // sits at the start, which also avoids dividing by zero.
      const double f = count > 1 ? double(k) / (count - 1) : 0.0;
      const int x = s.x + static_cast<int>((e.x - s.x) * f), yy = s.y + static_cast<int>((e.y - s.y) * f);
      painter.drawEllipse(QRect(QPoint(x - g, yy - g), QPoint(x + g, yy + g)));
    }
    return;
  }
  QPolygon polygon;
  for (const vorn::Point& p : c) polygon << ToQ(p);
  painter.drawPolygon(polygon, Qt::OddEvenFill);
  // Division lines appear only on blocks filled by state; in the other modes the polygon is all
  // there is.
  if (g_bOutlineOnly || ColorMode()) return;
  painter.setPen(QPen(kDivision, 1));
  // m_Second divides the edge 0-1 and m_First the edge 1-2. A count of n gives n - 1 lines: 4
  // divisions of a 200-pixel edge put lines at 50, 100 and 150.
  const int nw = item.m_Second.m_nValue, nt = item.m_First.m_nValue;
  // Counts of 100000 or more draw no lines at all, which bounds the time of a repaint.
  for (int k = 1; k < nw && nw < 100000; ++k) {
    // Multiplying as double keeps a large k times a long edge from overflowing int.
    const int dx = static_cast<int>(double(k) * (c[1].x - c[0].x) / nw);
    const int dy = static_cast<int>(double(k) * (c[1].y - c[0].y) / nw);
    painter.drawLine(c[0].x + dx, c[0].y + dy, c[3].x + dx, c[3].y + dy);
  }
  for (int k = 1; k < nt && nt < 100000; ++k) {
    const int dx = static_cast<int>(double(k) * (c[2].x - c[1].x) / nt);
    const int dy = static_cast<int>(double(k) * (c[2].y - c[1].y) / nt);
    painter.drawLine(c[1].x + dx, c[1].y + dy, c[0].x + dx, c[0].y + dy);
  }
}

namespace {

// The points of an arc about the centre from angle a to angle b (degrees).
QPolygon ArcPoints(const CSecView& view, const CSecEditItem& item, double r, double a, double b, int rp) {
  // Arc length in pixels times 0.1, so about one step for every ten pixels: 90 degrees at a radius
  // of 200 pixels is 314 pixels and gives 31 steps.
  const double span = std::fabs(b - a) * 3.14159265358979323846 / 180.0;
  const double steps = std::round(span * std::abs(rp) * 2 * 0.05);
  // Two steps at least, so a tiny arc still bends, and 10000 at most when zoomed far in. The clamp
  // works on the double, so the cast to int cannot overflow.
  const int n = static_cast<int>(std::clamp(steps, 2.0, 10000.0));
  QPolygon points;
  // Both ends are included. With b below a the points run backwards, which DrawArcBlock needs for
  // its return edge.
  for (int k = 0; k <= n; ++k) {
    double y, z;
    item.ArcPoint(r, a + k * (b - a) / n, y, z);
    points << ToQ(view.ModelToDevice(y, z));
  }
  return points;
}

}  // namespace

// For an arc item m_Y1 and m_Y2 hold radii and m_Z1 and m_Z2 angles in degrees. The corners are
// numbered so that 0-1 lies on the first radius and 3-2 on the second.
void CSecView::DrawArcBlock(QPainter& painter, CSecEditItem& item) {
  const double r1 = item.m_Y1.m_dValue, r2 = item.m_Y2.m_dValue;
  const double t1 = item.m_Z1.m_dValue, t2 = item.m_Z2.m_dValue;
  const int rp1 = PixelRadius(item, r1), rp2 = PixelRadius(item, r2);
  double y, z;
  vorn::Point c[4];
  const double corner[4][2] = {{r1, t1}, {r1, t2}, {r2, t2}, {r2, t1}};
  for (int k = 0; k < 4; ++k) {
    item.ArcPoint(corner[k][0], corner[k][1], y, z);
    c[k] = ModelToDevice(y, z);
  }
  const vorn::Point centre = ModelToDevice(item.m_CentreY.m_dValue, item.m_CentreZ.m_dValue);
  // The angles travel as thousandths of a degree, so that an int array can carry them: 22.5
  // becomes 22500.
  const int sector[6] = {centre.x, centre.y, rp1, static_cast<int>(t1 * 1000), rp2, static_cast<int>(t2 * 1000)};
  FontMeasure measure(m_Font);
  // Done before the test for an empty area, because DrawBalloons shows the balloons of a selected
  // block even when it has no area.
  item.PlaceArcBalloons(c, m_nBalloonGap, m_nBalloonPad, sector, measure);
  if (r1 == r2 || t1 == t2) return;  // no area: nothing to draw
  // The outline goes out along the edge at t1, follows r2 to t2, comes back to r1 and follows it
  // from t2 to t1. Running the second arc backwards keeps the outline from crossing itself.
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.moveTo(ToQ(c[0]));
  path.lineTo(ToQ(c[3]));
  for (const QPoint& p : ArcPoints(*this, item, r2, t1, t2, rp2)) path.lineTo(p);
  path.lineTo(ToQ(c[1]));
  for (const QPoint& p : ArcPoints(*this, item, r1, t2, t1, rp1)) path.lineTo(p);
  path.closeSubpath();
  painter.drawPath(path);
  if (g_bOutlineOnly || ColorMode()) return;
  painter.setPen(QPen(kDivision, 1));
  painter.setBrush(Qt::NoBrush);
  // Here m_Second divides the angle, giving radial lines, and m_First the radius, giving arcs.
  // Three divisions from 0 to 90 degrees put radial lines at 30 and 60.
  const int nw = item.m_Second.m_nValue, nt = item.m_First.m_nValue;
  for (int k = 1; k < nw && nw < 100000; ++k) {
    const double theta = t1 + k * (t2 - t1) / nw;
    double ya, za, yb, zb;
    item.ArcPoint(r1, theta, ya, za);
    item.ArcPoint(r2, theta, yb, zb);
    painter.drawLine(ToQ(ModelToDevice(ya, za)), ToQ(ModelToDevice(yb, zb)));
  }
  for (int k = 1; k < nt && nt < 100000; ++k) {
    const double r = r1 + k * (r2 - r1) / nt;
    // Each arc passes its own pixel radius, so its number of steps suits its length.
    painter.drawPolyline(ArcPoints(*this, item, r, t1, t2, PixelRadius(item, r)));
  }
}

void CSecView::DrawArcBars(QPainter& painter, CSecEditItem& item) {
  const double r = item.m_Y1.m_dValue, bar = item.BarRadius();
  const double t1 = item.m_Z1.m_dValue, t2 = item.m_Z2.m_dValue;
  const int count = item.BarCount();
  // With bars present the corners enclose a ring one bar radius to either side of r. An empty
  // group falls back to the range from m_Y1 to m_Y2, so its balloons still get a place.
  const double inner = count >= 1 ? r - bar : r, outer = count >= 1 ? r + bar : item.m_Y2.m_dValue;
  double y, z;
  vorn::Point c[4];
  const double corner[4][2] = {{inner, t1}, {inner, t2}, {outer, t2}, {outer, t1}};
  for (int k = 0; k < 4; ++k) {
    item.ArcPoint(corner[k][0], corner[k][1], y, z);
    c[k] = ModelToDevice(y, z);
  }
  const vorn::Point centre = ModelToDevice(item.m_CentreY.m_dValue, item.m_CentreZ.m_dValue);
  const int sector[6] = {centre.x, centre.y, PixelRadius(item, inner), static_cast<int>(t1 * 1000),
                         PixelRadius(item, outer), static_cast<int>(t2 * 1000)};
  FontMeasure measure(m_Font);
  item.PlaceArcBalloons(c, m_nBalloonGap, m_nBalloonPad, sector, measure);
  if (count < 1) return;
  const int g = std::max(1, static_cast<int>(bar * m_dScale));
  for (int k = 0; k < count; ++k) {
    // Four bars from 0 to 90 degrees stand at 0, 30, 60 and 90. One bar stands at t1, without a
    // division by zero.
    const double theta = count > 1 ? t1 + k * (t2 - t1) / (count - 1) : t1;
    item.ArcPoint(r, theta, y, z);
    const vorn::Point p = ModelToDevice(y, z);
    painter.drawEllipse(QRect(QPoint(p.x - g, p.y - g), QPoint(p.x + g, p.y + g)));
  }
}

std::string CSecView::MaterialLabel(int number) const {
  return m_frame.Model().m_materials.GetMaterialLabel(number);
}

// Only selected blocks have balloons. The end balloons of all of them are drawn first, from
// positions set while the items were drawn; the material balloons follow in a second loop and so
// lie on top. Those are placed here, since their size depends on the label.
void CSecView::DrawBalloons(QPainter& painter) {
  const int pad = m_nBalloonPad;
  const QFontMetrics metrics(m_Font);
  for (const auto& item : m_Items) {
    if (!item->m_bSelected || !item->IsBlock()) continue;
    for (int end = 0; end < 2; ++end) {
      painter.setPen(QPen(end == 0 ? kFirstEndPen : kSecondEndPen, 0));
      painter.setBrush(Qt::white);
      const vorn::Rect& b = item->m_Balloon[end];
      // The rectangle's right and bottom are exclusive while QRect's corner points are inclusive:
      // 10 to 60 becomes 10 to 59, a width of 50.
      painter.drawRect(QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1)));
      painter.drawLine(ToQ(item->m_Anchor[end]), ToQ(item->m_LeaderEnd[end]));
      painter.setPen(Qt::black);
      TextTopLeft(painter, b.left + pad, b.top + pad, item->EndCaption(end));
      // The second line starts below the first with one more pad between them: with a pad of 3 and
      // a font height of 12 the lines start at 3 and 18.
      TextTopLeft(painter, b.left + pad, b.top + 2 * pad + metrics.height(), item->EndLine(end));
    }
  }
  for (const auto& item : m_Items) {
    if (!item->m_bSelected || !item->IsBlock()) continue;
    std::string label;
    // Material 0 leaves the label empty, while any other number without a label gets the fallback
    // text.
    if (item->m_Material.m_nValue != 0) {
      label = MaterialLabel(item->m_Material.m_nValue);
      if (label.empty()) label = "なし";
    }
    double y[4], z[4];
    vorn::Point c[4];
    if (item->IsArc()) {
      // The same corner order as in DrawArcBlock, so that both kinds of balloon are placed against
      // the same numbering.
      const double corner[4][2] = {{item->m_Y1.m_dValue, item->m_Z1.m_dValue},
                                   {item->m_Y1.m_dValue, item->m_Z2.m_dValue},
                                   {item->m_Y2.m_dValue, item->m_Z2.m_dValue},
                                   {item->m_Y2.m_dValue, item->m_Z1.m_dValue}};
      for (int k = 0; k < 4; ++k) item->ArcPoint(corner[k][0], corner[k][1], y[k], z[k]);
    } else {
      item->GetCorners(y, z);
    }
    for (int k = 0; k < 4; ++k) c[k] = ModelToDevice(y[k], z[k]);
    FontMeasure measure(m_Font);
    item->PlaceMaterialBalloon(label, c, ModelToDevice(item->m_CentreY.m_dValue, item->m_CentreZ.m_dValue), pad,
                               measure);
    painter.setPen(QPen(kMaterialPen, 0));
    painter.setBrush(Qt::white);
    const vorn::Rect& b = item->m_MatBalloon;
    // The leader comes first, so the white box covers any part of it that runs underneath.
    if (item->m_bMatLeader) painter.drawLine(ToQ(item->m_MatLeader[0]), ToQ(item->m_MatLeader[1]));
    painter.drawRect(QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1)));
    painter.setPen(Qt::black);
    TextTopLeft(painter, b.left + pad, b.top + pad, item->MaterialText(label));
  }
}

// One row is e pixels high, the font height plus 2. Text starts just right of the middle of the
// window, leaving room for the colour squares on its left.
void CSecView::DrawLegend(QPainter& painter) {
  const QFontMetrics metrics(m_Font);
  const int e = metrics.height() + 2;
  const int x = m_rcClient.width() / 2 + e + 5;
  const int ownMaterial = m_frame.m_WorkSection.m_nMaterial;
  std::vector<std::string> lines{"材料および面積一覧"};
  for (size_t i = 0; i < m_MatNumbers.size(); ++i) {
    // Key -1 is turned back into the section's own material number for display.
    const int number = m_MatNumbers[i] == -1 ? ownMaterial : m_MatNumbers[i];
    lines.push_back(vorn::StrFormat("[%d] ", number) + MaterialLabel(number) +
                    vorn::StrFormat(" <%.2lf>", RoundDecimals(m_MatAreas[i], 2)));
    const int top = 2 * e + int(i) * e;
    painter.fillRect(QRect(QPoint(x - e - 2, top), QPoint(x - 3, top + e - 1)), Qt::white);
    painter.fillRect(QRect(QPoint(x - e - 1, top + 1), QPoint(x - 4, top + e - 2)), ToQ(m_Colors[i]));
  }
  // The text is drawn in white one and two pixels to the right and then in red at its place, which
  // keeps it readable over the drawing. Red must come last.
  for (auto [dx, color] : {std::pair{1, QColor(Qt::white)}, std::pair{2, QColor(Qt::white)},
                           std::pair{0, QColor(255, 0, 0)}}) {
    painter.setPen(color);
    for (size_t i = 0; i < lines.size(); ++i) TextBottomLeft(painter, x + dx, 2 * e + int(i) * e, lines[i]);
  }
}
