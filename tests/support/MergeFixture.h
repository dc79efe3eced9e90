#pragma once
// A merge import's node side: existing nodes 1, 2, 3 at x = 0, 1, 2 and the
// imported nodes 5, 7, 9, 10, 20, of which 7 lies on node 2 and 10 on node 3.
// And the import maps set by hand, as the node and element tables would.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "tables/ElementImportMap.h"
#include "tables/NodesTable.h"

// Imported node numbers merged onto existing nodes: {imported, existing} pairs.
inline void SetMergedNodes(std::initializer_list<std::pair<int, int>> merged) {
  std::vector<MergedNodes> pieces;
  for (const auto& [imported, existing] : merged) pieces.push_back({NumberSeries::Single(imported), existing, 0});
  g_NodeImportMap.SetMerged(std::move(pieces));
}

// Imported element numbers found to duplicate existing elements.
inline void SetDuplicateElements(std::initializer_list<int> numbers) {
  std::vector<NumberSeries> series;
  for (int number : numbers) series.push_back(NumberSeries::Single(number));
  g_ElementImportMap.SetDuplicates(series);
}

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
