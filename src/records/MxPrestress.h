#pragma once
// Initial stress of a fiber section, for one load case and one element or a
// generated range of elements: one value for the whole section, or one value
// for each of several blocks or rebar groups of the section.
#include <vector>

#include "records/RowLayout.h"

// One stress entry: the 1-based position of a rebar group or block in its
// section's list, and its initial stress.
struct CMxPrstEntry {
  int m_nPart = 0;
  double m_dStress = 0;
};

class CMxPrestress : public CMxGridRow<CMxPrestress> {
 public:
  static const RowLayout<CMxPrestress>& Layout();

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override { return RecordWriteExchangeSkip(out); }
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeSkip(ar, line); }

  void Serialize(vorn::CArchive& ar);
  void Copy(const CMxPrestress& other);

  void ClearStresses() { m_aEntries.clear(); }
  void FreeStresses() { m_aEntries.clear(); }
  // Appends an entry; the kind is left as it is. Returns 1.
  int AddStress(int part, double stress);
  void AppendEntry(const CMxPrstEntry& entry) { m_aEntries.push_back(entry); }
  int GetStressCount() const { return static_cast<int>(m_aEntries.size()); }
  // The entry at position i (the first for i <= 0); null past the last.
  const CMxPrstEntry* GetStress(int i) const;
  CMxPrstEntry* GetStress(int i);
  const std::vector<CMxPrstEntry>& Entries() const { return m_aEntries; }

  int CoversElement(int element) const;

  int m_nLset = 0;   // load case
  int m_nElem = 0;   // first element of the range
  int m_nKind = 0;   // 0 whole section; n > 0 n rebar groups; -n < 0 n blocks
  int m_nEnd = 0;
  int m_nInc = 0;
  double m_dPstre = 0;  // whole-section stress

 private:
  // The kind with its magnitude set to the number of entries.
  void NormaliseKind();

  std::vector<CMxPrstEntry> m_aEntries;
};
