#pragma once
// Conditions of the seismic capacity check and of the pushover analysis
// "/weight". Kept in the document and the auxiliary solver file; the solver
// text carries no "/weight" section of this block.
#include "records/MxBlock.h"

class CMxWeight : public CMxBlockRecord {
 public:
  static constexpr int kVersion = 201;

  CMxWeight() { m_strKeyword = "/weight"; }

  int WriteCard(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int ReadExchange(vorn::CTextArchive& ar, std::string& line) override { return RecordReadExchangeLine(ar, line); }
  int IsEmpty() override;
  void ResetDefaults() override;

  // The versioned archive, without record base or block part.
  void Serialize(vorn::CArchive& ar);
  // The weight part of the auxiliary solver file: the same archive.
  void Serialize4H(vorn::CArchive& ar) { Serialize(ar); }

  int m_nEvaluation = 0;      // set by the steel-member evaluation before an analysis
  int m_nInitialDisp = 0;     // 1: the initial displacement is considered
  double m_dPeriod = 0;       // natural period
  double m_dPierWeight = 0;   // pier body weight
  double m_dUpperWeight = 0;  // superstructure weight
  int m_nGround = 0;          // ground type (combo index)
  int m_nSafety = 0;          // safety factor (combo index)
  int m_nRegion = 0;          // regional factor (combo index)
  int m_nUnits = 1;           // 1 kN - m, 0 N - mm
  double m_dPierHeight = 0;
  int m_nDeadLoadAxial = 0;   // 1: use the axial force under dead load
  int m_nPushoverCase = 0;    // load case of the pushover analysis
  double m_dLoadFactor = 0;   // load factor of the pushover analysis
};
