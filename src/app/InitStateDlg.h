#pragma once
// The dialog "初期状態読込み": where the static analysis saves its state and
// which files the eigenvalue and the dynamic analysis start from, on three
// tabs that share one set of controls.
#include <QDialog>
#include <string>

class CMxDataMng;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

class CInitStateDlg : public QDialog {
  Q_OBJECT
 public:
  enum Tab { kStaticTab = 0, kEigenTab = 1, kDynamicTab = 2 };

  explicit CInitStateDlg(CMxDataMng* model, QWidget* parent = nullptr);

  // The tab of an analysis: 0 static, 1 dynamic, 2 eigenvalue.
  static int TabOfAnalysis(int analysis);

  // Shows the initial tab's store and runs the dialog; the stores hold the
  // visited tabs' values when it ends with OK.
  int DoModal();

  CMxDataMng* m_pDataMng;
  int m_nTab = 0;

  // The stores of the tabs.
  int m_bStaticCkpoint = 0, m_bDynamicCkpoint = 0;
  int m_bStaticRestart = 0, m_bDynamicRestart = 0;
  int m_bDynamicInitial = 0, m_bEigenInitial = 0;
  std::string m_strStaticCkpoint, m_strDynamicCkpoint;
  std::string m_strStaticRestart, m_strDynamicRestart;
  std::string m_strDynamicInitial, m_strEigenInitial;
  int m_nStaticLoad = 0, m_nStaticStep = 0;
  double m_dDynamicTime = 0;

 public slots:
  void accept() override;

 private:
  void CreateControls();
  // The current tab's store into the controls and back; reading refuses a
  // number or file name that cannot be stored and changes no store then.
  void ShowStore(int tab);
  bool ReadStore(int tab);
  void ShowTabControls(int tab);
  void EnableDependents();
  void OnTabChanged(int tab);
  void OnBrowse();

  int m_nCurrent = 0;
  int m_bRestart = 0;           // carried by the current tab, no control
  std::string m_strRestartFile;  // likewise
  QTabBar* m_pTabs = nullptr;
  QGroupBox* m_pWriteGroup = nullptr;
  QCheckBox* m_pWrite = nullptr;
  QComboBox* m_pLoad = nullptr;
  QComboBox* m_pStep = nullptr;
  QComboBox* m_pTime = nullptr;  // never shown
  QLineEdit* m_pWriteFile = nullptr;
  QGroupBox* m_pReadGroup = nullptr;
  QCheckBox* m_pRead = nullptr;
  QLineEdit* m_pReadFile = nullptr;
  QPushButton* m_pBrowse = nullptr;
};

// Edits the six file blocks on the tab of the analysis; true when the dialog
// ended with OK. Sets g_bModified when any value differs from the model.
bool EditInitialState(CMxDataMng& model, int analysis, QWidget* parent);

