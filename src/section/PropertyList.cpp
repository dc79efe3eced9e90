#include "section/PropertyList.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "model/DataMng.h"
#include "platform/NumberText.h"

namespace {

// Kind ids, as the editor's bars know them.
enum Kind {
  kKindSection = 0,
  kKindScalar = 1,
  kKindNSpring = 2,
  kKindGap = 3,
  kKindGProperty = 4,
  kKindNsp2 = 5,
  kKindMovableBearing = 6,
  kKindFixedBearing = 7,
  kKindCollisionSpring = 8,
  kKindRigid = 9,
  kKindPivotBearing = 10,
  kKindCable = 11,
  kKindPinRoller = 12,
  kKindFixedPin = 13,
  kKindPivotBpb = 14,
  kKindRbcks = 15,
  kKindTruss = 16,
  kKindCount = 17,
};

// Calls visit(table) with the table of the kind; false for an id that is no kind.
template <class Visit>
bool VisitKind(CMxDataMng& m, int kind, Visit&& visit) {
  switch (kind) {
    case kKindSection: visit(m.m_sections); return true;
    case kKindScalar: visit(m.m_scalar); return true;
    case kKindNSpring: visit(m.m_nspring); return true;
    case kKindGap: visit(m.m_gap); return true;
    case kKindGProperty: visit(m.m_gproperty); return true;
    case kKindNsp2: visit(m.m_nsp2); return true;
    case kKindMovableBearing: visit(m.m_movableBearings); return true;
    case kKindFixedBearing: visit(m.m_fixedBearings); return true;
    case kKindCollisionSpring: visit(m.m_collisionSprings); return true;
    case kKindRigid: visit(m.m_rigid); return true;
    case kKindPivotBearing: visit(m.m_pivotBearings); return true;
    case kKindCable: visit(m.m_cables); return true;
    case kKindPinRoller: visit(m.m_pinRollers); return true;
    case kKindFixedPin: visit(m.m_fixedPins); return true;
    case kKindPivotBpb: visit(m.m_pivotBpb); return true;
    case kKindRbcks: visit(m.m_rbcks); return true;
    case kKindTruss: visit(m.m_trusses); return true;
    default: return false;
  }
}

// The tables in the order the list is filled, with the picture of each.
constexpr struct {
  int kind;
  int picture;
} kListOrder[kKindCount] = {
    {kKindSection, 0},         {kKindScalar, 1},         {kKindNSpring, 2},          {kKindNsp2, 5},
    {kKindGap, 3},             {kKindGProperty, 4},      {kKindMovableBearing, 6},   {kKindFixedBearing, 7},
    {kKindCollisionSpring, 8}, {kKindCable, 9},          {kKindPinRoller, 10},       {kKindFixedPin, 11},
    {kKindPivotBpb, 12},       {kKindRbcks, 13},         {kKindRigid, 14},           {kKindPivotBearing, 15},
    {kKindTruss, 16}};

// The order in which a number is looked up.
constexpr int kSearchOrder[kKindCount] = {
    kKindSection,        kKindScalar,       kKindNSpring,         kKindGap,   kKindGProperty, kKindNsp2,
    kKindMovableBearing, kKindFixedBearing, kKindCollisionSpring, kKindCable, kKindPinRoller, kKindFixedPin,
    kKindPivotBpb,       kKindRbcks,        kKindRigid,           kKindPivotBearing, kKindTruss};

// Whether an entry of the kind may carry the self-weight mark.
bool TestsSelfWeight(int kind) {
  return kind != kKindScalar && kind != kKindNSpring && kind != kKindNsp2 && kind != kKindGap;
}

// The model's self-weight test for every number of the list, with the
// material walk done once: a fiber section with a material of non-zero unit
// weight (the material table read up to its first empty row), or an elastic
// beam whose material has one.
class SelfWeight {
 public:
  explicit SelfWeight(CMxDataMng& model) : m_model(model) {
    for (int i = 0;; ++i) {
      const CMxMaterial* material = model.m_materials.At(i);
      if (!material) break;
      if (material->m_nNo != 0 && material->m_dUnitWeight != 0) m_heavy.insert(material->m_nNo);
    }
  }

  bool Has(int number) {
    const auto [it, added] = m_known.try_emplace(number, false);
    if (added) it->second = Compute(number);
    return it->second;
  }

 private:
  bool Compute(int number) const {
    if (const CMxSection* section = m_model.m_sections.FindByNumber(number))
      if (SectionIsHeavy(*section)) return true;
    const CMxGProperty* beam = m_model.m_gproperty.FindByNumber(number);
    const CMxMaterial* material = beam ? m_model.FindMaterial(beam->m_nMaterial) : nullptr;
    return material && material->m_dUnitWeight != 0;
  }

  bool SectionIsHeavy(const CMxSection& section) const {
    if (m_heavy.contains(section.m_nMaterial)) return true;
    for (const CMxSecBlock* b = section.m_pFirstBlock; b; b = b->next)
      if (m_heavy.contains(b->m_nMaterial)) return true;
    for (const CMxSecRebar* r = section.m_pFirstRebar; r; r = r->next)
      if (m_heavy.contains(r->m_nMaterial)) return true;
    return false;
  }

  CMxDataMng& m_model;
  std::unordered_set<int> m_heavy;
  std::unordered_map<int, bool> m_known;
};

std::string EntryText(int number, bool mark, const std::string& name, bool trimEnd) {
  std::string text = vorn::StrFormat(mark ? "[%5d]* " : "[%5d] ", number);
  if (!name.empty()) text += " " + name;
  if (trimEnd) text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::vector<PropertyEntry> ListProperties(CMxDataMng& model) {
  SelfWeight selfWeight(model);
  std::vector<PropertyEntry> entries;
  for (const auto [kind, picture] : kListOrder) {
    VisitKind(model, kind, [&](auto& table) {
      for (int slot = 0; slot < table.GetRowCount(); ++slot) {
        auto* row = table.At(slot);
        if (!row) continue;
        const bool mark = TestsSelfWeight(kind) && selfWeight.Has(row->m_nNo);
        entries.push_back({EntryText(row->m_nNo, mark, row->GetComment(), kind == kKindSection), row, kind, slot,
                           picture});
      }
    });
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PropertyEntry& a, const PropertyEntry& b) { return a.text < b.text; });
  return entries;
}

int EntryNumber(std::string_view text) { return text.empty() ? 0 : vorn::TextToInt(text.substr(1)); }

PropertyRef ResolvePropertyNumber(CMxDataMng& model, int number) {
  PropertyRef found;
  for (int kind : kSearchOrder) {
    VisitKind(model, kind, [&](auto& table) {
      auto* row = table.FindByNumber(number);
      if (!row) return;
      found.row = row;
      found.kind = kind;
      for (int slot = 0; slot < table.GetRowCount() && found.slot < 0; ++slot)
        if (table.At(slot) == row) found.slot = slot;
    });
    if (found.row) break;
  }
  return found;
}
