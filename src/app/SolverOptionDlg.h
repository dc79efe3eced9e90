#pragma once
// "ｵﾌﾟｼｮﾝﾀﾞｲｱﾛｸﾞ": the solver's array sizes, kept by the process for the
// following runs (g_nSolverRealSize, g_nSolverIntSize).
#include <QDialog>

class QLineEdit;

class CSolverOptionDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSolverOptionDlg(QWidget* parent = nullptr);
  int DoModal();

  int m_nRealSize = 0;
  int m_nIntSize = 0;

 public slots:
  void accept() override;

 private:
  QLineEdit* m_pRealSize;
  QLineEdit* m_pIntSize;
};
