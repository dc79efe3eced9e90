// Projection, binding, extent and load cases across the model's tables.
#include <unordered_set>

#include "model/DataMng.h"

// Comment rows are projected too; only slots without a row are skipped.
void CMxDataMng::ProjectNodes(double a1, double a2, double a3, double a4, double a5, double a6, int view) {
  for (int i = 0; i < m_nodes.GetRowCount(); ++i)
    if (CMxNode* node = m_nodes.At(i)) node->Project(a1, a2, a3, a4, a5, a6, view);
}

// Resolves node numbers into pointers to rows of the node table. The pointers don't follow later
// changes, so this must run again once node rows are replaced, deleted or renumbered.
void CMxDataMng::BindNodes() {
  for (int i = 0; i < m_elements.GetRowCount(); ++i) {
    if (CMxElement* element = m_elements.At(i)) {
      element->m_pNodeI = m_nodes.FindNode(element->m_nNodeI);
      element->m_pNodeJ = m_nodes.FindNode(element->m_nNodeJ);
    }
  }
  // Curved lines keep node pointers of their own and need the same refresh.
  for (int i = 0; i < m_cqline.GetRowCount(); ++i) {
    if (CMxCQLine* curved = m_cqline.At(i)) {
      curved->m_pNodeI = m_nodes.FindNode(curved->m_nNodeI);
      curved->m_pNodeJ = m_nodes.FindNode(curved->m_nNodeJ);
    }
  }
}

namespace {

// One property table of the binding search: finds a row by number and binds it.
struct PropertySearch {
  // Returns false and leaves the element untouched when the table lacks the number, so that the
  // next table can be tried.
  std::function<bool(CMxElement&, int)> bindIfFound;
};

// Row is deduced from the bind method, which lets several tables share one method as long as their
// rows convert to its parameter. The table is held by reference and must outlive the search.
template <class Table, class Row>
PropertySearch Search(const Table& table, void (CMxElement::*bind)(Row*)) {
  return {[&table, bind](CMxElement& element, int number) {
    Row* row = table.FindByNumber(number);
    if (!row) return false;
    (element.*bind)(row);
    return true;
  }};
}

}  // namespace

// Gives each element the first row that carries its property number, trying the tables in a fixed
// order. A number held by both m_sections and m_gap binds the section. MovePrestressToPres relies
// on sections coming first, so moving them down would break its test.
void CMxDataMng::BindProperties() {
  // The order decides for a number that several tables hold.
  const PropertySearch searches[] = {
      Search(m_sections, &CMxElement::BindSection),
      Search(m_scalar, &CMxElement::BindScalar),
      Search(m_nspring, &CMxElement::BindNSpring),
      Search(m_nsp2, &CMxElement::BindNsp2),
      Search(m_gap, &CMxElement::BindGap),
      Search(m_gproperty, &CMxElement::BindGProperty),
      Search(m_movableBearings, &CMxElement::BindHSupport),
      Search(m_fixedBearings, &CMxElement::BindHSupport),
      Search(m_collisionSprings, &CMxElement::BindHSupport),
      Search(m_cables, &CMxElement::BindPcCable),
      Search(m_pivotBearings, &CMxElement::BindPcCable),
      Search(m_pinRollers, &CMxElement::BindGSupport),
      Search(m_fixedPins, &CMxElement::BindGSupport),
      Search(m_pivotBpb, &CMxElement::BindGSupport),
      Search(m_rbcks, &CMxElement::BindRbcks),
      Search(m_rigid, &CMxElement::BindRigid),
      Search(m_trusses, &CMxElement::BindGTruss),
  };
  for (int i = 0; i < m_elements.GetRowCount(); ++i) {
    CMxElement* element = m_elements.At(i);
    if (!element) continue;
    bool bound = false;
    for (const PropertySearch& search : searches)
      if ((bound = search.bindIfFound(*element, element->m_nProperty))) break;
    // No search touched this element, so its section is set to null explicitly rather than left
    // from an earlier binding.
    if (!bound) element->BindSection(nullptr);
  }
  // Curved lines take their number from the section table alone.
  for (int i = 0; i < m_cqline.GetRowCount(); ++i)
    if (CMxCQLine* curved = m_cqline.At(i)) curved->SetSection(m_sections.FindByNumber(curved->m_nSection));
  for (int i = 0; i < m_sections.GetRowCount(); ++i)
    if (CMxSection* section = m_sections.At(i)) section->m_pMaterial = m_materials.FindByNumber(section->m_nMaterial);
}

// Leaves all four values at 0 when the table has no node rows.
void CMxDataMng::GetNodeExtent(double& minX, double& minY, double& maxX, double& maxY) {
  minX = minY = maxX = maxY = 0.0;
  bool first = true;
  for (int i = 0; i < m_nodes.GetRowCount(); ++i) {
    const CMxNode* node = m_nodes.At(i);
    if (!node || node->IsComment()) continue;
    // The first node sets the extent instead of widening it, or the initial zeros would count as a
    // point: nodes drawn from x 100 to 200 would give 0 to 200.
    if (first) {
      node->GetDrawExtent(minX, minY, maxX, maxY);
      first = false;
    } else {
      node->AddDrawExtent(minX, minY, maxX, maxY);
    }
  }
}

namespace {

// Appends each load case not yet listed, in the order of first appearance. The set mirrors the
// list, so that a lookup needs no scan of the items.
template <class Table, class Field>
void AddLoadCases(const Table& table, Field field, std::vector<int>& items, std::unordered_set<int>& present) {
  for (int i = 0; i < table.GetRowCount(); ++i) {
    const auto* row = table.At(i);
    if (!row || row->IsComment()) continue;
    const int loadCase = row->*field;
    if (present.insert(loadCase).second) items.push_back(loadCase);
  }
}

}  // namespace

// Adds to what the list already holds and doesn't sort: items holding 3 and force rows with cases
// 1, 3, 1 give 3, 1.
void CMxDataMng::FillLoadCaseCombo(std::vector<int>& items) {
  // Load cases match exactly: a prefix match would hide case 1000 behind 10000.
  std::unordered_set<int> present(items.begin(), items.end());
  AddLoadCases(m_forces, &CMxForce::m_nLoad, items, present);
  AddLoadCases(m_endisp, &CMxForce::m_nLoad, items, present);
  AddLoadCases(m_pload, &CMxPLoad::m_nLoad, items, present);
  AddLoadCases(m_prestress, &CMxPrestress::m_nLset, items, present);
  AddLoadCases(m_creep, &CMxCreep::m_nLset, items, present);
  AddLoadCases(m_strain, &CMxStrain::m_nLset, items, present);
  AddLoadCases(m_sufload, &CMxSufLoad::m_nLoad, items, present);
}
