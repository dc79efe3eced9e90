#pragma once
// The four small dialogs of the main frame's model commands: bearing-capacity
// conditions, load-to-mass conversion, global restraint and model title, with
// the routines that fill them from the model and store them back.
#include <QDialog>
#include <array>
#include <string>

class CMxDataMng;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

// "保耐計算の条件入力ﾀﾞｲｱﾛｸﾞ".
class CCapacityCheckDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CCapacityCheckDlg(QWidget* parent = nullptr);
  int DoModal();

  int m_nSafety = 0;  // list indices
  int m_nGround = 0;
  int m_nRegion = 0;
  int m_nUnits = 1;  // 1 kN - m, 0 N - mm
  double m_dPierWeight = 0;
  double m_dUpperWeight = 0;
  int m_bInitialDisp = 0;
  double m_dPeriod = 0;
  double m_dPierHeight = 0;
  int m_bDeadLoadAxial = 0;

 public slots:
  void accept() override;

 private:
  QComboBox* m_pSafety = nullptr;
  QComboBox* m_pGround = nullptr;
  QComboBox* m_pRegion = nullptr;
  QButtonGroup* m_pUnits = nullptr;
  QLineEdit* m_pPierWeight = nullptr;
  QLineEdit* m_pUpperWeight = nullptr;
  QLineEdit* m_pPeriod = nullptr;
  QLineEdit* m_pPierHeight = nullptr;
  QCheckBox* m_pInitialDisp = nullptr;
  QCheckBox* m_pDeadLoadAxial = nullptr;
};

// "荷重⇒質量変換ﾀﾞｲｱﾛｸﾞ" (the caller sets the title of its conversion).
class CLoadToMassDlg : public QDialog {
  Q_OBJECT
 public:
  CLoadToMassDlg(QWidget* parent, CMxDataMng* model);
  int DoModal();

  int m_nLoad = 0;        // 0: every load
  int m_nDirections = 0;  // digits 1 to 6 for X, Y, Z, RX, RY, RZ, increasing
  int m_bCopyComments = 0;
  CMxDataMng* m_pDataMng;

 public slots:
  void accept() override;

 private:
  std::array<QCheckBox*, 6> m_pDirection{};
  QComboBox* m_pLoad = nullptr;
  QCheckBox* m_pCopyComments = nullptr;
};

// "全体拘束設定ﾀﾞｲｱﾛｸﾞ".
class CGlobalRestraintDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CGlobalRestraintDlg(QWidget* parent = nullptr);
  int DoModal();

  int m_bRX = 0, m_bRY = 0, m_bRZ = 0, m_bX = 0, m_bY = 0, m_bZ = 0;

 public slots:
  void accept() override;

 private:
  std::array<QCheckBox*, 6> m_pCheck{};  // X, Y, Z, RX, RY, RZ
  std::array<int*, 6> Members() { return {&m_bX, &m_bY, &m_bZ, &m_bRX, &m_bRY, &m_bRZ}; }
};

// "タイトル入力ﾀﾞｲｱﾛｸﾞ".
class CTitleDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CTitleDlg(QWidget* parent = nullptr);
  int DoModal();

  std::string m_strTitle;

 public slots:
  void accept() override;

 private:
  QLineEdit* m_pTitle = nullptr;
};

// The commands' routines: fill the dialog from the model, and after OK store
// it back (g_bModified set only when a value differs). True on OK.
bool EditModelTitle(CMxDataMng& model, QWidget* parent);
bool EditGlobalRestraint(CMxDataMng& model, QWidget* parent);
bool EditCapacityConditions(CMxDataMng& model, QWidget* parent);
// Distributed loads (true) or nodal loads (false) into nodal masses.
bool ConvertLoadsToMass(CMxDataMng& model, bool distributed, QWidget* parent);
