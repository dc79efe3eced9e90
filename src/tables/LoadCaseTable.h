#pragma once
// The loading list of the static analysis: the load cases to apply, in
// order, each with its calculation method and number of load steps. Its rows
// are written inside the "/analysis" card, several to a line.
#include "records/RowLayout.h"
#include "tables/RowTable.h"

class CMxLoadCase : public CMxGridRow<CMxLoadCase> {
 public:
  static const RowLayout<CMxLoadCase>& Layout();

  // The row's field on the "/analysis" card (no line end); 0 for a comment row.
  int WriteCard(std::string& out) override;
  // Parses the field given in `line`; reads no line.
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }
  std::string GetFieldText(int column, int) override { return RecordFieldTextDefault(*this, column); }

  // Width of the field on the card in the current layout.
  static int FieldWidth();

  int m_nCase = 0;
  int m_nMethod = 0;  // 0 load increments, 1 arc length
  int m_nSteps = 0;   // number of load increments
};

class CLoadCaseTable : public CRowTable<CMxLoadCase> {
 public:
  CLoadCaseTable();

  // The list has no section of its own: its rows travel in the "/analysis" card.
  int ReadText(vorn::CTextArchive&, std::string&) override { return 0; }
  int ReadTagged(vorn::CTextArchive&, std::string&) override { return 0; }

  // Rows that write a card field: present, not empty, not comment rows.
  int CountCards() const;
  // 1 when a row that writes a card field has the load case with at least
  // the given number of load steps.
  int HasLoadStep(int loadCase, int steps) const;
};
