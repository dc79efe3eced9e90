#pragma once
// The small dialogs of the initial-stress editor: a new load case, and the
// stress value given to the selected parts.
#include <QDialog>

class QLineEdit;

class CInitStressCaseDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CInitStressCaseDlg(QWidget* parent = nullptr);
  // A number from 1 to 99999; a text that is no such number is refused with
  // a message and the dialog stays open.
  void accept() override;

  int m_nLoadCase = 0;
  QLineEdit* m_pEdit;
};

class CStressValueDlg : public QDialog {
  Q_OBJECT
 public:
  // The edit shows the value; a value other than 0 with the caret after its first character.
  explicit CStressValueDlg(double value, QWidget* parent = nullptr);
  void accept() override;

  double m_dValue;
  QLineEdit* m_pEdit;
};
