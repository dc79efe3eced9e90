/*
 * Sets up the node table, answers number lookups and carries the node side of a merge import.
 * ImportTransform moves the rows from a given index on, ImportMatch compares them with the rows
 * before and leaves its result in the shared g_NodeImportMap, and ImportRebuild uses up that map.
 * Matching must therefore come before rebuilding, and moving before matching.
 */
#include "tables/NodesTable.h"

#include <algorithm>

#include "tables/ImportRenumber.h"
#include "records/CardFormat.h"

namespace {
const int kRealWidth[2] = {10, 15};
}  // namespace

CNodesTable::CNodesTable() {
  m_strKeyword = "/nodes";
  m_strTag = "\"NODE\"";
  const int id = IdColumnWidth();
  const int real = kRealWidth[g_bLongFormat ? 1 : 0];
  SetColumns({"節点番号", "X 座標", "Y 座標", "Z 座標"}, {id, real, real, real});
}

// Two widths like the node number's and three of 10 follow the four table columns, giving the nine
// of the full layout.
int CNodesTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  const int id = m_aWidths.empty() ? 8 : m_aWidths[0];
  widths.insert(widths.end(), {id, id, 10, 10, 10});
  return SetPrintColumns(full, 9, 4, widths);
}

// The row found may generate the number, so its own m_nNo can differ from it.
CMxNode* CNodesTable::FindNode(int number) const {
  if (number <= 0) return nullptr;
  const int row = m_byNumber.FirstRow(number);
  return row >= 0 ? At(row) : nullptr;
}

// Walks the rows instead of using the index; both bounds are inclusive and clipped to the table.
CMxNode* CNodesTable::FindNodeInRange(int number, int firstRow, int lastRow) const {
  if (number <= 0) return nullptr;
  for (int i = std::max(firstRow, 0); i <= lastRow && i < GetRowCount(); ++i) {
    CMxNode* node = At(i);
    if (node && node->IndexOf(number) >= 0) return node;
  }
  return nullptr;
}

int CNodesTable::CountNumber(int number) const { return m_covering.CountRows(number); }

// Each point p becomes b + R(p + a - b). With a = (1,0,0), b = 0 and a quarter turn about z,
// (1,0,0) goes through (2,0,0) to (0,2,0).
void CNodesTable::ImportTransform(const double r[9], const double a[3], const double b[3], int firstRow) {
  auto rotate = [r](double& x, double& y, double& z) {
    const double px = x, py = y, pz = z;
    x = r[0] * px + r[1] * py + r[2] * pz;
    y = r[3] * px + r[4] * py + r[5] * pz;
    z = r[6] * px + r[7] * py + r[8] * pz;
  };
  for (int i = std::max(firstRow, 0); i < GetRowCount(); ++i) {
    CMxNode* node = At(i);
    if (!node) continue;
    double x = node->m_dX + a[0] - b[0], y = node->m_dY + a[1] - b[1], z = node->m_dZ + a[2] - b[2];
    rotate(x, y, z);
    node->m_dX = b[0] + x;
    node->m_dY = b[1] + y;
    node->m_dZ = b[2] + z;
    // Increments are differences between nodes, so they turn but take no shift.
    if (node->m_nInc != 0) rotate(node->m_dDX, node->m_dDY, node->m_dDZ);
  }
}

int CNodesTable::ImportMatch(int first, double tolerance) { return g_NodeImportMap.Match(*this, first, tolerance); }

int CNodesTable::ImportRebuild(int firstImported) {
  const ImportedRowFields<CMxNode> fields{&CMxNode::m_nNo, &CMxNode::m_nEnd, &CMxNode::m_nInc};
  // Read now because Clear runs before the return.
  const int64_t leftOut = g_NodeImportMap.MergedItemCount();
  // A run starts run.first steps into its source row: with x 10, increment 2 and first 3, the new
  // row starts at 16.
  ReplaceImportedRows(*this, std::clamp(firstImported, 0, GetRowCount()), g_NodeImportMap.Rebuilt(), nullptr,
                      [&](CMxNode& row, const CMxNode& source, const ImportedRun& run) {
                        fields.SetRun(row, source, run.first, run.count);
                        const double k = static_cast<double>(run.first);
                        row.m_dX = source.m_dX + k * source.m_dDX;
                        row.m_dY = source.m_dY + k * source.m_dDY;
                        row.m_dZ = source.m_dZ + k * source.m_dDZ;
                        if (run.count > 1) {
                          row.m_dDX = source.m_dDX;
                          row.m_dDY = source.m_dDY;
                          row.m_dDZ = source.m_dDZ;
                        }
                      });
  g_NodeImportMap.Clear();
  return static_cast<int>(std::min<int64_t>(leftOut, 0x7FFFFFFF));
}
