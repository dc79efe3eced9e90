#pragma once
// The spacing dialog "a" (template 212): the spacing of the diaphragms or
// transverse stiffeners that the stiffened-plate evaluation needs.
#include "app/FieldExchange.h"
#include "section/IdDialog.h"

class CSpacingDlg : public CIdDialog {
  Q_OBJECT
 public:
  explicit CSpacingDlg(QWidget* parent = nullptr);

  int DoModal();

  double m_dSpacing = 1.0;

 public slots:
  void accept() override;

 private:
  CFieldExchange m_fields;
};
