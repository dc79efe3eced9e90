#pragma once
// The creep load table "/creep", and the table body it shares with the
// initial-strain table "/strain".
#include "tables/ElementImportMap.h"
#include "tables/ImportRenumber.h"
#include "tables/RowTable.h"
#include "records/CardFormat.h"
#include "records/MxCreep.h"

template <class Row>
class CCreepStrainTable : public CRowTable<Row> {
 public:
  // Full: all seven columns; otherwise LSET, No., MID and the value.
  int ColumnLayout(int full) override { return this->SetPrintColumns(full, 7, 4, this->m_aWidths); }

  // Renumbers the rows of a merge import against the element import map: an
  // item carries the load case, material, value and coefficient.
  int ImportRenumber(int firstImported) {
    if (firstImported < 0) return 0;
    ImportedRowFields<Row> fields{&Row::m_nElement, &Row::m_nEnd, &Row::m_nInc};
    fields.carry = [](Row& to, const Row& from) {
      to.m_nLset = from.m_nLset;
      to.m_nMid = from.m_nMid;
      to.m_dValue = from.m_dValue;
      to.m_dCoef = from.m_dCoef;
    };
    RenumberImportedRows<Row>(*this, firstImported, g_ElementImportMap.Duplicates(), fields);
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
