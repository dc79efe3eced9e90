/*
 * Declares a grid row whose fields are described by Layout() and whose reading and exchange
 * overrides all hand over to the shared no-exchange helpers.
 */
#pragma once
// A row of the "/cp" table (No., Node, h, W).
#include "records/RowLayout.h"

class CMxCp : public CMxGridRow<CMxCp> {
 public:
  static const RowLayout<CMxCp>& Layout();

  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  // Goes to the same helper as ReadExchange, so the layout's card list plays no part in reading
  // here.
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  int SetField(int column, std::string text) override;
  CellRefusal RefusalOf(int column, const std::string& text) override;

  int m_nNo = 0;
  int m_nNode = 0;
  double m_dH = 0;
  double m_dW = 0;
  double m_dFifth = 0;  // shown, not written
};
