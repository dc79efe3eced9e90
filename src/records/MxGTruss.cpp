/*
 * Maps the truss property onto two card lines and reads two generations of its archive record,
 * which differ in whether the second G material is held. A card or an old record that gives one G
 * material ends up with the same number in both fields, so later code finds both filled. An
 * archive marker that is neither generation stops the load.
 */
#include "records/MxGTruss.h"

namespace {

using R = CMxGTruss;

constexpr int kMarker = -101;
constexpr int kOldMarker = -100;  // one G material

// A number of 0 or below means no material and is written as blanks, not as a zero.
CardShow G1OrBlank(const R& row) { return row.m_nMaterialG1 > 0 ? CardShow::write : CardShow::blank; }
CardShow G2OrBlank(const R& row) { return row.m_nMaterialG2 > 0 ? CardShow::write : CardShow::blank; }

}  // namespace

const RowLayout<CMxGTruss>& CMxGTruss::Layout() {
  using I = CardItem<R>;
  using C = CardItems<R>;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nMaterialE, I(&R::m_nMaterialG1).Shown(G1OrBlank),
                 I(&R::m_nMaterialG2).Shown(G2OrBlank), &R::m_dArea, &R::m_dFurther1, &R::m_dFurther2},
                {{60, 5}, {80, 10}}},
               {{&R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_nDampingType, C::Ratio(&R::m_dDampingRatio),
                 C::Ratio(&R::m_dFrequency)}}},
      .named = true,
      .stored = {&R::m_nNo, &R::m_nMaterialE, &R::m_nMaterialG1, &R::m_nMaterialG2, &R::m_dVx, &R::m_dVy, &R::m_dVz,
                 &R::m_dArea, &R::m_nDampingType, &R::m_dDampingRatio, &R::m_dFrequency, &R::m_dFurther1,
                 &R::m_dFurther2},
  };
  return layout;
}

// The layout fills the row first and the second G material is completed afterwards: G1 = 4 with G2
// = 0 ends as 4 and 4. The result of the base read is passed on unchanged.
int CMxGTruss::ReadCard(vorn::CTextArchive& ar, std::string& line) {
  const int result = CMxPropertyRow::ReadCard(ar, line);
  // A card with one G material means it for both.
  if (m_nMaterialG2 < 1 && m_nMaterialG1 > 0) m_nMaterialG2 = m_nMaterialG1;
  return result;
}

void CMxGTruss::Serialize(vorn::CArchive& ar) {
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNo);
  // Taken before the marker is read, so that the error message points at the marker and not at the
  // bytes behind it.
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
    // The old record has no second G material; without this line the row would keep whatever
    // number it held before.
    m_nMaterialG2 = m_nMaterialG1;
    return;
  }
  // With an unknown form the fields that follow cannot be told apart, and going on would read the
  // rest of the archive out of step.
  throw vorn::ArchiveError(vorn::StrFormat("トラス要素 %d の形式 %d が不明なため読み込めません (位置 %zu)", m_nNo,
                                           marker, markerAt));
}
