#include "records/MxGTruss.h"

namespace {

using R = CMxGTruss;

constexpr int kMarker = -101;
constexpr int kOldMarker = -100;  // one G material

CardShow G1OrBlank(const R& row) { return row.m_nMaterialG1 > 0 ? CardShow::write : CardShow::blank; }
CardShow G2OrBlank(const R& row) { return row.m_nMaterialG2 > 0 ? CardShow::write : CardShow::blank; }

}  // namespace

const PropertyCard<CMxGTruss>& CMxGTruss::Card() {
  using F = CardFields<CMxGTruss>;
  static const PropertyCard<CMxGTruss> card{
      {
          {{F::Int(&R::m_nNo), F::Int(&R::m_nMaterialE), F::Int(&R::m_nMaterialG1, G1OrBlank),
            F::Int(&R::m_nMaterialG2, G2OrBlank), F::Real(&R::m_dArea), F::Real(&R::m_dFurther1),
            F::Real(&R::m_dFurther2)},
           {{60, 5}, {80, 10}}},
          {{F::Real(&R::m_dVx), F::Real(&R::m_dVy), F::Real(&R::m_dVz), F::Int(&R::m_nDampingType),
            F::Ratio(&R::m_dDampingRatio), F::Ratio(&R::m_dFrequency)}},
      },
      [](const R&, size_t) { return true; },
  };
  return card;
}

const StoredFields<CMxGTruss>& CMxGTruss::Stored() {
  static const StoredFields<CMxGTruss> fields{
      &R::m_nNo,         &R::m_nMaterialE,    &R::m_nMaterialG1, &R::m_nMaterialG2, &R::m_dVx, &R::m_dVy,
      &R::m_dVz,         &R::m_dArea,         &R::m_nDampingType, &R::m_dDampingRatio, &R::m_dFrequency,
      &R::m_dFurther1,   &R::m_dFurther2};
  return fields;
}

int CMxGTruss::ReadCard(CTextArchive& ar, std::string& line) {
  const int result = CMxPropertyRow::ReadCard(ar, line);
  // A card with one G material means it for both.
  if (m_nMaterialG2 < 1 && m_nMaterialG1 > 0) m_nMaterialG2 = m_nMaterialG1;
  return result;
}

void CMxGTruss::Serialize(CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNo);
  const size_t markerAt = ar.Position();
  int marker = kMarker;
  ar.Serialize(marker);
  if (marker == kMarker) {
    SerializeFields<R>(ar, *this,
                       {&R::m_nMaterialE, &R::m_nMaterialG1, &R::m_nMaterialG2, &R::m_dVx, &R::m_dVy, &R::m_dVz,
                        &R::m_dArea, &R::m_nDampingType, &R::m_dDampingRatio, &R::m_dFrequency, &R::m_dFurther1,
                        &R::m_dFurther2});
    return;
  }
  if (marker == kOldMarker) {
    SerializeFields<R>(ar, *this,
                       {&R::m_nMaterialE, &R::m_nMaterialG1, &R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_dArea,
                        &R::m_nDampingType, &R::m_dDampingRatio, &R::m_dFrequency, &R::m_dFurther1,
                        &R::m_dFurther2});
    m_nMaterialG2 = m_nMaterialG1;
    return;
  }
  throw vorn::ArchiveError(vorn::StrFormat("トラス要素 %d の形式 %d が不明なため読み込めません (位置 %zu)", m_nNo,
                                           marker, markerAt));
}
