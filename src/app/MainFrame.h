#pragma once
#include <QMainWindow>

class QMdiArea;

// The main window: a multiple-document area under the menu, toolbar and status bar.
class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(QWidget* parent = nullptr);
  QMdiArea* MdiArea() const { return m_pMdiArea; }

 private:
  QMdiArea* m_pMdiArea;
};
