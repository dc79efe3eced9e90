#pragma once
// The title block "/title" and the global constraint block "/setspc".
#include <string_view>

#include "records/MxBlock.h"

class CMxTitle : public CMxBlockRecord {
 public:
  CMxTitle() { m_strKeyword = "/title"; }

  int WriteCard(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeLine(ar, line); }
  int IsEmpty() override { return m_strTitle.empty(); }
  void ResetDefaults() override;
  void Serialize(vorn::CArchive& ar);
  // Takes a title entered by the user; refuses (0) one that code page 932
  // cannot hold.
  int SetTitle(const std::string& title);
  // Whether the title, written as the card's line, reads back as the title:
  // a line that begins with "$" is a comment, and one whose first character
  // other than a blank is "/" a keyword.
  static bool ReadsBack(std::string_view title);

  std::string m_strTitle;  // UTF-8
};

class CMxSetspc : public CMxBlockRecord {
 public:
  // Digit values of the restraint word, from X to RZ.
  static constexpr int kDirectionDigits[6] = {100000, 10000, 1000, 100, 10, 1};

  CMxSetspc() { m_strKeyword = "/setspc"; }

  int WriteCard(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeLine(ar, line); }
  int IsEmpty() override { return m_nRestraint == 0; }
  void ResetDefaults() override;
  void Serialize(vorn::CArchive& ar);

  // Six decimal digits 0 or 1: X, Y, Z, RX, RY, RZ from the most significant.
  int m_nRestraint = 0;
};
