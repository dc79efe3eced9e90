#pragma once
// A rigid body: an element property, named by its comment, whose elements
// move rigidly with a master node.
#include "records/MxRecord.h"

class CMxRigid : public CMxRecord {
 public:
  // Optional "$" name line, then number and master node.
  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadCard(CTextArchive& ar, std::string& line) override;
  int ReadExchange(CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }
  // Edited in the property bar of the section editor: no grid cells.
  std::string GetFieldText(int column, int) override { return RecordFieldTextDefault(*this, column); }
  std::string GetFieldValue(int) override { return RecordFieldValueEmpty(); }
  int SetField(int, std::string) override { return RecordSetFieldIgnored(); }
  int IsEmpty() override;
  int GetCount() override { return RecordCountOne(); }

  void Serialize(CArchive& ar);
  void Copy(const CMxRigid& other);

  int m_nNo = 0;
  int m_nMaster = 0;
};
