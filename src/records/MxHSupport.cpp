#include "records/MxHSupport.h"

namespace {

using R = CMxHSupport;

CardShow UnusedByType2(const R& row) { return row.m_nType == 2 ? CardShow::blank : CardShow::write; }
CardShow UnusedByType3(const R& row) { return row.m_nType == 3 ? CardShow::blank : CardShow::write; }

}  // namespace

const PropertyCard<CMxHSupport>& CMxHSupport::Card() {
  using F = CardFields<CMxHSupport>;
  static const PropertyCard<CMxHSupport> card{
      {
          {{F::Int(&R::m_nNo), F::Int(&R::m_nDirection), F::Int(&R::m_nType), F::Real(&R::m_dValue1),
            F::Real(&R::m_dValue2, UnusedByType2), F::Real(&R::m_dValue3), F::Real(&R::m_dValue4, UnusedByType3),
            F::Real(&R::m_dValue5, UnusedByType3), F::Real(&R::m_dValue6, UnusedByType2),
            F::Real(&R::m_dValue7, UnusedByType2), F::Real(&R::m_dValue8, UnusedByType2)},
           {{95, 5}, {110, 5}}},
          {{F::Real(&R::m_dVx), F::Real(&R::m_dVy), F::Real(&R::m_dVz)}},
      },
      [](const R& row, size_t) { return row.HasAxis(); },
  };
  return card;
}

const StoredFields<CMxHSupport>& CMxHSupport::Stored() {
  static const StoredFields<CMxHSupport> fields{
      &R::m_nNo,     &R::m_nDirection, &R::m_nType,   &R::m_dValue1, &R::m_dValue2, &R::m_dValue3, &R::m_dValue4,
      &R::m_dValue5, &R::m_dValue6,    &R::m_dValue7, &R::m_dValue8, &R::m_dVx,     &R::m_dVy,     &R::m_dVz};
  return fields;
}
