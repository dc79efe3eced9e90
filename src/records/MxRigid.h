#pragma once
// A rigid body: an element property, named by its comment, whose elements
// move rigidly with a master node.
#include "records/RowLayout.h"

class CMxRigid : public CMxLayoutRow<CMxRigid> {
 public:
  // Optional "$" name line, then number and master node.
  static const RowLayout<CMxRigid>& Layout();

  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }
  // Edited in the property bar of the section editor: no grid cells.
  std::string GetFieldText(int column, int) override { return RecordFieldTextDefault(*this, column); }
  std::string GetFieldValue(int) override { return RecordFieldValueEmpty(); }
  int SetField(int, std::string) override { return RecordSetFieldIgnored(); }
  int GetCount() override { return RecordCountOne(); }

  int m_nNo = 0;
  int m_nMaster = 0;
};
