#pragma once
// An effective failure-length region ("/le"): diaphragm or stiffener spacing a
// and damage criterion D of the elements whose region number is No.
#include "records/MxRecord.h"

class CMxLe : public CMxRecord {
 public:
  static constexpr int kVersion = 201;

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadCard(CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  int ReadExchange(CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  std::string GetFieldText(int column, int) override { return GetFieldValue(column); }
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;

  // The data part only: the comment is not kept.
  void Serialize(CArchive& ar);
  void Copy(const CMxLe& other);
  void SetElements(int, const int*) {}

  int m_nNo = 0;
  double m_dA = 0;
  double m_dSecond = 0;  // archived and copied, not shown
  double m_dD = 1.0;
  int m_nExtra = 0;  // archived, not shown, not copied
};

// Cell entry of the "/le" and "/cp" rows: a negative column sets the comment;
// any other column clears it and sets the field. No "$" entry, no refusal of
// the cells of a comment row.
int SetPlainRowComment(CMxRecord& row, const std::string& text);

// The history keeps the whole row: an undone edit must not lose the row's
// integer, which Copy leaves alone.
inline void HistoryCopy(CMxLe& to, const CMxLe& from) {
  to.Copy(from);
  to.m_nExtra = from.m_nExtra;
}
