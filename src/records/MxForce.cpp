/*
 * Describes the grid cells, card line and stored fields of a nodal load row in one static layout,
 * and tells whether a row acts on a given node.
 */
#include "records/MxForce.h"

#include "records/NumberSeries.h"

const RowLayout<CMxForce>& CMxForce::Layout() {
  using R = CMxForce;
  static const RowLayout<R> layout{
      .cells = {NumberCell(&R::m_nLoad), SeriesCell(&R::m_nNode), NumberCell(&R::m_nDir),
                RealCell(&R::m_dValue, "%10.4f").ShownWhile(&R::m_nNode), NumberCell(&R::m_nEnd),
                NumberCell(&R::m_nInc), NumberCell(&R::m_nExtra)},
      .card = {{{&R::m_nLoad, &R::m_nNode, &R::m_nEnd, &R::m_nInc, &R::m_nDir, &R::m_dValue}}},
      .stored = FieldsOf<R>(StoredFields<R>::kList),
      .copied = {&R::m_nLoad, &R::m_nNode, &R::m_nDir, &R::m_dValue, &R::m_nExtra, &R::m_nEnd, &R::m_nInc},
      .series = {&R::m_nNode, &R::m_nEnd, &R::m_nInc},
  };
  return layout;
}

// The node comes before the load here, the reverse of the stored fields; swapping the calls would
// misread existing extension blocks.
void CMxForce::SerializeExt(vorn::CArchive& ar) {
  ar.Serialize(m_nNode);
  ar.Serialize(m_nLoad);
  ar.Serialize(m_nExtra);
}

int CMxForce::Covers(int node, int load, int direction) const {
  if (load != m_nLoad || direction != m_nDir) return 0;
  return NumberSeries::Upward(m_nNode, m_nEnd, m_nInc).Holds(node) ? 1 : 0;
}
