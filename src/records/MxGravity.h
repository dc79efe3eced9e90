#pragma once
// The gravitational acceleration "/gravity" and the seismic-wave propagation
// velocity "/base". Both are written only while in use (defaults flag 0).
#include "records/MxBlock.h"

class CMxGravity : public CMxBlockRecord {
 public:
  CMxGravity() { m_strKeyword = "/gravity"; }

  int WriteCard(std::string& out) override { return WriteValueCard(out, {&m_dGravity}); }
  int ReadCard(CTextArchive& ar, std::string& line) override { return ReadValueCard(ar, line, {&m_dGravity}, true); }
  int IsEmpty() override { return m_bDefault; }
  void ResetDefaults() override;
  void Serialize(CArchive& ar);

  double m_dGravity = 9.8;
};

class CMxBase : public CMxBlockRecord {
 public:
  CMxBase() { m_strKeyword = "/base"; }

  int WriteCard(std::string& out) override { return WriteValueCard(out, {&m_dVx, &m_dVy, &m_dVz, &m_nNode}); }
  int ReadCard(CTextArchive& ar, std::string& line) override {
    return ReadValueCard(ar, line, {&m_dVx, &m_dVy, &m_dVz, &m_nNode}, true);
  }
  int IsEmpty() override { return m_bDefault; }
  void ResetDefaults() override;
  void Serialize(CArchive& ar);

  int m_nNode = 0;  // reference node of the propagation
  double m_dVx = 0, m_dVy = 0, m_dVz = 0;
};
