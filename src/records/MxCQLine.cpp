/*
 * Lists the fields of a curved-element row in the order each use needs, and answers which nodes
 * and element numbers the row stands for. Section queries go through the link set by the binding
 * pass, not through m_nSection.
 */
#include "records/MxCQLine.h"

#include "records/MxRowSeries.h"
#include "records/MxSection.h"

using Row = CMxCQLine;

const RowLayout<CMxCQLine>& CMxCQLine::Layout() {
  // Built once on the first call. End and Inc come last in the grid but follow the number in the
  // card and archive.
  static const RowLayout<Row> layout{
      .cells = {SeriesCell(&Row::m_nNo), NumberCell(&Row::m_nSection), SeriesCell(&Row::m_nNodeI),
                SeriesCell(&Row::m_nNodeJ), SeriesCell(&Row::m_nNodeK), NumberCell(&Row::m_nEnd),
                NumberCell(&Row::m_nInc)},
      .card = {{{&Row::m_nNo, &Row::m_nEnd, &Row::m_nInc, &Row::m_nSection, &Row::m_nNodeI, &Row::m_nNodeJ,
                 &Row::m_nNodeK}}},
      .stored = {&Row::m_nNo, &Row::m_nEnd, &Row::m_nInc, &Row::m_nSection, &Row::m_nNodeI, &Row::m_nNodeJ,
                 &Row::m_nNodeK},
      .series = {&Row::m_nNo, &Row::m_nEnd, &Row::m_nInc},
  };
  return layout;
}

int Row::* const CMxCQLine::kNodeFields[3] = {&Row::m_nNodeI, &Row::m_nNodeJ, &Row::m_nNodeK};

int CMxCQLine::UsesNode(int node) const { return SeriesUsesNode(*this, kNodeFields, node) ? 1 : 0; }

int CMxCQLine::HasNumber(int number) const {
  if (IsComment()) return 0;
  return NumberSeries::Upward(m_nNo, m_nEnd, m_nInc).Holds(number) ? 1 : 0;
}

int CMxCQLine::GetSectionNumber() const {
  // The link is held as a plain CMxRecord, so this cast is valid only while SetSection is given
  // nothing but CMxSection rows.
  return m_pSection ? static_cast<const CMxSection*>(m_pSection)->m_nNo : 0;
}

void CMxCQLine::GetSectionVector(double& vx, double& vy, double& vz) const {
  // Zeroed first, so the early return still leaves all three outputs defined.
  vx = vy = vz = 0.0;
  if (!m_pSection) return;
  const auto* section = static_cast<const CMxSection*>(m_pSection);
  vx = section->m_dVx, vy = section->m_dVy, vz = section->m_dVz;
}
