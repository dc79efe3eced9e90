/*
 * Owns the editing items and sums their quantities for the whole section. Load builds the items
 * from the section's linked parts, and StoreEditorItems writes them back. Moments and torsion go
 * through SumQuantity and CancellingSum, while the area is a plain sum. The list owns its items on
 * the heap, so pointers from AddBlock, AddRebar and GetAt survive later additions but not Clear or
 * Load.
 */
#include "section/SecEditItemList.h"

#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>

#include "records/MxSection.h"

// Adding opposite values next to each other keeps rounding from leaving a residue. In plain order
// 0.1 + 0.2 - 0.1 - 0.2 gives about 2.8e-17; here each value meets its opposite at once and the
// sum is 0.
double CancellingSum(const std::vector<double>& values) {
  // Only -v itself sums with a value v of this size to below 1e-20: the
  // doubles next to -v lie further apart than that. Such values find their
  // partner by a lookup; smaller ones by a scan over the small values.
  constexpr double kExactOnly = 1e-4;
  // Equal values queue up in list order, so the front is the earliest candidate.
  std::unordered_map<double, std::deque<size_t>> byValue;
  std::vector<size_t> small;
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::fabs(values[i]) >= kExactOnly)
      byValue[values[i]].push_back(i);
    else
      small.push_back(i);
  }
  std::vector<char> used(values.size(), 0);
  double sum = 0.0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (used[i]) continue;
    // Marked before the search, or a zero would find itself as its own partner.
    used[i] = 1;
    sum += values[i];
    std::optional<size_t> partner;
    if (std::fabs(values[i]) >= kExactOnly) {
      auto found = byValue.find(-values[i]);
      if (found != byValue.end()) {
        // Indices already used are dropped for good, so each is popped at most once and long runs
        // of equal values stay cheap.
        std::deque<size_t>& candidates = found->second;
        while (!candidates.empty() && used[candidates.front()]) candidates.pop_front();
        if (!candidates.empty()) partner = candidates.front();
      }
    } else {
      for (size_t j : small)
        if (!used[j] && std::fabs(values[i] + values[j]) < 1e-20) {
          partner = j;
          break;
        }
    }
    if (partner) {
      used[*partner] = 1;
      sum += values[*partner];
    }
  }
  return sum;
}

void CSecEditItemList::Load(const CMxSection& section) {
  Clear();
  for (const CMxSecBlock* block = section.m_pFirstBlock; block; block = block->next) AddBlock(*block);
  for (const CMxSecRebar* rebar = section.m_pFirstRebar; rebar; rebar = rebar->next) AddRebar(*rebar);
}

CSecEditItem* CSecEditItemList::AddBlock(const CMxSecBlock& block) {
  auto item = std::make_unique<CSecEditItem>();
  item->FromBlock(block);
  Append(std::move(item));
  return m_items.back().get();
}

CSecEditItem* CSecEditItemList::AddRebar(const CMxSecRebar& rebar) {
  auto item = std::make_unique<CSecEditItem>();
  item->FromRebar(rebar);
  Append(std::move(item));
  return m_items.back().get();
}

void CSecEditItemList::Append(std::unique_ptr<CSecEditItem> item) { m_items.push_back(std::move(item)); }

// A negative index gives null as well.
CSecEditItem* CSecEditItemList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_items[index].get() : nullptr;
}

void CSecEditItemList::GetBounds(double& ymin, double& zmin, double& ymax, double& zmax) const {
  ymin = zmin = ymax = zmax = 0.0;
  // The first item replaces the zeros outright. Otherwise a section from y = 100 to 200 would
  // report 0 to 200.
  bool first = true;
  for (const auto& item : m_items) {
    double y0, z0, y1, z1;
    item->GetBounds(y0, z0, y1, z1);
    if (first || y0 < ymin) ymin = y0;
    if (first || z0 < zmin) zmin = z0;
    if (first || y1 > ymax) ymax = y1;
    if (first || z1 > zmax) zmax = z1;
    first = false;
  }
}

int CSecEditItemList::GetCellCount() const {
  long cells = 0;
  // Bar groups count too: a 2 by 10 block and a group with integers 1 and 4 make 24.
  for (const auto& item : m_items) cells += long(item->m_First.m_nValue) * item->m_Second.m_nValue;
  return static_cast<int>(cells);
}

double CSecEditItemList::SumQuantity(int quantity) const {
  std::vector<double> values;
  values.reserve(m_items.size());
  for (const auto& item : m_items) values.push_back(item->GetQuantity(quantity));
  return CancellingSum(values);
}

double CSecEditItemList::TotalArea() const {
  double area = 0.0;
  for (const auto& item : m_items) area += item->GetArea(false);
  return area;
}

void CSecEditItemList::GetCentroid(double& y, double& z) const {
  const double total = TotalArea();
  // Without blocks the total is exactly 0, since bars add no area, and the division must not run.
  if (total == 0.0) {
    y = z = 0.0;
    return;
  }
  y = SumQuantity(CSecEditItem::kFirstMomentY) / total;
  z = SumQuantity(CSecEditItem::kFirstMomentZ) / total;
}

double CSecEditItemList::GetTorsionConstant() const { return SumQuantity(CSecEditItem::kTorsion) / 3; }

void StoreEditorItems(const CSecEditItemList& items, CMxSection& section) {
  // The section is emptied first, so the items must already hold everything to be kept. Mixed
  // blocks and bars return from Load with all blocks first.
  section.ClearParts();
  for (const auto& item : items) {
    if (item->IsBlock()) {
      CMxSecBlock block;
      item->ToBlock(block);
      section.AddBlock(block);
    } else {
      CMxSecRebar rebar;
      item->ToRebar(rebar);
      section.AddRebar(rebar);
    }
  }
}
