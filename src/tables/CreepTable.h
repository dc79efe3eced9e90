#pragma once
// The creep load table "/creep", and the table body it shares with the
// initial-strain table "/strain".
#include <memory>
#include <vector>

#include "tables/RowTable.h"
#include "records/CardFormat.h"
#include "records/MxCreep.h"

// The rows a merge import leaves of the imported rows from `firstImported`
// on: items on elements that duplicate existing ones are dropped, the rest
// folded back into generated rows; comment rows stay. `makeRow` creates a
// row of the table's class.
std::vector<std::unique_ptr<CMxCreepStrain>> RebuildImportedCreepStrainRows(
    const CDataTable& table, int firstImported, CMxCreepStrain* (*makeRow)());

template <class Row>
class CCreepStrainTable : public CRowTable<Row> {
 public:
  // Full: all seven columns; otherwise LSET, No., MID and the value.
  int ColumnLayout(int full) override { return this->SetPrintColumns(full, 7, 4, this->m_aWidths); }

  // Renumbers the rows of a merge import against the element import map.
  int ImportRenumber(int firstImported) {
    const int count = this->GetRowCount();
    if (firstImported < 0 || firstImported >= count) return 0;
    auto rows = RebuildImportedCreepStrainRows(*this, firstImported,
                                               [] { return static_cast<CMxCreepStrain*>(new Row()); });
    const int growth = static_cast<int>(rows.size()) - (count - firstImported);
    if (growth > 0 && !this->CanHold(growth)) throw TableFullError(this->m_strName);
    this->DeleteRows(firstImported, count - firstImported, 1);
    for (auto& row : rows) {
      this->AddRow(row.get());
      row.release();
    }
    return 0;
  }

 protected:
  CCreepStrainTable(const char* keyword, const char* tag, const char* valueTitle) {
    this->m_strKeyword = keyword;
    this->m_strTag = tag;
    const int id = IdColumnWidth();
    this->SetColumns({"LSET", "No.", "MID", valueTitle, "COEF", "END", "INC"}, {id, id, id, 10, 10, id, id});
  }
};

class CCreepTable : public CCreepStrainTable<CMxCreep> {
 public:
  CCreepTable() : CCreepStrainTable("/creep", "\"CREEP\"", "CREEP") {}
};
