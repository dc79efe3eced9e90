#include "tables/NodesTable.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "records/CardFormat.h"

NodeImportMap g_NodeImportMap;

namespace {

const int kRealWidth[2] = {10, 15};

// Spatial hash of the existing items of a merge import, cells one tolerance wide.
class PointGrid {
 public:
  explicit PointGrid(double cell) : m_dCell(cell > 0 ? cell : 0) {}

  void Add(int item, double x, double y, double z) { m_cells[Key(Cell(x), Cell(y), Cell(z))].push_back(item); }

  // Calls visit for every item in the cells around the point.
  template <class Visit>
  void Near(double x, double y, double z, Visit visit) const {
    const int64_t cx = Cell(x), cy = Cell(y), cz = Cell(z);
    const int reach = m_dCell > 0 ? 1 : 0;
    for (int64_t i = cx - reach; i <= cx + reach; ++i)
      for (int64_t j = cy - reach; j <= cy + reach; ++j)
        for (int64_t k = cz - reach; k <= cz + reach; ++k) {
          auto it = m_cells.find(Key(i, j, k));
          if (it == m_cells.end()) continue;
          for (int item : it->second) visit(item);
        }
  }

 private:
  int64_t Cell(double v) const {
    if (m_dCell <= 0) {
      // Exact matching: equal coordinates share a cell.
      int64_t bits;
      double normalised = v == 0 ? 0.0 : v;
      std::memcpy(&bits, &normalised, sizeof bits);
      return bits;
    }
    double c = std::floor(v / m_dCell);
    if (!(c > -4e18)) return -4000000000000000000LL;
    if (c > 4e18) return 4000000000000000000LL;
    return static_cast<int64_t>(c);
  }
  static uint64_t Key(int64_t i, int64_t j, int64_t k) {
    uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<uint64_t>(j) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(k) + 0x94D049BB133111EBULL + (h << 6) + (h >> 2);
    return h;
  }

  double m_dCell;
  std::unordered_map<uint64_t, std::vector<int>> m_cells;
};

}  // namespace

int NodeImportMap::MergedNumber(int number) const {
  auto it = mergedTo.find(number);
  return it == mergedTo.end() ? number : it->second;
}

bool NodeImportMap::IsMerged(int number) const { return mergedTo.count(number) != 0; }

void NodeImportMap::Clear() {
  items.clear();
  items.shrink_to_fit();
  comments.clear();
  mergedTo.clear();
  oldCount = 0;
}

CNodesTable::CNodesTable() {
  m_strKeyword = "/nodes";
  m_strTag = "\"NODE\"";
  const int id = IdColumnWidth();
  const int real = kRealWidth[g_bLongFormat ? 1 : 0];
  SetColumns({"節点番号", "X 座標", "Y 座標", "Z 座標"}, {id, real, real, real});
}

int CNodesTable::ColumnLayout(int full) {
  std::vector<int> widths = m_aWidths;
  const int id = m_aWidths.empty() ? 8 : m_aWidths[0];
  widths.insert(widths.end(), {id, id, 10, 10, 10});
  return SetPrintColumns(full, 9, 4, widths);
}

const CNumberIndex& CNodesTable::FindIndex() const {
  if (!m_findIndex.IsCurrentFor(*this))
    m_findIndex.Build(*this, [](CMxRecord& r) -> std::optional<NumberRange> {
      auto& node = static_cast<CMxNode&>(r);
      return NumberRange{node.m_nNo, node.m_nInc, GeneratedCount(node.m_nNo, node.m_nEnd, node.m_nInc)};
    });
  return m_findIndex;
}

const CNumberIndex& CNodesTable::CountIndex() const {
  if (!m_countIndex.IsCurrentFor(*this))
    m_countIndex.Build(*this, [](CMxRecord& r) -> std::optional<NumberRange> {
      auto& node = static_cast<CMxNode&>(r);
      if (node.m_nNo <= 0) return std::nullopt;
      if (node.m_nEnd == 0) {
        if (node.m_nInc != 0) return std::nullopt;
        return NumberRange{node.m_nNo, 0, 1};
      }
      if (node.m_nInc < 1 || node.m_nEnd < node.m_nNo) return std::nullopt;
      return NumberRange{node.m_nNo, node.m_nInc, GeneratedCount(node.m_nNo, node.m_nEnd, node.m_nInc)};
    });
  return m_countIndex;
}

CMxNode* CNodesTable::FindNode(int number) const {
  if (number <= 0) return nullptr;
  int row = FindIndex().FirstRow(number);
  return row >= 0 ? At(row) : nullptr;
}

CMxNode* CNodesTable::FindNodeInRange(int number, int firstRow, int lastRow) const {
  if (number <= 0) return nullptr;
  for (int i = std::max(firstRow, 0); i <= lastRow && i < GetRowCount(); ++i) {
    CMxNode* node = At(i);
    if (node && node->IndexOf(number) >= 0) return node;
  }
  return nullptr;
}

int CNodesTable::CountNumber(int number) const { return CountIndex().CountRows(number); }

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
    if (node->m_nInc != 0) rotate(node->m_dDX, node->m_dDY, node->m_dDZ);
  }
}

int CNodesTable::ImportMatch(int first, double tolerance) {
  NodeImportMap& map = g_NodeImportMap;
  map.Clear();
  auto addNodes = [&map](const CMxNode& node, int row) {
    const int count = GeneratedCount(node.m_nNo, node.m_nEnd, node.m_nInc);
    for (int k = 0; k < count; ++k)
      map.items.push_back({static_cast<int>(GeneratedNumber(node.m_nNo, node.m_nInc, k)), row, -1,
                           node.m_dX + k * node.m_dDX, node.m_dY + k * node.m_dDY, node.m_dZ + k * node.m_dDZ,
                           node.m_dDX, node.m_dDY, node.m_dDZ});
  };
  for (int i = 0; i < first && i < GetRowCount(); ++i) {
    CMxNode* node = At(i);
    if (node && !node->IsComment()) addNodes(*node, i);
  }
  map.comments.push_back("");
  map.oldCount = map.Count();
  for (int i = std::max(first, 0); i < GetRowCount(); ++i) {
    CMxNode* node = At(i);
    if (!node) continue;
    if (node->IsComment()) {
      map.items.push_back({-static_cast<int>(map.comments.size()), i, -1, 0, 0, 0, 0, 0, 0});
      map.comments.push_back(node->GetComment());
    } else {
      addNodes(*node, i);
    }
  }

  PointGrid grid(tolerance);
  for (int j = 0; j < map.oldCount; ++j)
    if (map.items[j].number > 0) grid.Add(j, map.items[j].x, map.items[j].y, map.items[j].z);

  int merged = 0;
  for (int m = map.oldCount; m < map.Count(); ++m) {
    NodeImportMap::Item& item = map.items[m];
    if (item.number <= 0) continue;
    int target = -1;
    grid.Near(item.x, item.y, item.z, [&](int j) {
      const NodeImportMap::Item& e = map.items[j];
      const double dx = e.x - item.x, dy = e.y - item.y, dz = e.z - item.z;
      if (std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance && j > target) target = j;
    });
    if (target >= 0) {
      item.mergeTarget = target;
      map.mergedTo.try_emplace(item.number, map.items[target].number);
      ++merged;
    }
  }
  return merged;
}

int CNodesTable::ImportRebuild(int first) {
  NodeImportMap& map = g_NodeImportMap;
  DeleteRows(first, GetRowCount() - first, 1);
  int leftOut = 0;
  for (int m = map.oldCount; m < map.Count();) {
    const NodeImportMap::Item& item = map.items[m];
    if (item.number < 0) {
      auto* row = new CMxNode();
      row->SetComment(map.comments[-item.number]);
      if (!AddRow(row)) delete row;
      ++m;
      continue;
    }
    if (item.mergeTarget >= 0) {
      ++leftOut;
      ++m;
      continue;
    }
    int end = m + 1;
    while (end < map.Count() && map.items[end].number > 0 && map.items[end].mergeTarget < 0 &&
           map.items[end].sourceRow == item.sourceRow)
      ++end;
    const int n = end - m;
    auto* row = new CMxNode();
    row->m_nNo = item.number;
    row->m_dX = item.x;
    row->m_dY = item.y;
    row->m_dZ = item.z;
    if (n > 1) {
      row->m_nEnd = map.items[end - 1].number;
      row->m_nInc = (row->m_nEnd - row->m_nNo) / (n - 1);
      row->m_dDX = item.dx;
      row->m_dDY = item.dy;
      row->m_dDZ = item.dz;
    }
    if (!AddRow(row)) delete row;
    m = end;
  }
  map.Clear();
  return leftOut;
}
