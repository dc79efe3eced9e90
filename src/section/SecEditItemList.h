#pragma once
// The editing items of the section drawing, in drawing order, and the
// section quantities summed over them.
#include <memory>
#include <vector>

#include "section/SecEditItem.h"

class CMxSection;

class CSecEditItemList {
 public:
  // The section's blocks in order, then its bar groups in order; nothing selected.
  void Load(const CMxSection& section);
  CSecEditItem* AddBlock(const CMxSecBlock& block);
  CSecEditItem* AddRebar(const CMxSecRebar& rebar);
  void Append(std::unique_ptr<CSecEditItem> item);
  void Clear() { m_items.clear(); }
  // Null past the end.
  CSecEditItem* GetAt(int index) const;
  int GetCount() const { return static_cast<int>(m_items.size()); }

  // Union of the items' boxes; all 0 for an empty list.
  void GetBounds(double& ymin, double& zmin, double& ymax, double& zmax) const;
  // Sum of first integer times second integer.
  int GetCellCount() const;
  // Sum of one quantity (CSecEditItem::Quantity) in list order, where each
  // value is followed by the first unused value that cancels it, so that
  // the halves of a symmetric section cancel exactly.
  double SumQuantity(int quantity) const;
  // Areas without bars, added in list order.
  double TotalArea() const;
  // (0, 0) when the total area is 0.
  void GetCentroid(double& y, double& z) const;
  double GetTorsionConstant() const;

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  std::vector<std::unique_ptr<CSecEditItem>> m_items;
};

// The sum of the values in order, where each value is followed by the first
// unused value that cancels it (their sum below 1e-20 in size).
double CancellingSum(const std::vector<double>& values);

// Replaces the section's blocks and bar groups by the items': blocks and bar
// groups each in list order.
void StoreEditorItems(const CSecEditItemList& items, CMxSection& section);
