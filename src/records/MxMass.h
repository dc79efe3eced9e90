#pragma once
// A nodal mass at one node, or at a generated series of nodes, in any set of
// the six nodal directions; and the legacy nodal-force row that documents
// still carry.
#include "records/RowLayout.h"

class CMxMass : public CMxGridRow<CMxMass> {
 public:
  static const RowLayout<CMxMass>& Layout();

  // One card per set direction bit.
  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;
  // One exchange line per generated node, each written as it is made.
  int WriteExchangeLines(vorn::CTextArchive& ar) override;

  // Joins the next card of the same mass: ORs its direction bits into this row.
  int MergeDir(const CMxMass* next);
  // Six characters "1" or "0" for X, Y, Z, RX, RY, RZ.
  std::string GetDirText() const;

  int m_nNode = 0;
  int m_nDirs = 0;  // bit 0 X, 1 Y, 2 Z, 3 RX, 4 RY, 5 RZ
  double m_dMass = 0;
  int m_nEnd = 0;
  int m_nInc = 0;

 private:
  template <class Put>
  int ForEachExchangeLine(Put put) const;
};

// The stored fields, in the order of the archive.
template <>
struct StoredFields<CMxMass> {
  static constexpr std::tuple kList{&CMxMass::m_nNode, &CMxMass::m_nDirs, &CMxMass::m_dMass, &CMxMass::m_nEnd,
                                    &CMxMass::m_nInc};
};

// A row of the legacy nodal-force table: only loaded and stored with the
// document; every record operation does nothing.
class CMxOldNodeForce : public CMxMass {
 public:
  int WriteCard(std::string& out) override { return RecordWriteNothing(out); }
  int WriteExchange(std::string& out) override { return RecordWriteNothing(out); }
  int WriteExchangeLines(vorn::CTextArchive& ar) override { return CMxRecord::WriteExchangeLines(ar); }
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override { return RecordReadNothing(ar, line); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadNothing(ar, line); }
  std::string GetFieldText(int, int) override { return RecordFieldTextEmpty(); }
  std::string GetFieldValue(int) override { return RecordFieldValueEmpty(); }
  int SetField(int, std::string) override { return RecordSetFieldIgnored(); }
  int IsEmpty() override { return RecordNeverEmpty(); }
  int GetCount() override { return RecordCountOne(); }

  void Serialize(vorn::CArchive& ar);
  void Copy(const CMxOldNodeForce& other);

  int m_nLegacy = 0;
};
