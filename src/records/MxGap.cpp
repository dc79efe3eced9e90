#include "records/MxGap.h"

const PropertyCard<CMxGap>& CMxGap::Card() {
  using F = CardFields<CMxGap>;
  using R = CMxGap;
  static const PropertyCard<CMxGap> card{
      {
          {{F::Int(&R::m_nNo), F::Pad(5, 0), F::Real(&R::m_dGap), F::Real(&R::m_dSpring), F::Real(&R::m_dVx),
            F::Real(&R::m_dVy), F::Real(&R::m_dVz)}},
      },
      nullptr,
  };
  return card;
}

const StoredFields<CMxGap>& CMxGap::Stored() {
  using R = CMxGap;
  static const StoredFields<CMxGap> fields{&R::m_nNo, &R::m_dGap, &R::m_dSpring, &R::m_dVx, &R::m_dVy, &R::m_dVz};
  return fields;
}
