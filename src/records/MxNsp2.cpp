/*
 * Describes a bearing row's card and archive in one shared table and builds its print label from
 * the kind and grade codes.
 */
#include "records/MxNsp2.h"

const RowLayout<CMxNsp2>& CMxNsp2::Layout() {
  using R = CMxNsp2;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nDirection, &R::m_nKind, &R::m_nGrade, &R::m_nUnit, &R::m_dArea, &R::m_dHeight},
                {{70, 5}, {70, 5}}},
               {{&R::m_dVx, &R::m_dVy, &R::m_dVz}}},
      .continues = [](const R& row, size_t) { return row.HasAxis(); },
      .named = true,
      .stored = {&R::m_nNo, &R::m_nDirection, &R::m_nKind, &R::m_nGrade, &R::m_nUnit, &R::m_dArea, &R::m_dHeight,
                 &R::m_dVx, &R::m_dVy, &R::m_dVz},
  };
  return layout;
}

std::string CMxNsp2::GetKindText() const {
  static const char* const kinds[] = {"LRB", "HDR", "RB"};
  std::string text = m_nKind >= 1 && m_nKind <= 3 ? kinds[m_nKind - 1] : "???";
  switch (m_nGrade) {
    case 8: return text + ":G8";
    case 10: return text + ":G10";
    case 12: return text + ":G12";
    default: return text + ":???";
  }
}
