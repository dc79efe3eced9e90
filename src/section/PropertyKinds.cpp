/*
 * Maps a kind id to its row, its combo position and its data table, with a negative barId marking
 * the kinds that have no bar.
 */
#include "section/PropertyKinds.h"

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

// Returns the stored row position, not the kind: kind 9 gives 4, while kind 16 has no bar and
// gives -1.
int FindSecKindRow(int kind) {
  for (const SecKindRow& row : g_SecKinds)
    if (row.barId >= 0 && row.kind == kind) return row.row;
  return -1;
}

int GetSecKindComboIndex(int kind) {
  // Counts only rows with a bar, so the result matches a combo filled with just those, in table
  // order.
  int offered = 0;
  for (const SecKindRow& row : g_SecKinds) {
    if (row.barId < 0) continue;
    if (row.kind == kind) return offered;
    ++offered;
  }
  return -1;
}

CDataTable* PropertyTable(CMxDataMng& model, int kind) {
  CDataTable* found = nullptr;
  // The typed table is kept as its base class pointer; an unknown kind leaves it null.
  VisitPropertyTable(model, kind, [&](CDataTable& table) { found = &table; });
  return found;
}

int RemoveProperty(CMxDataMng& model, const CMxRecord* row, int kind) {
  CDataTable* table = PropertyTable(model, kind);
  return table ? TableRemoveRecord(*table, row) : 0;
}
