#pragma once
// The stiffened-plate parameters of one plate group of a steel box,
// "断面特性ﾀﾞｲｱﾛｸﾞ" (dialog 213): six read-only texts.
#include <string>

#include "section/IdDialog.h"

class CSecParamDlg : public CIdDialog {
  Q_OBJECT
 public:
  explicit CSecParamDlg(QWidget* parent = nullptr);

  int DoModal();

  std::string m_strGamma;     // γ, the stiffener's stiffness ratio
  std::string m_strGammaReq;  // γ*, its optimum
  std::string m_strRr;
  std::string m_strRs;
  std::string m_strRtw;
  std::string m_strLambda;  // λs
};
