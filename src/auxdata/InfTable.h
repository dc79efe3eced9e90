#pragma once
// The sixteen influence-line tables. They live in memory only (no document
// block, no text section) and keep no edit history: every history operation
// does nothing and reports 0.
#include <memory>
#include <string>
#include <vector>

#include "auxdata/MxInfRecord.h"
#include "tables/DataTable.h"

class CInfTable : public CDataTable {
 public:
  ~CInfTable() override;

  int SetCell(int row, int column, std::string text) override;
  int DeleteRows(int start, int count, int deleteRecords) override;
  void Clear() override;
  int ColumnLayout(int mode) override;

  int Undo(CellPos& cell, int unused = 0) override;
  int Redo(CellPos& cell, int unused = 0) override;
  int SaveUndo(int start, int count, int kind) override;
  int SaveRedo(int start, int count, int kind) override;
  int ApplyUndo(CellPos& cell, int unused = 0) override;
  int ApplyRedo(CellPos& cell, int unused = 0) override;
  int TrimUndo(int position) override;
  int TrimRedo(int position) override;
  void ClearHistory() override;

  // Neither stored nor read: these do nothing.
  void Serialize(vorn::CArchive& ar) override;
  int ReadText(vorn::CTextArchive& ar, std::string& line) override;
  int ReadTagged(vorn::CTextArchive& ar, std::string& line) override;

 protected:
  // Keyword and grid columns from the row kind's descriptor; the number
  // widths follow the layout in force now, not later changes.
  void SetColumns(const InfKindInfo& info);
  virtual CMxInfRecord* NewRow() const = 0;

 private:
  void DeleteAllRows();
};

template <class Row>
class CInfTableOf : public CInfTable {
 public:
  CInfTableOf() { SetColumns(InfInfo(Row::kKind)); }

  static const InfKindInfo& Info() { return InfInfo(Row::kKind); }
  Row* At(int index) const { return static_cast<Row*>(GetRow(index)); }

  std::unique_ptr<CMxRecord> ScratchRow(int index) const override {
    const Row* row = At(index);
    return row ? std::make_unique<Row>(*row) : std::make_unique<Row>();
  }

 protected:
  CMxInfRecord* NewRow() const override { return new Row(); }
};

class CInfNodesTable : public CInfTableOf<CMxInfNode> {};
class CInfSupportTable : public CInfTableOf<CMxInfSupport> {};
class CInfElementsTable : public CInfTableOf<CMxInfElement> {};
class CInfPropertyTable : public CInfTableOf<CMxInfProperty> {};
class CInfScalarTable : public CInfTableOf<CMxInfScalar> {};
class CInfMaterialsTable : public CInfTableOf<CMxInfMaterial> {};
class CInfLNameTable : public CInfTableOf<CMxInfLName> {};
class CInfSkeltonTable : public CInfTableOf<CMxInfSkelton> {};
class CInfLineTable : public CInfTableOf<CMxInfLine> {};
class CInfLLiveTable : public CInfTableOf<CMxInfLLive> {};
class CInfTLiveTable : public CInfTableOf<CMxInfTLive> {};
class CInfSLoadTable : public CInfTableOf<CMxInfSLoad> {};
class CInfDImpactTable : public CInfTableOf<CMxInfDImpact> {};
class CInfRImpactTable : public CInfTableOf<CMxInfRImpact> {};
class CInfFImpactTable : public CInfTableOf<CMxInfFImpact> {};

// The crowd-load table also holds five parameters of the crowd loading,
// which the data manager sets after construction.
class CInfCrowdTable : public CInfTableOf<CMxInfCrowd> {
 public:
  void SetParameters(int first, double a, double b, double c, int last) {
    m_nParam1 = first;
    m_dParam2 = a;
    m_dParam3 = b;
    m_dParam4 = c;
    m_nParam5 = last;
  }

  int m_nParam1 = 0;
  double m_dParam2 = 0, m_dParam3 = 0, m_dParam4 = 0;
  int m_nParam5 = 0;
};
