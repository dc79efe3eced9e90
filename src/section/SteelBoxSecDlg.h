#pragma once
// The steel box generator dialog "鋼製箱型断面作成ﾀﾞｲｱﾛｸﾞ" (dialog 158): the
// plates, ribs, corner direction, overhang and concrete fill of a steel box,
// and the stiffened-plate parameters of either plate group. One instance
// serves the whole program, so that each opening shows the last values.
#include "app/FieldExchange.h"
#include "records/SteelBoxGenerator.h"
#include "section/IdDialog.h"

class CMxDataMng;
class QButtonGroup;
class QCheckBox;
class QComboBox;

class CSteelBoxSecDlg : public CIdDialog {
  Q_OBJECT
 public:
  explicit CSteelBoxSecDlg(QWidget* parent = nullptr);

  // The program's instance, made on first use, destroyed when the program quits.
  static CSteelBoxSecDlg& Instance();

  // Runs the dialog over `parent`'s window; QDialog::Accepted after OK.
  int DoModal(QWidget* parent = nullptr);

  CMxDataMng* m_pModel = nullptr;
  int m_nSteelMaterial = 0;  // the material of the section's plates; 0 none
  int m_bAddToModel = 0;     // add the box to the parts already there
  int m_nConcreteEntry = -1;
  // The maker's values: the concrete material (m), the corner direction (w)
  // and the turn flag, which no control shows, among them.
  SteelBoxParams m_params;

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();
  void ShowDirection();
  void EnableFillControls();
  void OnFillConcrete();
  void OnDirection(int direction);
  // The stiffened-plate parameters of the y plates (true) or the z plates.
  void OnPlateParams(bool yPlates);
  bool ReadControls();

  CFieldExchange m_fields;
  QCheckBox* m_pAdd = nullptr;
  QCheckBox* m_pFill = nullptr;
  QComboBox* m_pConcrete = nullptr;
  QButtonGroup* m_pDirection = nullptr;
  bool m_bInitialised = false;
};
