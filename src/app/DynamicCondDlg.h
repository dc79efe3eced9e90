#pragma once
// The conditions of a dynamic analysis ("動的解析") and of an eigenvalue
// analysis ("固有値解析"). Their run buttons are hidden: the save-and-close
// button (or Enter) leaves them.
#include "app/AnalysisCondDlg.h"

class QButtonGroup;
class QLabel;

class CDynaDlg : public CAnalysisCondDlg {
  Q_OBJECT
 public:
  explicit CDynaDlg(QWidget* parent = nullptr);

  double m_dAlpha = 0;  // alpha-method parameter (its field is hidden)
  double m_dEnd = 0;
  int m_nMaxIter = 0;
  int m_nSteps = 0;
  double m_dTolp = 0;
  double m_dTolp2 = 0;
  double m_dStart = 0;
  int m_nOutputInterval = 0;
  int m_nType = -1;  // 0, 1, 2; -1 none checked

 protected:
  void ShowFields() override;
  bool ReadFields() override;

 private:
  QButtonGroup* m_pType;
  QLineEdit* m_pAlpha;
  QLineEdit* m_pEnd;
  QLineEdit* m_pMaxIter;
  QLineEdit* m_pSteps;
  QLineEdit* m_pTolp;
  QLineEdit* m_pTolp2;
  QLineEdit* m_pStart;
  QLineEdit* m_pOutputInterval;
};

class CEigenAnalysisDlg : public CAnalysisCondDlg {
  Q_OBJECT
 public:
  explicit CEigenAnalysisDlg(QWidget* parent = nullptr);

  int m_nModes = 0;

 protected:
  void ShowFields() override;
  bool ReadFields() override;

 private:
  QLineEdit* m_pModes;
};
