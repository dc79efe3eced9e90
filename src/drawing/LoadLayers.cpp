// The load layers of one load case (nodal loads, forced displacements,
// distributed loads) and the masses.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "drawing/FigPainter.h"
#include "drawing/PainterState.h"
#include "model/DataMng.h"
#include "platform/Workers.h"
#include "records/CardFormat.h"
#include "records/PlaneGeometry.h"

using vorn::Point;

namespace drawing {

namespace {
std::string ValueText(double value) { return TrimZeros(FormatReal10(value)); }
}  // namespace

void FigPainter::DrawLoadLayers(unsigned layers) {
  layers &= m_scene.flags;  // those the scene shows
  // True from the parts means that every asked layer is already drawn; otherwise the layers are
  // drawn here one after the other.
  if (!m_scene.model || DrawLoadLayersInParts(layers)) return;
  if (layers & kNodalLoads) DrawNodalLoads();
  if (layers & kForcedDisplacements) DrawForcedDisplacements();
  if (layers & kDistributedLoads) DrawDistributedLoads();
  if (layers & kMasses) DrawMasses();
}

// Queues the layers as row ranges in the same order as the plain calls of DrawLoadLayers. False
// leaves the whole drawing to the caller.
bool FigPainter::DrawLoadLayersInParts(unsigned layers) {
  // The parts lay out the value texts whose glyphs are known; the rest wait
  // for the drawing's own thread once the parts are done.
  if (!PartsCanvas()) return false;
  std::vector<Part> parts;
  CMxDataMng& model = *m_scene.model;
  auto addForces = [&](CForcesTable& table, vorn::Color color) {
    // The colour is copied because it is a parameter of addForces, which has returned by the time
    // the part runs; the table belongs to the model and is held by reference.
    AddRowParts(parts, table.GetRowCount(), [&table, color](FigPainter& painter, int first, int end) {
      painter.DrawForceRows(table, color, first, end);
    });
  };
  if (layers & kNodalLoads) addForces(model.m_forces, m_scene.colors[kNodalLoadColor]);
  if (layers & kForcedDisplacements) addForces(model.m_endisp, m_scene.colors[kForcedDisplacementColor]);
  // The distributed loads' items are found first, on the workers too.
  std::vector<LoadOnElement> loads;
  const int rows = model.m_pload.GetRowCount();
  if ((layers & kDistributedLoads) && rows > 0) {
    // The list must be complete before the parts are run, and must live until DrawParts returns,
    // since the parts refer to it.
    FindDistributedLoads(loads);
    AddRowParts(parts, rows, [&loads, rows](FigPainter& painter, int first, int end) {
      // The found items shared out as the rows are.
      const size_t items = loads.size();
      // With 10 rows and 25 items, rows 0 to 4 stand for items 0 to 10 and rows 4 to 10 for items
      // 10 to 25, ends excluded. One part's end is the next one's start, so no item is lost or
      // drawn twice.
      painter.DrawDistributedLoads(loads, items * static_cast<size_t>(first) / static_cast<size_t>(rows),
                                   items * static_cast<size_t>(end) / static_cast<size_t>(rows));
    });
  }
  if (layers & kMasses)
    if (const std::optional<double> factor = MassFactor())
      AddRowParts(parts, model.m_mass.GetRowCount(),
                  [f = *factor](FigPainter& painter, int first, int end) { painter.DrawMassRows(f, first, end); });
  return DrawParts(parts);
}

// Keeps the last two values with their texts, so that the repeated value of a row, or the two end
// values of a distributed load, are not formatted again for each item.
void FigPainter::DrawValueText(Point at, int align, double value) {
  m_canvas.SetTextAlign(align);
  // Compared bit for bit: 0 and -0 are written apart.
  auto same = [&value](const WrittenValue& written) {
    // An entry not yet written has no value and matches nothing.
    return written.value && std::memcmp(&*written.value, &value, sizeof value) == 0;
  };
  if (!same(m_writtenValues[0])) {
    std::swap(m_writtenValues[0], m_writtenValues[1]);
    // After the swap the older entry is tried, and only that one is overwritten. For the values 5,
    // 3, 5, 3 the first two are formatted and the others just swap.
    if (!same(m_writtenValues[0])) m_writtenValues[0] = {value, ValueText(value)};
  }
  m_canvas.TextOut(at, m_writtenValues[0].text);
}

void FigPainter::DrawNodalLoads() {
  CForcesTable& table = m_scene.model->m_forces;
  DrawForceRows(table, m_scene.colors[kNodalLoadColor], 0, table.GetRowCount());
}

void FigPainter::DrawForcedDisplacements() {
  CForcesTable& table = m_scene.model->m_endisp;
  DrawForceRows(table, m_scene.colors[kForcedDisplacementColor], 0, table.GetRowCount());
}

// Serves nodal loads and forced displacements alike, for the rows from first up to but not
// including end. Directions 1 to 3 become arrows along an axis, 4 to 6 moment circles.
void FigPainter::DrawForceRows(CForcesTable& table, vorn::Color color, int first, int end) {
  PainterState state(m_canvas);
  m_canvas.SelectPen(SolidPen(color));
  m_canvas.SelectBrush(SolidBrush(color));
  m_canvas.SetTextColor(color);
  const int oldAlign = m_canvas.SetTextAlign(kBottomCenter);
  for (int i = first; i < end; ++i) {
    CMxForce* row = RowAt(table, i);
    if (!row || !row->GetComment().empty() || row->m_nLoad != m_scene.loadCase) continue;
    // The direction is used as an index into the axes further down, so it must be checked before
    // that.
    if (row->m_nDir < 1 || row->m_nDir > 6 || !std::isfinite(row->m_dValue)) continue;
    const int count = DrawnItems(table, i, row->GetCount());
    for (int k = 0; k < count; ++k) {
      // Node 10 with an increment of 5 and three items stands for nodes 10, 15 and 20.
      const int number = row->m_nNode + k * row->m_nInc;
      if (!m_scene.nodeFilter.IsVisible(number)) continue;
      const NodeAt* node = Node(number);
      Point p;
      if (!node || !Screen(*node, p)) continue;
      const double v = m_scene.loadScale * row->m_dValue;
      if (row->m_nDir <= 3) {
        const double* axis = m_scene.axis[row->m_nDir - 1];
        Point e, a, b;
        if (!m_scene.view.ToScreen(node->x + v * axis[0], node->y + v * axis[1], e)) continue;
        const int clip = ClipSegment(m_scene.view.rect, p, e, a, b);
        const bool pInside = m_scene.view.Contains(p), eInside = m_scene.view.Contains(e);
        // An arrow with both ends outside is dropped even where it crosses the view. With one end
        // inside, just the clipped shaft is drawn, without head or value.
        if (clip == 0 || (!pInside && !eInside)) continue;
        if (pInside && eInside) {
          DrawArrow(p, e, 5);
          if (m_scene.Has(kValueTexts)) {
            // The text runs on away from the arrow: with the node at x 100 and the tip at x 40 it
            // is right-aligned and so ends at the tip.
            const int horizontal = static_cast<int>(p.x >= e.x ? vorn::TextAlign::right : vorn::TextAlign::left);
            const int vertical = static_cast<int>(p.y >= e.y ? vorn::TextAlign::bottom : vorn::TextAlign::top);
            DrawValueText(e, horizontal | vertical, row->m_dValue);
          }
        } else {
          m_canvas.MoveTo(a);
          m_canvas.LineTo(b);
        }
        continue;
      }
      std::vector<Point>& circle = m_curve;
      // The radius takes the size of the value alone; its sign shows in the head.
      if (!GetMomentCircle(row->m_nDir, node->x, node->y, std::abs(v), circle)) continue;
      m_canvas.MoveTo(p);
      m_canvas.LineTo(circle[0]);
      m_canvas.PolyBezier(circle);
      if (m_scene.view.Contains(circle[0])) {
        // The head sits at the curve's start. Taking its direction from a point late in the curve
        // or from the one just after the start turns it round with the sign.
        DrawArrow(v > 0 ? circle[11] : circle[1], circle[0], 13);
        if (m_scene.Has(kValueTexts)) DrawValueText(circle[0], kBottomCenter, row->m_dValue);
      }
    }
  }
  // DrawValueText changes the alignment, so the one found on entry is put back.
  m_canvas.SetTextAlign(oldAlign);
}

void FigPainter::DrawDistributedLoads() {
  std::vector<LoadOnElement> items;
  FindDistributedLoads(items);
  DrawDistributedLoads(items, 0, items.size());
}

// Lists the load case's visible items in table order. The shares are joined in their own order, so
// the result is that of a single pass.
void FigPainter::FindDistributedLoads(std::vector<LoadOnElement>& items) const {
  items.clear();
  const int rows = m_scene.model->m_pload.GetRowCount();
  // Shares of the rows on the workers, with the element lookup as it stands
  // once brought up to date here; all on this thread where a lookup finds it
  // behind a row whose number changed in place.
  m_scene.model->m_elements.RefreshLookup();
  const int shares = ShareCount(rows);
  std::vector<FoundLoads> found(static_cast<size_t>(shares));
  vorn::ParallelFor(shares, [&](int share) {
    // Found into a list of its own, and moved once: the shares' lists lie side by side.
    const auto [first, end] = ShareRows(rows, shares, share);
    FoundLoads mine;
    FindDistributedLoadRows(first, end, true, mine);
    found[static_cast<size_t>(share)] = std::move(mine);
  });
  // A stale share has stopped short, so all the lists are dropped and the rows are read again in
  // one pass with the ordinary lookup.
  if (std::any_of(found.begin(), found.end(), [](const FoundLoads& share) { return share.stale; })) {
    found.assign(1, {});
    FindDistributedLoadRows(0, rows, false, found[0]);
  }
  for (const FoundLoads& share : found) {
    items.insert(items.end(), share.items.begin(), share.items.end());
    // Later shares searched on without knowing that the layer had ended, so their items are left
    // out; those this share found before the end still count.
    if (share.ended) break;
  }
}

// With asBuilt set this may run beside other shares and gives up as soon as the lookup cannot
// answer. Without it the call has to run alone.
void FigPainter::FindDistributedLoadRows(int first, int end, bool asBuilt, FoundLoads& found) const {
  const CElementsTable& elements = m_scene.model->m_elements;
  CPLoadTable& loads = m_scene.model->m_pload;
  std::vector<LoadOnElement>& items = found.items;
  for (int i = first; i < end; ++i) {
    CMxPLoad* row = RowAt(loads, i);
    if (!row || !row->GetComment().empty() || row->m_nLoad != m_scene.loadCase) continue;
    const double values[4] = {row->m_dLoadI, row->m_dLoadJ, row->m_dPosI, row->m_dPosJ};
    if (!std::all_of(values, values + 4, [](double x) { return std::isfinite(x); })) continue;
    const int count = DrawnItems(loads, i, row->GetCount());
    for (int k = 0; k < count; ++k) {
      const int number = row->m_nElem + k * row->m_nInc;
      if (!m_scene.elementFilter.IsVisible(number)) continue;
      int ni = 0, nj = 0;
      if (asBuilt) {
        // An empty result means that the lookup cannot tell, a null element that there is none.
        // Only the first spoils the search.
        const std::optional<CMxElement*> element = elements.FindElementAsBuilt(number, ni, nj);
        if (!element) {
          found.stale = true;
          return;
        }
        if (!*element) continue;
      } else if (!elements.FindElement(number, ni, nj)) {
        continue;
      }
      const NodeAt* pi = Node(ni);
      const NodeAt* pj = Node(nj);
      if (!pi || !pj) continue;
      // Tested after the filter and the nodes, so a row with no item to draw does not end the
      // layer.
      if (row->m_nDir < 1 || row->m_nDir > 6) {  // a drawn item of no direction ends the layer
        found.ended = true;
        return;
      }
      // The item points to the row and to the nodes, so neither table may change before it is
      // drawn.
      items.push_back({row, pi, pj});
    }
  }
}

void FigPainter::DrawDistributedLoads(const std::vector<LoadOnElement>& items, size_t first, size_t end) {
  PainterState state(m_canvas);
  const vorn::Color color = m_scene.colors[kDistributedLoadColor];
  const vorn::Brush solid = SolidBrush(color), hatched{vorn::BrushStyle::forwardDiagonal, color};
  m_canvas.SelectPen(SolidPen(color));
  m_canvas.SetTextColor(color);
  for (size_t item = first; item < end; ++item) {
    const auto& [row, pi, pj] = items[item];
    // Positions are fractions of the length from node I: between x 0 and x 8, a position of 0.25
    // gives x 2.
    const double ax = pi->x + (pj->x - pi->x) * row->m_dPosI, ay = pi->y + (pj->y - pi->y) * row->m_dPosI;
    // A second position of 0 stands for the far node, so a row with both at 0 covers the whole
    // element.
    const double bx = row->m_dPosJ == 0 ? pj->x : pi->x + (pj->x - pi->x) * row->m_dPosJ;
    const double by = row->m_dPosJ == 0 ? pj->y : pi->y + (pj->y - pi->y) * row->m_dPosJ;
    const double sA = m_scene.loadScale * row->m_dLoadI, sB = m_scene.loadScale * row->m_dLoadJ;
    const int dir = row->m_nDir;
    const double* axis = dir <= 3 ? m_scene.axis[dir - 1] : dir <= 5 ? m_scene.axis[2] : m_scene.axis[0];
    // For directions 1 to 3 the band is set off against the load, so that the arrows run from its
    // outer edge to the element and point the way a positive load acts.
    const double sign = dir <= 3 ? -1.0 : 1.0;
    Point A, B, A2, B2, c1, c2;
    if (!m_scene.view.ToScreen(ax, ay, A) || !m_scene.view.ToScreen(bx, by, B) ||
        !m_scene.view.ToScreen(ax + sign * sA * axis[0], ay + sign * sA * axis[1], A2) ||
        !m_scene.view.ToScreen(bx + sign * sB * axis[0], by + sign * sB * axis[1], B2))
      continue;
    // The loaded stretch alone decides: a band reaching into the view from an element outside it
    // is not drawn.
    if (ClipSegment(m_scene.view.rect, A, B, c1, c2) == 0) continue;
    // Where what is drawn already hides an item's arrows and hatched band,
    // only its value texts may show, which are passed over or not on their own.
    if (dir > 3 || MayShow({A, B, A2, B2})) {
      m_canvas.SelectBrush(solid);
      if (dir <= 3) {
        DrawArrow(A2, A, 5);
        DrawArrow(B2, B, 5);
      } else {
        // The circles reach past the band's corners, so the hiding test on those corners does not
        // decide for moments.
        const std::pair<Point, std::pair<double, double>> ends[2] = {{A, {ax, ay}}, {B, {bx, by}}};
        const double sizes[2] = {sA, sB};
        for (int e = 0; e < 2; ++e) {
          std::vector<Point>& circle = m_curve;
          if (!GetMomentCircle(dir, ends[e].second.first, ends[e].second.second, sizes[e], circle)) continue;
          m_canvas.MoveTo(ends[e].first);
          m_canvas.LineTo(circle[0]);
          m_canvas.PolyBezier(circle);
          if (m_scene.view.Contains(circle[0])) DrawArrow(circle[11], circle[0], 13);
        }
      }
      // The next item must select the solid brush again for its arrow heads.
      m_canvas.SelectBrush(hatched);
      // The corners go round the band; with A2 before B2 the sides would cross.
      m_canvas.Polygon(Shape({A, B, B2, A2}));
    }
    if (m_scene.Has(kValueTexts)) {
      // The value stands beyond the band's outer edge: with A at y 100 and A2 at y 120, the text's
      // top is put at 120.
      DrawValueText(A2, A2.y >= A.y ? kTopCenter : kBottomCenter, row->m_dLoadI);
      DrawValueText(B2, B2.y >= B.y ? kTopCenter : kBottomCenter, row->m_dLoadJ);
    }
  }
}

// Scales the radii so that the largest mass gets massRadius times loadScale. With 20, 1 and a
// largest mass of 50 the factor is 0.4, and a mass of 10 gets a radius of 4.
std::optional<double> FigPainter::MassFactor() const {
  // The largest mass, the rows read on the workers.
  const CMassTable& masses = m_scene.model->m_mass;
  const int rows = masses.GetRowCount(), shares = ShareCount(rows);
  std::vector<double> largests(static_cast<size_t>(shares), 0.0);
  vorn::ParallelFor(shares, [&](int share) {
    const auto [first, end] = ShareRows(rows, shares, share);
    largests[static_cast<size_t>(share)] = masses.GetMaxMass(first, end);
  });
  // ShareCount gives at least one share even for an empty table, so there is an element to read.
  const double largest = *std::max_element(largests.begin(), largests.end());
  // Nothing can be scaled by such a mass, and the empty result means that no masses are drawn.
  if (largest == 0.0 || !std::isfinite(largest)) return std::nullopt;
  return m_scene.loadScale / largest * m_scene.symbols.massRadius;
}

void FigPainter::DrawMasses() {
  if (const std::optional<double> factor = MassFactor()) DrawMassRows(*factor, 0, m_scene.model->m_mass.GetRowCount());
}

// The factor must come from the whole table, not from the rows given, so that parts drawn apart
// share one scale.
void FigPainter::DrawMassRows(double factor, int first, int end) {
  CMassTable& masses = m_scene.model->m_mass;
  PainterState state(m_canvas);
  const vorn::Color color = m_scene.colors[kMassColor];
  m_canvas.SelectPen(SolidPen(0));
  m_canvas.SelectBrush(SolidBrush(color));
  m_canvas.SetTextColor(color);
  m_canvas.SetTextAlign(kBottomCenter);
  for (int i = first; i < end; ++i) {
    CMxMass* row = RowAt(masses, i);
    if (!row || !row->GetComment().empty() || !std::isfinite(row->m_dMass)) continue;
    const int count = DrawnItems(masses, i, row->GetCount());
    // The row's value text, written once for all its items.
    std::optional<std::string> text;
    for (int k = 0; k < count; ++k) {
      const int number = row->m_nNode + k * row->m_nInc;
      if (!m_scene.nodeFilter.IsVisible(number)) continue;
      const NodeAt* node = Node(number);
      Point p;
      if (!node || !Screen(*node, p)) continue;
      // A very small, zero or negative mass still shows, at the size of a node.
      const int r = std::max(m_scene.symbols.nodeRadius, DeviceOffset(factor * row->m_dMass));
      // With values shown, a circle outside the view is not passed over, as its text may reach in.
      if (!m_scene.Has(kValueTexts) && !Touches(m_scene.view.rect, {p.x - r, p.y - r, p.x + r, p.y + r})) continue;
      m_canvas.Ellipse({p.x - r, p.y - r, p.x + r, p.y + r});
      if (m_scene.Has(kValueTexts)) {
        if (!text) {
          text = ValueText(row->m_dMass);
          // Directions other than 111000 follow the value in brackets, as in 5(110000).
          const std::string dirs = row->GetDirText();
          if (dirs != "111000") *text += "(" + dirs + ")";
        }
        m_canvas.TextOut({p.x, p.y - r}, *text);
      }
    }
  }
}

}  // namespace drawing
