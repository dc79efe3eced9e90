#pragma once
// The block dialog "ﾌﾞﾛｯｸ定義" (template 155): the two end points, the
// thickness, the two division counts and the material of one straight block;
// for a bar group ("鉄筋定義") the bar area, the group's further integer and
// its bar count. It exchanges values with its caller and never touches the
// model.
#include "app/FieldExchange.h"
#include "section/IdDialog.h"

class CMxDataMng;
class QComboBox;
class QLabel;

class CBlockDlg : public CIdDialog {
  Q_OBJECT
 public:
  explicit CBlockDlg(QWidget* parent = nullptr);

  // Shows the members and runs the dialog; after OK the members hold the
  // fields and the chosen material (0 when none is chosen).
  int DoModal();

  CMxDataMng* m_pModel = nullptr;  // its material table is listed
  int m_nFilter = 0;
  int m_nMaterial = 0;
  int m_bSimilar = 0;  // its check box stands hidden; nothing acts on it
  int m_bBlock = 1;    // 1 block, 0 bar group
  int m_nComboIndex = -1;
  int m_nFirst = 0;
  int m_nSecond = 0;
  double m_dThick = 0;  // thickness, or the area of one bar
  double m_dYi = 0;
  double m_dYj = 0;
  double m_dZi = 0;
  double m_dZj = 0;

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();

  CFieldExchange m_fields;
  QComboBox* m_pMaterial = nullptr;
  QLabel* m_pThickLabel = nullptr;
  QLabel* m_pFirstLabel = nullptr;
  bool m_bInitialised = false;
};
