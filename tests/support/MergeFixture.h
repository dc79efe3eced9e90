#pragma once
// A merge import's node side: existing nodes 1, 2, 3 at x = 0, 1, 2 and the
// imported nodes 5, 7, 9, 10, 20, of which 7 lies on node 2 and 10 on node 3.
#include <gtest/gtest.h>

#include "tables/ElementImportMap.h"
#include "tables/NodesTable.h"

class MergeFixture : public testing::Test {
 protected:
  void SetUp() override {
    AddNode(1, 0.0, 3, 1, 1.0);
    const double imported[][2] = {{5, 10}, {7, 1}, {9, 12}, {10, 2}, {20, 20}};
    for (const auto& node : imported) AddNode(static_cast<int>(node[0]), node[1]);
    ASSERT_EQ(m_nodes.ImportMatch(1, 1e-6), 2);
  }
  void TearDown() override {
    g_NodeImportMap.Clear();
    g_ElementImportMap.Clear();
  }

  void AddNode(int no, double x, int end = 0, int inc = 0, double dx = 0) {
    auto* node = new CMxNode();
    node->m_nNo = no;
    node->m_dX = x;
    node->m_nEnd = end;
    node->m_nInc = inc;
    node->m_dDX = dx;
    m_nodes.AddRow(node);
  }

  CNodesTable m_nodes;
};
