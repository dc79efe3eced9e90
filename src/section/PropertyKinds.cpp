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

using TableOf = CDataTable& (*)(CMxDataMng&);

template <auto Member>
constexpr TableOf Table() {
  return [](CMxDataMng& m) -> CDataTable& { return m.*Member; };
}

// Indexed by kind id.
constexpr TableOf kKindTables[g_nSecKindCount] = {
    Table<&CMxDataMng::m_sections>(),        Table<&CMxDataMng::m_scalar>(),
    Table<&CMxDataMng::m_nspring>(),         Table<&CMxDataMng::m_gap>(),
    Table<&CMxDataMng::m_gproperty>(),       Table<&CMxDataMng::m_nsp2>(),
    Table<&CMxDataMng::m_movableBearings>(), Table<&CMxDataMng::m_fixedBearings>(),
    Table<&CMxDataMng::m_collisionSprings>(), Table<&CMxDataMng::m_rigid>(),
    Table<&CMxDataMng::m_pivotBearings>(),   Table<&CMxDataMng::m_cables>(),
    Table<&CMxDataMng::m_pinRollers>(),      Table<&CMxDataMng::m_fixedPins>(),
    Table<&CMxDataMng::m_pivotBpb>(),        Table<&CMxDataMng::m_rbcks>(),
    Table<&CMxDataMng::m_trusses>(),
};

}  // namespace

CDataTable* PropertyTable(CMxDataMng& model, int kind) {
  return kind >= 0 && kind < g_nSecKindCount ? &kKindTables[kind](model) : nullptr;
}

int RemoveProperty(CMxDataMng& model, const CMxRecord* row, int kind) {
  CDataTable* table = PropertyTable(model, kind);
  return table ? TableRemoveRecord(*table, row) : 0;
}
