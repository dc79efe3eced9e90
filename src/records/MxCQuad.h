#pragma once
// A four-node shell element, or a generated run of them whose number and
// corner nodes advance together by Inc.
#include "records/MxRowFields.h"

class CMxCQuad : public CMxIntFieldRow<CMxCQuad> {
 public:
  // Card order, and the grid cells.
  static int CMxCQuad::* const kCardFields[8];
  static const CellField<CMxCQuad> kCells[8];
  // The corner fields, i1 to i4.
  static int CMxCQuad::* const kNodeFields[4];

  int UsesNode(int node) const;

  int m_nNo = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
  int m_nSection = 0;
  int m_nNode1 = 0;
  int m_nNode2 = 0;
  int m_nNode3 = 0;
  int m_nNode4 = 0;
};
