#include "records/MxGSupport.h"

namespace {

using R = CMxGSupport;

CardShow AxisOrBlank(const R& row) { return row.HasAxis() ? CardShow::write : CardShow::blank; }
CardShow ForKnownTypes(const R& row) {
  return row.m_nType >= 1 && row.m_nType <= 3 ? CardShow::write : CardShow::omit;
}
bool HasMovement(const R& row) { return row.m_nType == 1 || row.m_nType == 3; }
CardShow ForMovableTypes(const R& row) { return HasMovement(row) ? CardShow::write : CardShow::omit; }

}  // namespace

const PropertyCard<CMxGSupport>& CMxGSupport::Card() {
  using F = CardFields<CMxGSupport>;
  static const PropertyCard<CMxGSupport> card{
      {
          {{F::Int(&R::m_nNo), F::Int(&R::m_nDirection), F::Int(&R::m_nType), F::Pad(10, 20),
            F::Real(&R::m_dVx, AxisOrBlank), F::Real(&R::m_dVy, AxisOrBlank), F::Real(&R::m_dVz, AxisOrBlank)},
           {{55, 5}, {80, 5}}},
          {{F::Real(&R::m_dValue1, ForKnownTypes), F::Real(&R::m_dValue2, ForKnownTypes),
            F::Real(&R::m_dValue3, ForKnownTypes), F::ReadIf(F::Real(&R::m_dValue4, ForMovableTypes), HasMovement)},
           {{-1, 0}, {-1, 0}},
           true},
      },
      [](const R&, size_t) { return true; },
  };
  return card;
}

const StoredFields<CMxGSupport>& CMxGSupport::Stored() {
  static const StoredFields<CMxGSupport> fields{&R::m_nNo,     &R::m_nDirection, &R::m_nType,
                                                &R::m_dValue1, &R::m_dValue2,    &R::m_dValue3,
                                                &R::m_dValue4, &R::m_dVx,        &R::m_dVy,
                                                &R::m_dVz};
  return fields;
}
