#pragma once
// A two-point constraint: chosen degrees of freedom of a slave node follow a
// master node, or each master node of a generated series.
#include "records/RowLayout.h"

class CMxNdEqual : public CMxGridRow<CMxNdEqual> {
 public:
  static constexpr int kDirections = 6;

  static const RowLayout<CMxNdEqual>& Layout();

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override { return RecordNoExchangeWrite(out); }
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordNoExchangeRead(ar, line); }
  int GetCount() override { return RecordCountOne(); }

  // The data part only: the comment is not stored.
  void Serialize(vorn::CArchive& ar) { SerializeData(ar); }
  void SerializeData(vorn::CArchive& ar);
  void InitData();

  // The card form of the direction flags: the numbers 1 to 6 of the set
  // directions as the digits of one decimal number (X, Y and RZ give 126).
  int GetDirectionDigits() const;
  // Each digit d sets bit d - 1 (0 sets nothing); a negative value sets nothing.
  void SetDirectionDigits(int digits);

  int m_nMaster = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
  int m_nSlave = 0;
  int m_nFlags = 0;
};
