// Initial stresses of elements without a fiber section become initial forces.
#include <memory>

#include "model/DataMng.h"
#include "platform/Prompts.h"
#include "tables/AppendRollback.h"

namespace {

std::unique_ptr<CMxPres> PresFromPrestress(const CMxPrestress& stress) {
  auto pres = std::make_unique<CMxPres>();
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

  // What needs memory comes first: a lack of it leaves both tables as they were.
  std::vector<std::unique_ptr<CMxPres>> made;
  std::vector<CMxPrestress*> stresses, kept;
  made.reserve(toMove);
  stresses.reserve(rows - first);
  kept.reserve(rows - first - toMove);
  for (int i = first; i < rows; ++i) {
    CMxPrestress* stress = m_prestress.At(i);
    stresses.push_back(stress);
    if (moves[i - first])
      made.emplace_back(PresFromPrestress(*stress));
    else
      kept.push_back(stress);
  }
  CAppendRollback presRollback({&m_pres});
  presRollback.Run([&] {
    for (std::unique_ptr<CMxPres>& pres : made) {
      if (!m_pres.AddRow(pres.get())) throw TableFullError(m_pres.m_strName);
      pres.release();
    }
    // The rows that stay close up. A slot that never held a row may need memory
    // to take one; without it the rows go back where they were.
    const int keptEnd = first + static_cast<int>(kept.size());
    try {
      for (int i = first; i < keptEnd; ++i) m_prestress.SetRow(i, kept[i - first]);
    } catch (...) {
      for (int i = first; i < rows; ++i) m_prestress.SetRow(i, stresses[i - first]);
      throw;
    }
    m_prestress.DeleteRows(keptEnd, rows - keptEnd, 0);
    return true;
  });
  for (int i = first; i < rows; ++i)
    if (moves[i - first]) delete stresses[i - first];
  return toMove;
}
