#pragma once
// The circular steel section generator dialog "鋼製円形断面作成ﾀﾞｲｱﾛｸﾞ"
// (dialog 224): the pipe, its ribs and the concrete fill. One instance serves
// the whole program, so that each opening shows the last values.
#include "app/FieldExchange.h"
#include "records/SteelCircleGenerator.h"
#include "section/IdDialog.h"

class CMxDataMng;
class QCheckBox;
class QComboBox;

class CSteelPipeSecDlg : public CIdDialog {
  Q_OBJECT
 public:
  explicit CSteelPipeSecDlg(QWidget* parent = nullptr);

  static CSteelPipeSecDlg& Instance();

  int DoModal(QWidget* parent = nullptr);

  // The maker's values as the dialog hands them over: the fill divisions
  // only when the fill is asked for, the concrete material only when positive.
  SteelCircleParams MakerParams() const;

  CMxDataMng* m_pModel = nullptr;
  int m_bAddToModel = 0;
  int m_nConcreteEntry = -1;
  int m_nFillDivisions = 32;
  // The division counts, which no control shows, stay as a stored section
  // last gave them; mc is the concrete material.
  SteelCircleParams m_params{.nt = 2, .nw = 32, .k3 = 1, .ntr = 2, .nwr = 2};

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();
  void EnableFillControls();
  void OnFillConcrete();

  CFieldExchange m_fields;
  QCheckBox* m_pAdd = nullptr;
  QCheckBox* m_pFill = nullptr;
  QComboBox* m_pConcrete = nullptr;
  bool m_bInitialised = false;
};
