/*
 * Turns the property tables into one sorted list of display texts and leads an entry or a number
 * back to its row. ListProperties visits the tables in kListOrder and formats each row, asking
 * SelfWeight for the mark. EntryProperty goes the other way: it first tries the row and slot kept
 * in the entry and otherwise parses the number from the text for ResolvePropertyNumber. Entries
 * point at rows the tables own, so they go out of date when a table changes.
 */
#include "section/PropertyList.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "model/DataMng.h"
#include "platform/NumberText.h"
#include "section/PropertyKinds.h"

namespace {

// The tables in the order the list is filled, with the picture of each.
constexpr struct {
  int kind;
  int picture;
} kListOrder[g_nSecKindCount] = {
    {kKindSection, 0},         {kKindScalar, 1},         {kKindNSpring, 2},          {kKindNsp2, 5},
    {kKindGap, 3},             {kKindGProperty, 4},      {kKindMovable, 6},   {kKindFixed, 7},
    {kKindCollision, 8}, {kKindCable, 9},          {kKindPinRoller, 10},       {kKindFixedPin, 11},
    {kKindPivotBpb, 12},       {kKindRbcks, 13},         {kKindRigid, 14},           {kKindPivot, 15},
    {kKindTruss, 16}};

// The order in which a number is looked up.
constexpr int kSearchOrder[g_nSecKindCount] = {
    kKindSection,        kKindScalar,       kKindNSpring,         kKindGap,   kKindGProperty, kKindNsp2,
    kKindMovable, kKindFixed, kKindCollision, kKindCable, kKindPinRoller, kKindFixedPin,
    kKindPivotBpb,       kKindRbcks,        kKindRigid,           kKindPivot, kKindTruss};

// Whether an entry of the kind may carry the self-weight mark.
bool TestsSelfWeight(int kind) {
  // SelfWeight knows only the number, so without this test a scalar row 5 would take the mark of a
  // heavy section 5.
  return kind != kKindScalar && kind != kKindNSpring && kind != kKindNsp2 && kind != kKindGap;
}

// The model's self-weight test for every number of the list, with the
// material walk done once: a fiber section with a material of non-zero unit
// weight (empty material slots passed over, as the writers do), or an elastic
// beam whose material has one.
class SelfWeight {
 public:
  explicit SelfWeight(CMxDataMng& model) : m_model(model) {
    for (int i = 0; i < model.m_materials.GetRowCount(); ++i) {
      const CMxMaterial* material = model.m_materials.At(i);
      // Number 0 is left out, so a section slot whose material is 0 never counts as heavy.
      if (material && material->m_nNo != 0 && material->m_dUnitWeight != 0) m_heavy.insert(material->m_nNo);
    }
  }

  bool Has(int number) {
    const auto [it, added] = m_known.try_emplace(number, false);
    // Each number is computed once; a row of another table with the same number gets the stored
    // answer.
    if (added) it->second = Compute(number);
    return it->second;
  }

 private:
  bool Compute(int number) const {
    // A section without weight does not settle it: an elastic beam with the same number is still
    // tried.
    if (const CMxSection* section = m_model.m_sections.FindByNumber(number))
      if (SectionIsHeavy(*section)) return true;
    const CMxGProperty* beam = m_model.m_gproperty.FindByNumber(number);
    const CMxMaterial* material = beam ? m_model.FindMaterial(beam->m_nMaterial) : nullptr;
    return material && material->m_dUnitWeight != 0;
  }

  // One heavy material is enough, be it the section's own, that of a block or that of a rebar.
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

// Number 12 named A gives "[   12]  A", or "[   12]*  A" with the mark. With trimEnd and no name
// only "[   12]" is left.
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
    VisitPropertyTable(model, kind, [&](auto& table) {
      for (int slot = 0; slot < table.GetRowCount(); ++slot) {
        auto* row = table.At(slot);
        // Empty slots give no entry but still count, so the slot kept is the true position in the
        // table.
        if (!row) continue;
        const bool mark = TestsSelfWeight(kind) && selfWeight.Has(row->m_nNo);
        entries.push_back({EntryText(row->m_nNo, mark, row->GetComment(), kind == kKindSection), row, kind, slot,
                           picture});
      }
    });
  }
  // Padding to five places makes text order numeric, as a space sorts before a digit: "[    9]"
  // comes before "[   10]". Equal texts keep the order of kListOrder.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PropertyEntry& a, const PropertyEntry& b) { return a.text < b.text; });
  return entries;
}

int EntryNumber(std::string_view text) { return text.empty() ? 0 : vorn::TextToInt(text.substr(1)); }

// Where several tables hold the number, the first in kSearchOrder wins. The slot is then found by
// comparing row pointers.
PropertyRef ResolvePropertyNumber(CMxDataMng& model, int number) {
  PropertyRef found;
  for (int kind : kSearchOrder) {
    VisitPropertyTable(model, kind, [&](auto& table) {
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

PropertyRef EntryProperty(CMxDataMng& model, const PropertyEntry& entry) {
  const CDataTable* table = PropertyTable(model, entry.kind);
  // Only compares the pointer and never reads through entry.row, since that row may have been
  // deleted after the list was built.
  if (table && entry.row && table->GetRow(entry.slot) == entry.row)
    return {entry.row, entry.kind, entry.slot};
  return ResolvePropertyNumber(model, EntryNumber(entry.text));
}
