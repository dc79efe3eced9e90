#pragma once
// A nodal restraint: the fixed degrees of freedom of a node, or of a
// generated series of nodes.
#include <string_view>

#include "records/RowLayout.h"

class CMxSupport : public CMxGridRow<CMxSupport> {
 public:
  // Restraint bits: X, Y, Z, RX, RY, RZ from bit 0.
  static constexpr int kDirections = 6;

  static const RowLayout<CMxSupport>& Layout();

  int WriteExchange(std::string& out) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;

  // The two-integer data part (node and restraint bits).
  void SerializeData(vorn::CArchive& ar);
  void InitData();

  // Six characters, "1" for a fixed and "0" for a free direction.
  std::string GetRestraintText() const;
  // Bit i is set when character i is "1"; missing characters leave it clear.
  void SetRestraintText(std::string_view text);
  int Covers(int node) const;

  int m_nNode = 0;
  int m_nRestraint = 0;
  int m_nEnd = 0;
  int m_nInc = 0;
};

// The history's copy of a support row: node, restraint bits, End, Inc and comment.
void RecordCopyFourWords(CMxSupport& to, const CMxSupport& from);
inline void HistoryCopy(CMxSupport& to, const CMxSupport& from) { RecordCopyFourWords(to, from); }
