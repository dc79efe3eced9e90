#include "records/MxRbcks.h"

namespace {
using R = CMxRbcks;
CardShow AxisOrBlank(const R& row) { return row.HasAxis() ? CardShow::write : CardShow::blank; }
}  // namespace

const PropertyCard<CMxRbcks>& CMxRbcks::Card() {
  using F = CardFields<CMxRbcks>;
  static const PropertyCard<CMxRbcks> card{
      {
          {{F::Int(&R::m_nNo), F::Int(&R::m_nDirection), F::Pad(15, 30), F::Real(&R::m_dVx, AxisOrBlank),
            F::Real(&R::m_dVy, AxisOrBlank), F::Real(&R::m_dVz, AxisOrBlank)},
           {{55, 5}, {80, 5}}},
          {{F::Int(&R::m_nCableCount), F::Real(&R::m_dSlack), F::Int(&R::m_nMaker), F::Int(&R::m_nDesignation),
            F::Real(&R::m_dCableYield), F::Real(&R::m_dCollision), F::Real(&R::m_dReturn),
            F::Real(&R::m_dGirderGap)},
           {{-1, 0}, {-1, 0}},
           true},
      },
      [](const R&, size_t) { return true; },
  };
  return card;
}

const StoredFields<CMxRbcks>& CMxRbcks::Stored() {
  static const StoredFields<CMxRbcks> fields{
      &R::m_nNo, &R::m_nDirection, &R::m_dSlack, &R::m_dCableYield, &R::m_dCollision, &R::m_dReturn,
      &R::m_dGirderGap, &R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_nCableCount, &R::m_nMaker, &R::m_nDesignation};
  return fields;
}
