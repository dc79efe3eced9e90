#pragma once
#include <QDialog>

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent);

 signals:
  void linkChosen();
};

// accepted is QDialog's signal, not one of CAboutDlg's own.
inline void ShowAbout(QWidget* parent) {
  auto* dlg = new CAboutDlg(parent);
  QObject::connect(dlg, &CAboutDlg::accepted, parent, [parent] { parent->close(); });
  dlg->show();
}
