#pragma once
// The pickable shapes of the initial-stress section view's last picture: the
// blocks (through their editing items' hit records) and the bars of rebar
// groups, each with the row of its part in the frame's value list.
#include <QRect>
#include <vector>

#include "platform/Canvas.h"

class CSecEditItem;

struct CHitRegion {
  enum Kind { kQuad = 1, kBar = 2, kSector = 3 };
  int m_nKind = 0;
  int m_nId = 0;                        // the part's 0-based position in its list
  const CSecEditItem* m_pItem = nullptr;  // blocks: the item whose hit record was set by the drawing
  QRect m_rcBar;                        // bars: the circle's box

  bool HitTest(vorn::Point p) const;
  // The box is sorted; its right and bottom edges lie outside.
  bool InBox(const QRect& box) const;
};

class CHitRegionList {
 public:
  void Clear() { m_regions.clear(); }
  void AddBlock(const CSecEditItem& item, int id);
  void AddBar(int id, const QRect& box);
  // The id of the first region that holds the point; -1 for none.
  int FindAt(vorn::Point p) const;
  const std::vector<CHitRegion>& Regions() const { return m_regions; }

 private:
  std::vector<CHitRegion> m_regions;
};
