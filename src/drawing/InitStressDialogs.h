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
  // The edit holds the text typed to open the dialog, with the caret after
  // it, so that the keys typed next follow it; without one it shows 0, selected.
  explicit CStressValueDlg(const QString& typed = QString(), QWidget* parent = nullptr);
  void accept() override;
  // Shows the dialog and waits for its answer, as exec() does, and takes
  // every key typed from the moment it opens (vorn::RunTakingTypedAhead).
  int Run();
  // The dialog gives its edit the focus as a Tab would when it is shown,
  // which selects the whole text: the typed text keeps its caret instead.
  void setVisible(bool visible) override;

  double m_dValue = 0;
  QLineEdit* m_pEdit;

 private:
  QString m_strTyped;
};
