// Initial stresses of elements without a fiber section become initial forces.
#include "model/DataMng.h"
#include "platform/Prompts.h"

namespace {

CMxPres* PresFromPrestress(const CMxPrestress& stress) {
  auto* pres = new CMxPres();
  pres->m_nLoad = stress.m_nLset;
  pres->m_nElem = stress.m_nElem;
  pres->m_nEnd = stress.m_nEnd;
  pres->m_nInc = stress.m_nInc;
  if (stress.Entries().empty()) {
    pres->Force(1) = stress.m_dPstre;
    return pres;
  }
  for (const CMxPrstEntry& entry : stress.Entries())
    if (entry.m_nPart >= 1 && entry.m_nPart <= CMxPres::kComponents) pres->Force(entry.m_nPart) = entry.m_dStress;
  return pres;
}

}  // namespace

int CMxDataMng::MovePrestressToPres(int firstRow, int ask) {
  const int first = std::max(firstRow, 0);
  const int rows = m_prestress.GetRowCount();
  std::vector<char> moves(rows > first ? rows - first : 0, 0);
  int toMove = 0;
  for (int i = first; i < rows; ++i) {
    CMxPrestress* stress = m_prestress.At(i);
    if (!stress || stress->IsComment() || stress->IsEmpty()) continue;
    int nodeI = 0, nodeJ = 0;
    const CMxElement* element = m_elements.FindElement(stress->m_nElem, nodeI, nodeJ);
    // Sections come first in the binding order: an element whose number names
    // a section is bound to it, whatever else holds that number.
    if (!element || m_sections.FindByNumber(element->m_nProperty)) continue;
    moves[i - first] = 1;
    ++toMove;
  }
  if (toMove == 0) return 0;
  if (ask && vorn::CurrentPrompts().Message("初期応力データの中の非ファイバー断面に関するデータを初期力へ移しますか？",
                                            vorn::Buttons::yesNo, vorn::Icon::question) != vorn::Answer::yes)
    return -1;
  if (!m_pres.CanHold(toMove)) throw TableFullError(m_pres.m_strName);

  // One pass: moved rows become initial forces in order, the others close up.
  int kept = first;
  for (int i = first; i < rows; ++i) {
    CMxPrestress* stress = m_prestress.At(i);
    if (moves[i - first]) {
      m_pres.AddRow(PresFromPrestress(*stress));
      delete stress;
    } else {
      m_prestress.SetRow(kept++, stress);
    }
  }
  m_prestress.DeleteRows(kept, rows - kept, 0);
  return toMove;
}
