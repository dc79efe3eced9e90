#pragma once
// The dialog "動的解析ﾊﾟﾗﾒｰﾀの設定": Rayleigh damping, gravitational
// acceleration and seismic-wave propagation velocity on three tabs.
#include <QDialog>

class CMxDataMng;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QWidget;

class CDynaParamDlg : public QDialog {
  Q_OBJECT
 public:
  enum Page { kDampingPage = 0, kGravityPage = 1, kPropagationPage = 2 };

  explicit CDynaParamDlg(CMxDataMng* model, QWidget* parent = nullptr);

  // Shows the members on the initial page and runs the dialog; the members
  // hold the controls' values when it ends with OK.
  int DoModal();
  // Members into controls, or back; reading refuses a field that is no
  // number (message, focus on the field) and changes no member then.
  bool UpdateData(bool save);

  CMxDataMng* m_pDataMng;
  int m_nPage = 0;
  int m_bPropagation = 0;  // the propagation velocity is considered
  int m_bGravity = 0;      // the acceleration is given
  double m_dVx = 0, m_dVy = 0, m_dVz = 0;
  double m_dF1 = 0, m_dH1 = 0, m_dF2 = 0, m_dH2 = 0;
  double m_dGravity = 0;
  int m_nNode = 0;  // reference node

 public slots:
  void accept() override;

 private:
  void CreateControls();
  void EnableDependents();

  QTabBar* m_pTabs = nullptr;
  QStackedWidget* m_pPages = nullptr;
  QCheckBox* m_pPropagation = nullptr;
  QCheckBox* m_pGravity = nullptr;
  QLineEdit* m_pDamping[4] = {};  // h1, f1, h2, f2
  QLineEdit* m_pAcceleration = nullptr;
  QLineEdit* m_pVelocity[3] = {};
  QComboBox* m_pNode = nullptr;
  QWidget* m_pGravityFields = nullptr;
  QWidget* m_pPropagationFields = nullptr;
};

// Edits the three blocks on the given page; true when the dialog ended with
// OK. Sets g_bModified when any value differs from the model.
bool EditDynamicParameters(CMxDataMng& model, int page, QWidget* parent);
