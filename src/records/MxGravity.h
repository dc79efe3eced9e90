#pragma once
// The gravitational acceleration "/gravity" and the seismic-wave propagation
// velocity "/base". Both are written only while in use (defaults flag 0).
#include "records/MxBlock.h"

class CMxGravity : public CMxValueBlock<CMxGravity, BlockRead::setsInUse> {
 public:
  CMxGravity() { m_strKeyword = "/gravity"; }

  static const RowLayout<CMxGravity>& Layout();

  int IsEmpty() override { return m_bDefault; }
  void ResetDefaults() override;

  double m_dGravity = 9.8;
};

class CMxBase : public CMxValueBlock<CMxBase, BlockRead::setsInUse> {
 public:
  CMxBase() { m_strKeyword = "/base"; }

  static const RowLayout<CMxBase>& Layout();

  int IsEmpty() override { return m_bDefault; }
  void ResetDefaults() override;

  int m_nNode = 0;  // reference node of the propagation
  double m_dVx = 0, m_dVy = 0, m_dVz = 0;
};
