#pragma once
// A fiber cross-section ("/sections"): member axis vector, default material,
// damping settings, shear and torsion coefficients, member-end release bits,
// the parameters of the shape generator that last built it, and its parts.
#include <string>
#include <string_view>
#include <vector>

#include "records/CardFormat.h"
#include "records/MxRecord.h"
#include "records/MxSectionParts.h"

class CMxMaterial;



class CMxSection : public CMxRecord {
 public:
  static constexpr int kReleaseBits = 12;

  CMxSection();
  ~CMxSection() override;
  CMxSection(const CMxSection&) = delete;
  CMxSection& operator=(const CMxSection&) = delete;

  int WriteCard(std::string& out) override;
  int WriteExchange(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override;
  std::string GetFieldText(int column, int item) override;
  std::string GetFieldValue(int column) override;
  int SetField(int column, std::string text) override;
  int IsEmpty() override;
  int GetCount() override;

  // Sets the fields from the number to Kx to zero.
  void InitData();
  void Copy(const CMxSection& other);
  void Serialize(vorn::CArchive& ar);
  void SerializeData(vorn::CArchive& ar);

  // Parts. AddBlock and AddRebar append a copy of the data fields (not the
  // comment) and return 1; a lack of memory throws std::bad_alloc with the
  // parts as they were. AppendBlock and AppendRebar take over a part
  // allocated with new.
  void ClearParts();
  int AddBlock(const CMxSecBlock& block);
  int AddRebar(const CMxSecRebar& rebar);
  void AppendBlock(CMxSecBlock* block);
  void AppendRebar(CMxSecRebar* rebar);
  // The part at 0-based position i (an index of 0 or less gives the first); null past the end.
  CMxSecBlock* GetBlock(int i) const;
  CMxSecRebar* GetRebar(int i) const;
  int DeleteBlock(int i);
  int DeleteRebar(int i);
  int GetBlockCount() const;
  int GetRebarCount() const;

  // Makes room for the generator's parameters: an array whose capacity is
  // below its count is replaced by one of exactly that count (old values are
  // lost); then both counts are set.
  void ReserveParams(int intCount, int realCount);
  int GetIntCapacity() const { return static_cast<int>(m_aIntParams.size()); }
  int GetRealCapacity() const { return static_cast<int>(m_aRealParams.size()); }

  void SetReleaseText(std::string_view text);
  std::string GetReleaseText() const;
  int IsReleased(int n) const;
  int UsesMaterial(int n) const;

  // Least and greatest y and z over the corners of the blocks; all 0 without blocks.
  void GetExtent(double& ymin, double& ymax, double& zmin, double& zmax) const;
  int GetPrintRows() const { return 1 + GetBlockCount() + GetRebarCount(); }
  int GetPrintRowLines(int row) const { return row == 0 ? 13 : row == 1 ? 2 : 1; }

  int m_nNo = 0;
  double m_dVx = 0, m_dVy = 0, m_dVz = 0;
  int m_nMaterial = 0;
  int m_nSpare1 = 0;
  int m_nSpare2 = 0;
  int m_nTorsion = 0;      // 0 not computed, 1 thin closed, 2 thin open, 3 solid
  int m_nDampingType = 0;  // 0 stiffness-proportional, 1 mass-proportional, 2 equivalent
  double m_dKy = 0;
  double m_dKz = 0;
  int m_nSpare3 = 0;
  double m_dKx = 0;
  int m_nRelease = 0;      // bits 0-5 end i (x, y, z rollers, x, y, z pins), bits 6-11 end j
  double m_dDampingRatio = 0;
  double m_dRefFrequency = 0;

  // Set by the data manager's binding pass; not owned, not copied, not stored.
  CMxMaterial* m_pMaterial = nullptr;

  // The shape generator that last stored or returned parameters; -1 none. Not stored.
  int m_nGenFamily = -1;
  // Generator parameters: the arrays' sizes are their capacities (30 each in
  // a new section); the counts say how many entries are valid. The first
  // integer parameter is the generator's shape kind.
  std::vector<int> m_aIntParams;
  std::vector<double> m_aRealParams;
  int m_nRealParamCount = 0;
  int m_nIntParamCount = 0;

  // Owned part lists, in order of addition.
  CMxSecBlock* m_pFirstBlock = nullptr;
  CMxSecRebar* m_pFirstRebar = nullptr;
};
