/*
 * Gives the table its keyword and four titled columns, and leaves the peak search to
 * MaxAbsMultiplier.
 */
#include "tables/QuakeTable.h"

#include <cmath>

#include "records/CardFormat.h"

CQuakeTable::CQuakeTable() {
  m_strKeyword = "/quake";
  m_strTag = "";
  SetColumns({"加振節点番号", "参照する波形番号", "方向", "関数の倍率"}, {12, 16, 5, 12});
}

double CQuakeTable::GetMaxAbsValue() const { return MaxAbsMultiplier(*this); }
