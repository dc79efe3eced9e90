#pragma once
// The smallest drawable structure: nodes 1 and 2 ten units apart along X,
// joined by element 1.
#include "model/DataMng.h"
#include "records/MxElement.h"
#include "records/MxForce.h"
#include "records/MxNode.h"

inline void AddTwoNodesAndAnElement(CMxDataMng& dm) {
  for (int i = 0; i < 2; ++i) {
    auto* node = new CMxNode();
    node->m_nNo = i + 1, node->m_dX = 10.0 * i;
    dm.m_nodes.AddRow(node);
  }
  auto* element = new CMxElement();
  element->m_nNo = 1, element->m_nNodeI = 1, element->m_nNodeJ = 2;
  dm.m_elements.AddRow(element);
}

// A nodal load of 1 in direction 2 on node 2, load case 1.
inline void AddNodalLoadOnNodeTwo(CMxDataMng& dm) {
  auto* load = new CMxForce();
  load->m_nLoad = 1, load->m_nNode = 2, load->m_nDir = 2, load->m_dValue = 1;
  dm.m_forces.AddRow(load);
}
