#pragma once
// The element property tables: a table class for each property row class,
// the instances the model keeps with their ids, names and keywords, the
// lookup by number, the rotation of the axis vectors, and the bearing rows
// read into an input instance and handed on by type.
#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>
#include <string>

#include "tables/RowTable.h"
#include "tables/RowIndex.h"
#include "records/MxGSupport.h"
#include "records/MxGTruss.h"
#include "records/MxGap.h"
#include "records/MxHSupport.h"
#include "records/MxNsp2.h"
#include "records/MxPcCable.h"
#include "records/MxRbcks.h"
#include "records/MxScalar.h"

// The number a numbered row begins with. A row class whose number is held
// elsewhere than m_nNo gives its own overload.
template <class Row>
int RowNumber(const Row& row) {
  return row.m_nNo;
}

// A table whose rows begin with their number, found through an index.
template <class Row>
class CNumberedTable : public CRowTable<Row> {
 public:
  // The first row, in row order, whose number is `number`; empty slots are
  // passed over; null when none has it.
  Row* FindByNumber(int number) const {
    const int index = m_byNumber.FirstRow(number);
    return index >= 0 ? this->At(index) : nullptr;
  }

 private:
  CRowIndex m_byNumber{*this, IndexedRows::all, RowNumbers<Row>([](const Row& row, HeldNumbers& held) {
                         held.Add(NumberSeries::Single(RowNumber(row)));
                       })};
};

template <class Row>
Row* TableFindByNumber(const CNumberedTable<Row>& table, int number) {
  return table.FindByNumber(number);
}

// A property table: no grid, no exchange section, not printed as a list.
template <class Row>
class CPropertyTable : public CNumberedTable<Row> {
 public:
  explicit CPropertyTable(std::string keyword) { this->m_strKeyword = std::move(keyword); }

  int ColumnLayout(int) override { return 0; }
};

// P -> R (P - B) + B applied to axis vectors, as the difference of the images
// of A + V and A.
struct AxisRotation {
  AxisRotation(const double rotation[9], const double a[3], const double b[3]);
  void Apply(double& vx, double& vy, double& vz) const;

  double r[9];
  double d[3];  // A - B
  double t[3];  // image of A
  double b[3];
};

// A row that carries the member axis vector: every property row but the
// rigid body, and the fiber section.
template <class Row>
concept HasAxisVector = requires(Row& row) {
  { row.m_dVx } -> std::same_as<double&>;
  { row.m_dVy } -> std::same_as<double&>;
  { row.m_dVz } -> std::same_as<double&>;
};

// Rotates the axis vector of every row from row `first` on (a merge import
// turns only the rows it brought). R is given row by row.
template <class Row>
  requires HasAxisVector<Row>
void TableRotateAxes(CRowTable<Row>& table, const double rotation[9], const double a[3], const double b[3],
                     int first) {
  const AxisRotation turn(rotation, a, b);
  for (int i = std::max(first, 0); i < table.GetRowCount(); ++i)
    if (Row* row = table.At(i)) turn.Apply(row->m_dVx, row->m_dVy, row->m_dVz);
}

// ---------------------------------------------------------------------------
// Table classes.

class CScalarTable : public CPropertyTable<CMxScalar> {
 public:
  CScalarTable() : CPropertyTable("/scalar") {}
  int GetPrintLayout(int what, int cell) const;
  std::string GetPrintText(int row, int cell) const;
};

class CNsp2Table : public CPropertyTable<CMxNsp2> {
 public:
  CNsp2Table() : CPropertyTable("/nsp2") {}
  int GetPrintLayout(int what, int cell) const;
  std::string GetPrintText(int row, int cell) const;
};

class CGapTable : public CPropertyTable<CMxGap> {
 public:
  CGapTable() : CPropertyTable("/gap") {}
  int GetPrintLayout(int what, int cell) const;
  std::string GetPrintText(int row, int cell) const;
};

// One class for the input instance and the three instances by type.
class CHSupportTable : public CPropertyTable<CMxHSupport> {
 public:
  CHSupportTable() : CPropertyTable("/hsupport") {}
  // -1 blanks the keyword (the rows then continue the section before them);
  // any other mode restores "/hsupport".
  void SetKeywordEnabled(int mode);
};

// One class for the cables and the pivot bearings.
class CPcCableTable : public CPropertyTable<CMxPcCable> {
 public:
  CPcCableTable() : CPropertyTable("/pccable") {}
  // -1 blanks the keyword, 1 selects "/pivot", any other mode "/pccable".
  void SetKeywordMode(int mode);
};

// One class for the input instance and the three instances by type.
class CGSupportTable : public CPropertyTable<CMxGSupport> {
 public:
  CGSupportTable() : CPropertyTable("/gsupport") {}
};

class CRbcksTable : public CPropertyTable<CMxRbcks> {
 public:
  CRbcksTable() : CPropertyTable("/rbcks") {}
};

class CGTrussTable : public CPropertyTable<CMxGTruss> {
 public:
  CGTrussTable() : CPropertyTable("/gtruss") {}
};

// ---------------------------------------------------------------------------
// The instances of the model.

struct TableIdentity {
  int id;
  const char* name;
  const char* keyword;
};

// Sets a table's id and display name. The keyword is the table's own: its
// constructor's, or the one its keyword mode selects (the pivot bearings,
// the old elastic beams).
void SetIdentity(CDataTable& table, const TableIdentity& identity);

namespace property_instance {
inline constexpr TableIdentity kScalar{6, "スカラー", "/scalar"};
inline constexpr TableIdentity kNsp2{8, "ゴム支承", "/nsp2"};
inline constexpr TableIdentity kGap{9, "ギャップ", "/gap"};
// Receives every "/hsupport" section read; never stored.
inline constexpr TableIdentity kHSupportInput{30, "", "/hsupport"};
inline constexpr TableIdentity kMovableBearing{31, "可動支承", "/hsupport"};
inline constexpr TableIdentity kFixedBearing{32, "固定支承", "/hsupport"};
inline constexpr TableIdentity kCollisionSpring{33, "衝突バネ", "/hsupport"};
inline constexpr TableIdentity kCable{34, "ケーブル", "/pccable"};
inline constexpr TableIdentity kPivotBearing{43, "ピボット支承", "/pivot"};
// Receives every "/gsupport" section read; never stored.
inline constexpr TableIdentity kGSupportInput{35, "", "/gsupport"};
inline constexpr TableIdentity kPinRoller{36, "ピンローラー支承", "/gsupport"};
inline constexpr TableIdentity kFixedPin{37, "固定ピン支承", "/gsupport"};
inline constexpr TableIdentity kPivotBpb{38, "ピボット・ＢＰＢ支承", "/gsupport"};
inline constexpr TableIdentity kRbcks{39, "落橋防止ケーブル・桁衝突", "/rbcks"};
inline constexpr TableIdentity kTruss{48, "トラス要素", "/gtruss"};
}  // namespace property_instance

// Appends a copy of each row of an input instance, in row order, to the
// instance of the row's type (1, 2, 3); rows of other types stay behind.
template <class Table>
void DistributeByType(const Table& input, Table& type1, Table& type2, Table& type3) {
  using Row = typename Table::RowType;
  Table* const byType[] = {&type1, &type2, &type3};
  for (int i = 0; i < input.GetRowCount(); ++i) {
    const Row* row = input.At(i);
    if (!row || row->m_nType < 1 || row->m_nType > 3) continue;
    Table& target = *byType[row->m_nType - 1];
    auto copy = std::make_unique<Row>();
    copy->Copy(*row);
    if (!target.AddRow(copy.get())) throw TableFullError(target.m_strName);
    copy.release();
  }
}

// Writes the movable bearings, fixed bearings and collision springs as one
// "/hsupport" section: the keyword line comes once, before the first of them
// that has slots. Keywords are restored afterwards, also on failure.
// Returns the number of rows written.
int WriteHSupportSection(vorn::CTextArchive& ar, CHSupportTable& movable, CHSupportTable& fixed,
                         CHSupportTable& collision);
