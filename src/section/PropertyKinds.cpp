#include "section/PropertyKinds.h"

#include "model/DataMng.h"
#include "tables/NSpringTable.h"

const SecKindRow g_SecKinds[g_nSecKindCount] = {
    {0, 145, 100, 0},   {1, 164, 104, 4},   {2, 147, 101, 1},   {3, 148, 102, 2},   {4, 263, 110, 9},
    {5, 268, -111, 16}, {6, 150, -111, 3},  {7, 223, -111, 11}, {8, 193, -111, 5},  {9, 220, -111, 6},
    {10, 221, -111, 7}, {11, 222, -111, 8}, {12, 265, -111, 10}, {13, 252, -111, 12}, {14, 254, -111, 13},
    {15, 256, -111, 14}, {16, 258, -111, 15},
};

const char* const g_SecKindLabels[g_nSecKindCount] = {
    "ファイバー要素", "弾性ﾋﾞｰﾑ要素", "スカラー", "非線形バネ", "剛体", "", "", "", "", "", "", "", "", "", "", "", "",
};

int FindSecKindRow(int kind) {
  for (const SecKindRow& row : g_SecKinds)
    if (row.barId >= 0 && row.kind == kind) return row.row;
  return -1;
}

int GetSecKindComboIndex(int kind) {
  int offered = 0;
  for (const SecKindRow& row : g_SecKinds) {
    if (row.barId < 0) continue;
    if (row.kind == kind) return offered;
    ++offered;
  }
  return -1;
}

namespace {

// What the editor needs of each kind's table.
struct KindTable {
  CDataTable& (*table)(CMxDataMng&);
  CMxRecord* (*find)(CMxDataMng&, int);
  int (*number)(const CMxRecord&);
};

template <auto Member>
constexpr KindTable Entry() {
  using Table = std::remove_reference_t<decltype(std::declval<CMxDataMng&>().*Member)>;
  using Row = typename Table::RowType;
  return {[](CMxDataMng& m) -> CDataTable& { return m.*Member; },
          [](CMxDataMng& m, int n) -> CMxRecord* { return (m.*Member).FindByNumber(n); },
          [](const CMxRecord& r) { return static_cast<const Row&>(r).m_nNo; }};
}

// Indexed by kind id.
const KindTable kKindTables[g_nSecKindCount] = {
    Entry<&CMxDataMng::m_sections>(),        Entry<&CMxDataMng::m_scalar>(),
    Entry<&CMxDataMng::m_nspring>(),         Entry<&CMxDataMng::m_gap>(),
    Entry<&CMxDataMng::m_gproperty>(),       Entry<&CMxDataMng::m_nsp2>(),
    Entry<&CMxDataMng::m_movableBearings>(), Entry<&CMxDataMng::m_fixedBearings>(),
    Entry<&CMxDataMng::m_collisionSprings>(), Entry<&CMxDataMng::m_rigid>(),
    Entry<&CMxDataMng::m_pivotBearings>(),   Entry<&CMxDataMng::m_cables>(),
    Entry<&CMxDataMng::m_pinRollers>(),      Entry<&CMxDataMng::m_fixedPins>(),
    Entry<&CMxDataMng::m_pivotBpb>(),        Entry<&CMxDataMng::m_rbcks>(),
    Entry<&CMxDataMng::m_trusses>(),
};

constexpr int kSearchOrder[g_nSecKindCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 9, 16};

bool IsKind(int kind) { return kind >= 0 && kind < g_nSecKindCount; }

}  // namespace

CDataTable* KindTableOf(CMxDataMng& model, int kind) {
  return IsKind(kind) ? &kKindTables[kind].table(model) : nullptr;
}

int PropertyNumber(const CMxRecord& row, int kind) { return IsKind(kind) ? kKindTables[kind].number(row) : 0; }

CMxRecord* FindPropertyByNumber(CMxDataMng& model, int number, int& kind) {
  for (int k : kSearchOrder)
    if (CMxRecord* row = kKindTables[k].find(model, number)) {
      kind = k;
      return row;
    }
  kind = -1;
  return nullptr;
}

int RemoveProperty(CMxDataMng& model, const CMxRecord* row, int kind) {
  CDataTable* table = KindTableOf(model, kind);
  return table ? TableRemoveRecord(*table, row) : 0;
}
