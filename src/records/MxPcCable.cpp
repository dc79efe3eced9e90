#include "records/MxPcCable.h"

const PropertyCard<CMxPcCable>& CMxPcCable::Card() {
  using F = CardFields<CMxPcCable>;
  using R = CMxPcCable;
  static const PropertyCard<CMxPcCable> card{
      {
          {{F::Int(&R::m_nNo), F::Int(&R::m_nDirection), F::Real(&R::m_dSlack), F::Real(&R::m_dStiffness1),
            F::Real(&R::m_dStiffness2), F::Real(&R::m_dYieldForce)},
           {{70, 5}, {60, 5}}},
          {{F::Real(&R::m_dVx), F::Real(&R::m_dVy), F::Real(&R::m_dVz)}},
      },
      [](const R& row, size_t) { return row.HasAxis(); },
  };
  return card;
}

const StoredFields<CMxPcCable>& CMxPcCable::Stored() {
  using R = CMxPcCable;
  static const StoredFields<CMxPcCable> fields{&R::m_nNo,         &R::m_nDirection,  &R::m_dSlack,
                                               &R::m_dStiffness1, &R::m_dStiffness2, &R::m_dYieldForce,
                                               &R::m_dVx,         &R::m_dVy,         &R::m_dVz};
  return fields;
}
