/*
 * Answers which drawn part lies under a point or inside a selection box. Blocks are tested through
 * the hit record in their item, bars through a stored box.
 */
#include "drawing/PrstHitRegions.h"

#include "section/SecEditItem.h"

namespace {

// Left and top edges inside, right and bottom edges outside.
bool InHalfOpen(const QRect& box, int x, int y) {
  return x >= box.left() && x < box.left() + box.width() && y >= box.top() && y < box.top() + box.height();
}

}  // namespace

bool CHitRegion::HitTest(vorn::Point p) const {
  switch (m_nKind) {
    case kQuad:
    case kSector:
      return m_pItem && m_pItem->HitFigure(p);
    case kBar:
      return InHalfOpen(m_rcBar.normalized(), p.x, p.y);
    default:
      return false;
  }
}

// A quad needs all four corners inside and a bar both corners of its box, but a sector counts as
// soon as its centre point is inside.
bool CHitRegion::InBox(const QRect& box) const {
  switch (m_nKind) {
    case kQuad:
      for (const vorn::Point& c : m_pItem->m_HitQuad.corner)
        if (!InHalfOpen(box, c.x, c.y)) return false;
      return true;
    case kSector:
      return InHalfOpen(box, m_pItem->m_HitSector[0], m_pItem->m_HitSector[1]);
    case kBar:
      return InHalfOpen(box, m_rcBar.left(), m_rcBar.top()) &&
             InHalfOpen(box, m_rcBar.left() + m_rcBar.width(), m_rcBar.top() + m_rcBar.height());
    default:
      return false;
  }
}

void CHitRegionList::AddBlock(const CSecEditItem& item, int id) {
  // Keeps only the item's address, so the list must be cleared before the item goes away.
  m_regions.push_back({item.IsArc() ? CHitRegion::kSector : CHitRegion::kQuad, id, &item, QRect()});
}

void CHitRegionList::AddBar(int id, const QRect& box) { m_regions.push_back({CHitRegion::kBar, id, nullptr, box}); }

// Regions are tried in the order they were added, so where two overlap the earlier one wins.
int CHitRegionList::FindAt(vorn::Point p) const {
  for (const CHitRegion& region : m_regions)
    if (region.HitTest(p)) return region.m_nId;
  return -1;
}
