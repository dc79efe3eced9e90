#include "app/MainFrame.h"

#include <QMdiArea>
#include <QStatusBar>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_pMdiArea(new QMdiArea(this)) {
  setCentralWidget(m_pMdiArea);
  setWindowTitle(QStringLiteral("Vorn"));
  statusBar()->showMessage(QStringLiteral("レディ"));
  resize(1024, 768);
}
