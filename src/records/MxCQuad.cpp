/*
 * Lists a shell row's fields separately for grid, card and archive, and finds whether a node
 * belongs to the row or to the elements generated from it.
 */
#include "records/MxCQuad.h"

#include "records/MxRowSeries.h"

using Row = CMxCQuad;

const RowLayout<CMxCQuad>& CMxCQuad::Layout() {
  // The stored order repeats the card order; the grid differs, with Section second and End and Inc
  // last.
  static const RowLayout<Row> layout{
      .cells = {SeriesCell(&Row::m_nNo), NumberCell(&Row::m_nSection), SeriesCell(&Row::m_nNode1),
                SeriesCell(&Row::m_nNode2), SeriesCell(&Row::m_nNode3), SeriesCell(&Row::m_nNode4),
                NumberCell(&Row::m_nEnd), NumberCell(&Row::m_nInc)},
      .card = {{{&Row::m_nNo, &Row::m_nEnd, &Row::m_nInc, &Row::m_nSection, &Row::m_nNode1, &Row::m_nNode2,
                 &Row::m_nNode3, &Row::m_nNode4}}},
      .stored = {&Row::m_nNo, &Row::m_nEnd, &Row::m_nInc, &Row::m_nSection, &Row::m_nNode1, &Row::m_nNode2,
                 &Row::m_nNode3, &Row::m_nNode4},
      .series = {&Row::m_nNo, &Row::m_nEnd, &Row::m_nInc},
  };
  return layout;
}

int Row::* const CMxCQuad::kNodeFields[4] = {&Row::m_nNode1, &Row::m_nNode2, &Row::m_nNode3, &Row::m_nNode4};

// The search sees just the corners in kNodeFields, so a node field missing there would go
// unnoticed.
int CMxCQuad::UsesNode(int node) const { return SeriesUsesNode(*this, kNodeFields, node) ? 1 : 0; }
