#pragma once
// The gravitational acceleration "/gravity" and the seismic-wave propagation
// velocity "/base". Both are written only while in use (defaults flag 0).
#include "records/MxBlock.h"

class CMxGravity : public CMxBlockRecord {
 public:
  CMxGravity() { m_strKeyword = "/gravity"; }

  static const RowLayout<CMxGravity>& Layout();

  int WriteCard(std::string& out) override { return WriteValueCard(out, Layout().card[0]); }
  int ReadCard(CTextArchive& ar, std::string& line) override {
    return ReadValueCard(ar, line, Layout().card[0], true);
  }
  int IsEmpty() override { return m_bDefault; }
  void ResetDefaults() override;
  void Serialize(CArchive& ar);

  double m_dGravity = 9.8;
};

class CMxBase : public CMxBlockRecord {
 public:
  CMxBase() { m_strKeyword = "/base"; }

  static const RowLayout<CMxBase>& Layout();

  int WriteCard(std::string& out) override { return WriteValueCard(out, Layout().card[0]); }
  int ReadCard(CTextArchive& ar, std::string& line) override {
    return ReadValueCard(ar, line, Layout().card[0], true);
  }
  int IsEmpty() override { return m_bDefault; }
  void ResetDefaults() override;
  void Serialize(CArchive& ar);

  int m_nNode = 0;  // reference node of the propagation
  double m_dVx = 0, m_dVy = 0, m_dVz = 0;
};
