#pragma once
// State-file blocks: the file an analysis reads its initial state from
// ("/initial condition"), restarts from ("/restart") or writes its state to
// ("/ckpoint"). Each is written only while in use (defaults flag 0).
#include "records/MxBlock.h"

class CMxInitialCondition : public CMxBlockRecord {
 public:
  CMxInitialCondition() { m_strKeyword = "/initial condition"; }

  int WriteCard(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int IsEmpty() override { return m_bDefault; }
  void ResetDefaults() override;
  void Serialize(vorn::CArchive& ar);
  // Takes a file name entered by the user; refuses (0) one that code page 932
  // cannot hold.
  int SetFileName(const std::string& name);

  std::string m_strFile;  // UTF-8
};

class CMxRestart : public CMxInitialCondition {
 public:
  CMxRestart() { m_strKeyword = "/restart"; }
};

class CMxCkpoint : public CMxBlockRecord {
 public:
  // Width of the file name field in the short layout.
  static constexpr int kShortNameWidth = 8;

  CMxCkpoint() { m_strKeyword = "/ckpoint"; }

  int WriteCard(std::string& out) override;
  int ReadCard(vorn::CTextArchive& ar, std::string& line) override;
  int IsEmpty() override { return m_bDefault; }
  void ResetDefaults() override;
  void Serialize(vorn::CArchive& ar);
  void SerializeData(vorn::CArchive& ar);
  void InitData();

  // Takes a file name entered by the user; refuses (0) a name that code page
  // 932 cannot hold, or one longer than its card field in the short layout,
  // which would push the load number and step out of their columns.
  int SetFileName(const std::string& name);

  int m_nStep = 0;
  int m_nLoad = 0;     // load case of the static analysis; 0 for the dynamic one
  double m_dTime = 0;  // time of the dynamic analysis, turned into the step
  std::string m_strFile;  // UTF-8
};
