#pragma once
// The print-style dialog "印刷ｽﾀｲﾙ": header and footer texts, margins in
// whole millimetres, the range (all lists or the active window's), the
// density and the list options. Shown before every print and preview.
#include <QDialog>
#include <array>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

class CPrintStyleDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CPrintStyleDlg(QWidget* parent = nullptr);

  // Shows the members in the controls and runs the dialog; the members hold
  // the controls' values when it ends with OK.
  int DoModal();
  // The members into the controls, or the controls into the members. Reading
  // refuses a margin that is not a whole number (message, focus on the field).
  bool UpdateData(bool save);

  std::array<std::string, 3> m_strHeader;  // left, centre, right
  std::array<std::string, 3> m_strFooter;
  std::array<int, 4> m_nMargin{};  // left, top, right, bottom, in mm
  int m_nRange = -1;               // 0 all lists, 1 the active window only
  int m_nDensity = -1;             // 0 normal, 1 compact
  int m_bTiers = 0;
  int m_bPagePerItem = 0;
  int m_bRowNumbers = 0;
  int m_bExpandGenerated = 0;
  int m_bFrame = 0;
  int m_bRules = 0;

 public slots:
  void accept() override;

 private:
  void CreateControls();

  std::array<QLineEdit*, 3> m_pHeader{};
  std::array<QLineEdit*, 3> m_pFooter{};
  std::array<QLineEdit*, 4> m_pMargin{};
  QButtonGroup* m_pRange = nullptr;
  QButtonGroup* m_pDensity = nullptr;
  QCheckBox* m_pTiers = nullptr;
  QCheckBox* m_pPagePerItem = nullptr;
  QCheckBox* m_pRowNumbers = nullptr;
  QCheckBox* m_pExpandGenerated = nullptr;
  QCheckBox* m_pFrame = nullptr;
  QCheckBox* m_pRules = nullptr;
};
