#include "records/MxCQuad.h"

using Row = CMxCQuad;

int Row::* const CMxCQuad::kCardFields[8] = {&Row::m_nNo,    &Row::m_nEnd,   &Row::m_nInc,   &Row::m_nSection,
                                             &Row::m_nNode1, &Row::m_nNode2, &Row::m_nNode3, &Row::m_nNode4};

const CellField<Row> CMxCQuad::kCells[8] = {
    {&Row::m_nNo, CellKind::series},    {&Row::m_nSection, CellKind::number}, {&Row::m_nNode1, CellKind::series},
    {&Row::m_nNode2, CellKind::series}, {&Row::m_nNode3, CellKind::series},   {&Row::m_nNode4, CellKind::series},
    {&Row::m_nEnd, CellKind::number},   {&Row::m_nInc, CellKind::number},
};

int Row::* const CMxCQuad::kNodeFields[4] = {&Row::m_nNode1, &Row::m_nNode2, &Row::m_nNode3, &Row::m_nNode4};

int CMxCQuad::UsesNode(int node) const { return SeriesUsesNode(*this, kNodeFields, node) ? 1 : 0; }
