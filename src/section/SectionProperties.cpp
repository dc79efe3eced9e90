/*
 * Turns an item list into the figures of one SectionInfo: area and second moments are sums over
 * the items, while the list itself works out centroid, torsion constant and counts.
 */
#include "section/SectionProperties.h"

#include "section/SecEditItemList.h"

SectionInfo ComputeSectionInfo(const CSecEditItemList& items) {
  SectionInfo info;
  info.area = items.SumQuantity(CSecEditItem::kArea);
  info.Iy = items.SumQuantity(CSecEditItem::kIy);
  info.Iz = items.SumQuantity(CSecEditItem::kIz);
  info.Iyz = items.SumQuantity(CSecEditItem::kIyz);
  items.GetCentroid(info.centroidY, info.centroidZ);
  info.J = items.GetTorsionConstant();
  info.itemCount = items.GetCount();
  info.cellCount = items.GetCellCount();
  return info;
}
