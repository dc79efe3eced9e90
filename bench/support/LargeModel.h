#pragma once
// Generator of large models for the benchmarks: the largest tables a
// document can hold (65,536 rows), filled with plausible bridge data.
#include "model/NodesTable.h"

namespace bench {

constexpr int kLargeRows = 65536;

// Nodes 1..rows on a grid of piers and girders, every tenth row a comment.
void FillNodes(CNodesTable& table, int rows = kLargeRows);

}  // namespace bench
