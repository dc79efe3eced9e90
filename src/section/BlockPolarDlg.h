#pragma once
// The polar block dialog "ﾌﾞﾛｯｸ定義（極座標）" (template 218): the radii,
// angles (degrees, in any order) and arc centre, the two division counts and
// the material of one arc block, with a material filter; for a bar group
// ("鉄筋定義（極座標）") the group's further integer and its bar count. It
// exchanges values with its caller and never touches the model.
#include "app/FieldExchange.h"
#include "section/IdDialog.h"

class CMxDataMng;
class QButtonGroup;
class QComboBox;
class QLabel;

class CBlockPolarDlg : public CIdDialog {
  Q_OBJECT
 public:
  explicit CBlockPolarDlg(QWidget* parent = nullptr);

  int DoModal();

  CMxDataMng* m_pModel = nullptr;
  int m_nFilter = 0;  // 0 all, 1 concrete, 2 steel, 3 shear
  int m_nMaterial = 0;
  int m_bSimilar = 0;  // its check box stands hidden; nothing acts on it
  int m_bBlock = 1;
  int m_nFirst = 0;   // radial divisions (bar group: its further integer)
  int m_nSecond = 0;  // circumferential divisions (bar group: bar count)
  double m_dR1 = 0;
  double m_dR2 = 0;
  double m_dTheta1 = 0;
  double m_dTheta2 = 0;
  double m_dCy = 0;
  double m_dCz = 0;
  int m_nComboIndex = -1;

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();
  void OnFilter(int filter);
  void FillMaterials();

  CFieldExchange m_fields;
  QComboBox* m_pMaterial = nullptr;
  QButtonGroup* m_pFilter = nullptr;
  bool m_bInitialised = false;
};
