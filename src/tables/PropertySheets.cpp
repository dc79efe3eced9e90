/*
 * Lays out and fills five kinds of printed property sheet from static arrays of cells. Each
 * GetPrintLayout passes its array to SheetLayout, and the matching GetPrintText passes the same
 * array, a value function and the row to SheetText, which takes the cell's fixed label or calls
 * the function. The case numbers in a value function are zero-based positions in its array. A cell
 * inserted or removed therefore shifts the cases of the value cells after it, and both must change
 * together.
 */
#include "tables/PropertySheets.h"

#include <string>

#include "tables/GPropertyTable.h"
#include "tables/NSpringTable.h"
#include "tables/PropertyTables.h"
#include "platform/NumberText.h"

using vorn::StrFormat;

// The count is answered before the cell is checked, so any cell number may come with what 1. The 0
// for a cell outside the sheet is also a valid extent and alignment, so callers need the count to
// tell where the sheet ends.
int SheetLayout(std::span<const SheetCell> cells, int what, int cell) {
  if (what == 1) return static_cast<int>(cells.size());
  if (cell < 0 || cell >= static_cast<int>(cells.size())) return 0;
  switch (what) {
    case 2: return cells[cell].line;
    case 3: return cells[cell].extent;
    case 4: return cells[cell].align;
    default: return 0;
  }
}

namespace {

constexpr int L = kSheetLeft, R = kSheetRight, C = kSheetCentre;
// Only null marks a value cell; an empty string is a fixed label that prints nothing.
constexpr const char* kValue = nullptr;
constexpr const char* kAxisLabel = "部材座標定義ﾍﾞｸﾄﾙ(Vx,Vy,Vz)";

// The cell's label, or the row's value for it; empty for an empty slot and a
// cell outside the sheet.
template <class Row>
std::string SheetText(std::span<const SheetCell> cells, std::string (*value)(const Row&, int), const Row* row,
                      int cell) {
  // A null row blanks the label cells too, and the test must precede the call below, which
  // dereferences the row.
  if (!row || cell < 0 || cell >= static_cast<int>(cells.size())) return {};
  return cells[cell].label ? cells[cell].label : value(*row, cell);
}

std::string Number(const CMxProperty& row) { return StrFormat("%d", row.m_nNo); }
// 1234.5 gives "1.2345e+03", which fills the ten characters exactly. The width is a minimum, so a
// negative number takes eleven.
std::string Exp(double x) { return StrFormat("%10.4e", x); }
// 12.5 gives "12.5000" with three blanks before it.
std::string Fixed(double x) { return StrFormat("%10.4f", x); }
std::string Axis(const CMxProperty& row) {
  return StrFormat("(%10.3f,%10.3f,%10.3f)", row.m_dVx, row.m_dVy, row.m_dVz);
}
// Directions count from 1, so 2 reads texts[1]; 0, 4 and other values outside 1 to 3 give an empty
// text.
std::string DirectionText(int direction) {
  static const char* const texts[] = {"軸方向", "せん断方向y", "せん断方向z"};
  return direction >= 1 && direction <= 3 ? texts[direction - 1] : "";
}

const SheetCell kScalarCells[] = {
    {1, 10, C, "断面番号"}, {1, 10, R, kValue}, {1, 10, C, "コメント"}, {1, 0, L, kValue},
    {2, 10, C, "種類"},     {2, 10, C, "スカラー"}, {2, 10, C, "要素の種類"}, {2, 0, L, kValue},
    {3, -5, C, "Kx"},       {3, -28, R, kValue}, {3, -5, C, "Ky"}, {3, -28, R, kValue},
    {3, -5, C, "Kz"},       {3, 0, R, kValue},   {4, -5, C, "KMx"}, {4, -28, R, kValue},
    {4, -5, C, "KMy"},      {4, -28, R, kValue}, {4, -5, C, "KMz"}, {4, 0, R, kValue},
    {5, -50, C, kAxisLabel}, {5, 0, C, kValue},
};

std::string ScalarValue(const CMxScalar& row, int cell) {
  switch (cell) {
    case 1: return Number(row);
    case 3: return row.GetComment();
    // Types other than 0 and 1 leave the cell blank.
    case 7: return row.m_nType == 0 ? "バネ要素" : row.m_nType == 1 ? "粘性要素" : "";
    case 9: return Exp(row.m_dKx);
    case 11: return Exp(row.m_dKy);
    case 13: return Exp(row.m_dKz);
    case 15: return Exp(row.m_dKMx);
    case 17: return Exp(row.m_dKMy);
    case 19: return Exp(row.m_dKMz);
    case 21: return Axis(row);
    default: return {};
  }
}

const SheetCell kNsp2Cells[] = {
    {1, 10, C, "断面番号"}, {1, 10, R, kValue}, {1, 10, C, "コメント"}, {1, 10, L, kValue},
    {1, 10, C, "種類"},     {1, 0, C, "ゴム支承"}, {2, 10, C, "単位系"}, {2, 10, C, kValue},
    {2, 10, C, "方向"},     {2, 0, L, kValue},   {3, -50, C, kAxisLabel}, {3, 0, C, kValue},
    {4, 17, C, "ゴム支承の種類"}, {4, 12, R, kValue}, {4, 14, C, "有効面積"}, {4, 12, R, kValue},
    {4, 15, C, "有効高さ"}, {4, 0, R, kValue},
};

std::string Nsp2Value(const CMxNsp2& row, int cell) {
  static const char* const units[] = {"N,mm", "kN,m", "N,m", "tf,m"};
  switch (cell) {
    case 1: return Number(row);
    case 3: return row.GetComment();
    // Units count from 1, so 2 gives "kN,m". An unknown unit shows as question marks, unlike an
    // unknown direction, which stays blank.
    case 7: return row.m_nUnit >= 1 && row.m_nUnit <= 4 ? units[row.m_nUnit - 1] : "???";
    case 9: return DirectionText(row.m_nDirection);
    case 11: return Axis(row);
    case 13: return row.GetKindText();
    case 15: return Fixed(row.m_dArea);
    case 17: return Fixed(row.m_dHeight);
    default: return {};
  }
}

const SheetCell kGapCells[] = {
    {1, 10, C, "断面番号"}, {1, 10, R, kValue}, {1, 10, C, "コメント"}, {1, 0, L, kValue},
    {2, -12, C, "種類"},    {2, -12, C, "ギャップ"}, {2, -12, C, "ｷﾞｬｯﾌﾟ量"}, {2, -26, R, kValue},
    {2, -12, C, "バネ定数"}, {2, 0, R, kValue},  {3, -50, C, kAxisLabel}, {3, 0, C, kValue},
};

std::string GapValue(const CMxGap& row, int cell) {
  switch (cell) {
    case 1: return Number(row);
    case 3: return row.GetComment();
    case 7: return Exp(row.m_dGap);
    case 9: return Exp(row.m_dSpring);
    case 11: return Axis(row);
    default: return {};
  }
}

const SheetCell kNSpringCells[] = {
    {1, 10, C, "断面番号"}, {1, 10, R, kValue}, {1, 10, C, "コメント"}, {1, 0, L, kValue},
    {2, 10, C, "種類"},     {2, 10, C, "非線形ﾊﾞﾈ"}, {2, 10, C, "方向"}, {2, 0, L, kValue},
    {3, -50, C, kAxisLabel}, {3, 0, C, kValue},  {4, 17, C, "Pd(Pyではない)"}, {4, 12, R, kValue},
    {4, 14, C, "２次勾配"}, {4, 12, R, kValue},  {4, 15, C, "第1勾配/第2勾配"}, {4, 0, R, kValue},
};

std::string NSpringValue(const CMxNSpring& row, int cell) {
  switch (cell) {
    case 1: return Number(row);
    case 3: return row.GetComment();
    case 7: return DirectionText(row.m_nDirection);
    case 9: return Axis(row);
    case 11: return Fixed(row.m_dPd);
    case 13: return Fixed(row.m_dSlope2);
    case 15: return Fixed(row.m_dSlopeRatio);
    default: return {};
  }
}

const SheetCell kGPropertyCells[] = {
    {1, 10, C, "断面番号"}, {1, 10, R, kValue}, {1, 10, C, "コメント"}, {1, 0, L, kValue},
    {2, 10, C, "種類"},     {2, 10, C, "弾性ﾋﾞｰﾑ"}, {2, 0, C, ""},      {3, -5, C, "A"},
    {3, -20, R, kValue},    {3, -5, C, "Iy"},    {3, -20, R, kValue},   {3, -5, C, "Iz"},
    {3, -20, R, kValue},    {3, -5, C, "J"},     {3, 0, R, kValue},     {4, -50, C, kAxisLabel},
    {4, 0, C, kValue},
};

std::string GPropertyValue(const CMxGProperty& row, int cell) {
  switch (cell) {
    case 1: return Number(row);
    case 3: return row.GetComment();
    case 8: return Exp(row.m_dA);
    case 10: return Exp(row.m_dIy);
    case 12: return Exp(row.m_dIz);
    case 14: return Exp(row.m_dJ);
    case 16: return Axis(row);
    default: return {};
  }
}

}  // namespace

int CScalarTable::GetPrintLayout(int what, int cell) const { return SheetLayout(kScalarCells, what, cell); }
std::string CScalarTable::GetPrintText(int row, int cell) const {
  // At gives null for an empty slot, and SheetText turns that into an empty text.
  return SheetText<CMxScalar>(kScalarCells, ScalarValue, At(row), cell);
}

int CNsp2Table::GetPrintLayout(int what, int cell) const { return SheetLayout(kNsp2Cells, what, cell); }
std::string CNsp2Table::GetPrintText(int row, int cell) const {
  return SheetText<CMxNsp2>(kNsp2Cells, Nsp2Value, At(row), cell);
}

int CGapTable::GetPrintLayout(int what, int cell) const { return SheetLayout(kGapCells, what, cell); }
std::string CGapTable::GetPrintText(int row, int cell) const {
  return SheetText<CMxGap>(kGapCells, GapValue, At(row), cell);
}

int CNSpringTable::GetPrintLayout(int what, int cell) const { return SheetLayout(kNSpringCells, what, cell); }
std::string CNSpringTable::GetPrintText(int row, int cell) const {
  return SheetText<CMxNSpring>(kNSpringCells, NSpringValue, At(row), cell);
}

int CGPropertyTable::GetPrintLayout(int what, int cell) const { return SheetLayout(kGPropertyCells, what, cell); }
std::string CGPropertyTable::GetPrintText(int row, int cell) const {
  return SheetText<CMxGProperty>(kGPropertyCells, GPropertyValue, At(row), cell);
}
