#pragma once
// The About box: the program's name, what it does and its version.
#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  QLabel* TitleLine() const { return m_pTitleLine; }
  QLabel* VersionLine() const { return m_pVersionLine; }

 private:
  QLabel* m_pTitleLine;
  QLabel* m_pVersionLine;
};
