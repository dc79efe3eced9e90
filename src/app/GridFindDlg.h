#pragma once
// The find dialog of the grid windows: the text to look for, the direction
// and the exact-match option.
#include <QDialog>

#include "app/FlexView.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

class CFindDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CFindDlg(QWidget* parent = nullptr);

  // Fills the controls from the request, and the request from the controls.
  void SetRequest(const CFindRequest& request);
  CFindRequest Request() const;

 private:
  QLineEdit* m_pText;
  QButtonGroup* m_pDirection;
  QCheckBox* m_pExact;
};

// Runs the dialog on the request; false when the user cancels.
bool RunFindDialog(QWidget* parent, CFindRequest& request);
