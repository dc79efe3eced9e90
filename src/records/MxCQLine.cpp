#include "records/MxCQLine.h"

#include "records/MxRowFields.h"
#include "records/NumberSeries.h"

using Row = CMxCQLine;

int Row::* const CMxCQLine::kCardFields[7] = {&Row::m_nNo,    &Row::m_nEnd,   &Row::m_nInc,  &Row::m_nSection,
                                              &Row::m_nNodeI, &Row::m_nNodeJ, &Row::m_nNodeK};

const CellField<Row> CMxCQLine::kCells[7] = {
    {&Row::m_nNo, CellKind::series},    {&Row::m_nSection, CellKind::number}, {&Row::m_nNodeI, CellKind::series},
    {&Row::m_nNodeJ, CellKind::series}, {&Row::m_nNodeK, CellKind::series},   {&Row::m_nEnd, CellKind::number},
    {&Row::m_nInc, CellKind::number},
};

int Row::* const CMxCQLine::kNodeFields[3] = {&Row::m_nNodeI, &Row::m_nNodeJ, &Row::m_nNodeK};

int CMxCQLine::UsesNode(int node) const { return SeriesUsesNode(*this, kNodeFields, node) ? 1 : 0; }

int CMxCQLine::HasNumber(int number) const {
  if (IsComment()) return 0;
  return NumberSeries::Upward(m_nNo, m_nEnd, m_nInc).Holds(number) ? 1 : 0;
}
