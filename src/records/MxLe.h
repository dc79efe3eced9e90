#pragma once
// An effective failure-length region ("/le"): diaphragm or stiffener spacing a
// and damage criterion D of the elements whose region number is No.
#include "records/RowLayout.h"

class CMxLe : public CMxGridRow<CMxLe> {
 public:
  static constexpr int kVersion = 201;

  static const RowLayout<CMxLe>& Layout();

  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  int SetField(int column, std::string text) override;
  CellRefusal RefusalOf(int column, const std::string& text) override;

  // The data part only: the comment is not kept.
  void Serialize(vorn::CArchive& ar);
  void SetElements(int, const int*) {}

  int m_nNo = 0;
  double m_dA = 0;
  double m_dSecond = 0;  // archived and copied, not shown
  double m_dD = 1.0;
  int m_nExtra = 0;  // archived, not shown, not copied
};

// Cell entry of the "/le" and "/cp" rows: a negative column sets the comment;
// any other column of the row clears it and sets the field. No "$" entry, no
// refusal of the cells of a comment row.
int SetPlainRowComment(CMxRecord& row, const std::string& text);
template <class Row>
int SetPlainRowField(Row& row, const RowLayout<Row>& layout, int column, const std::string& text) {
  if (column < 0) return SetPlainRowComment(row, text);
  if (column >= static_cast<int>(layout.cells.size()) || CellRefusalOf(layout, column, text) != CellRefusal::none)
    return 0;
  row.SetComment(std::string());
  return SetCellText(row, layout, column, text);
}

// The history keeps the whole row: an undone edit must not lose the row's
// integer, which Copy leaves alone.
inline void HistoryCopy(CMxLe& to, const CMxLe& from) {
  to.Copy(from);
  to.m_nExtra = from.m_nExtra;
}
