#pragma once
// Generator of large models for the benchmarks: the largest tables a
// document can hold (65,536 rows), filled with plausible bridge data.
#include "tables/NodesTable.h"

class CMxDataMng;

namespace bench {

constexpr int kLargeRows = 65536;

// Nodes 1..rows on a grid of piers and girders, every tenth row a comment.
void FillNodes(CNodesTable& table, int rows = kLargeRows);

// A whole model at the largest size: 65,536 rows each of nodes, elements,
// nodal loads, distributed loads and masses, single rows mixed with
// generated rows of four items and comment rows; fiber sections with blocks
// and rebar groups, materials, every kind of element property, initial
// stresses with their entries, supports, and a few long waveforms. Every
// element names a property that the model holds, on nodes that exist.
// With fewer rows, the large tables and the waveforms shrink in proportion.
void FillModel(CMxDataMng& model, int rows = kLargeRows);

// The model of `rows` rows, filled once for the program's life; `prepare`
// runs once on it, after the filling.
CMxDataMng& CachedModel(int rows, void (*prepare)(CMxDataMng&, int) = nullptr);

}  // namespace bench
