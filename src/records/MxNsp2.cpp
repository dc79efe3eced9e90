#include "records/MxNsp2.h"

const PropertyCard<CMxNsp2>& CMxNsp2::Card() {
  using F = CardFields<CMxNsp2>;
  using R = CMxNsp2;
  static const PropertyCard<CMxNsp2> card{
      {
          {{F::Int(&R::m_nNo), F::Int(&R::m_nDirection), F::Int(&R::m_nKind), F::Int(&R::m_nGrade),
            F::Int(&R::m_nUnit), F::Real(&R::m_dArea), F::Real(&R::m_dHeight)},
           {{70, 5}, {70, 5}}},
          {{F::Real(&R::m_dVx), F::Real(&R::m_dVy), F::Real(&R::m_dVz)}},
      },
      [](const R& row, size_t) { return row.HasAxis(); },
  };
  return card;
}

const StoredFields<CMxNsp2>& CMxNsp2::Stored() {
  using R = CMxNsp2;
  static const StoredFields<CMxNsp2> fields{&R::m_nNo,   &R::m_nDirection, &R::m_nKind,   &R::m_nGrade,
                                            &R::m_nUnit, &R::m_dArea,      &R::m_dHeight, &R::m_dVx,
                                            &R::m_dVy,   &R::m_dVz};
  return fields;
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
