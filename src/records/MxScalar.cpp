/*
 * Describes the scalar property's cards and moves it through the archive in two layouts. Storing
 * writes the marker, the type and the couplings; loading looks at the integer after the number to
 * tell which layout follows.
 */
#include "records/MxScalar.h"

namespace {
constexpr int kMarker = -200;  // documents written before it hold the element type in its place
}

const RowLayout<CMxScalar>& CMxScalar::Layout() {
  using R = CMxScalar;
  static const RowLayout<R> layout{
      .card = {{{&R::m_nNo, &R::m_nType, &R::m_dKx, &R::m_dKy, &R::m_dKz, &R::m_dKMx, &R::m_dKMy, &R::m_dKMz},
                {{70, 5}, {80, 5}}},
               {{&R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_dKYZ, &R::m_dKZY}}},
      .continues = [](const R& row, size_t) { return row.HasAxis() || row.m_dKYZ != 0.0 || row.m_dKZY != 0.0; },
      .named = true,
      .stored = {&R::m_nNo, &R::m_nType, &R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_dKx, &R::m_dKy, &R::m_dKz,
                 &R::m_dKMx, &R::m_dKMy, &R::m_dKMz, &R::m_dKYZ, &R::m_dKZY},
  };
  return layout;
}

void CMxScalar::Serialize(vorn::CArchive& ar) {
  using R = CMxScalar;
  CMxRecord::Serialize(ar);
  SerializeInt(ar, m_nNo);
  int marker = kMarker;
  ar.Serialize(marker);
  // When storing, the marker is still -200, so the full layout is written. On loading, a 1 found
  // here is itself the type, and no separate type follows.
  const bool marked = marker == kMarker;
  if (marked)
    ar.Serialize(m_nType);
  else
    m_nType = marker;
  SerializeFields<R>(ar, *this,
                     {&R::m_dVx, &R::m_dVy, &R::m_dVz, &R::m_dKx, &R::m_dKy, &R::m_dKz, &R::m_dKMx, &R::m_dKMy,
                      &R::m_dKMz});
  if (marked) {
    ar.Serialize(m_dKYZ);
    ar.Serialize(m_dKZY);
  } else {
    // The older layout has no couplings, so they are zeroed rather than left from an earlier
    // state.
    m_dKYZ = m_dKZY = 0.0;
  }
}
