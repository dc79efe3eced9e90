#pragma once
// The conditions of a static analysis ("静的解析") and of a pushover analysis
// ("プッシュオーバー解析"): analysis type, iterations and tolerances; the
// pushover dialog adds its load case and load factor and shows the run button.
#include "app/AnalysisCondDlg.h"

class QButtonGroup;

class CStaticAnalysisDlg : public CAnalysisCondDlg {
  Q_OBJECT
 public:
  explicit CStaticAnalysisDlg(QWidget* parent = nullptr) : CStaticAnalysisDlg(parent, false) {}

  int m_nType = 0;  // 0 material nonlinearity only, 1 with Kn, 2 with Kn and Kσ
  int m_nMaxIter = 0;
  double m_dTold = 0;
  double m_dTolp = 0;
  int m_nLoadCase = 0;      // pushover only
  double m_dLoadFactor = 0;  // pushover only

 protected:
  CStaticAnalysisDlg(QWidget* parent, bool pushover);
  void ShowFields() override;
  bool ReadFields() override;

 private:
  bool m_bPushover;
  QButtonGroup* m_pType;
  QLineEdit* m_pMaxIter;
  QLineEdit* m_pTold;
  QLineEdit* m_pTolp;
  QLineEdit* m_pLoadCase = nullptr;
  QLineEdit* m_pLoadFactor = nullptr;
};

class CPushoverDlg : public CStaticAnalysisDlg {
  Q_OBJECT
 public:
  explicit CPushoverDlg(QWidget* parent = nullptr) : CStaticAnalysisDlg(parent, true) {}
};
