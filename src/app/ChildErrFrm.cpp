/*
 * Builds the window from a QMainWindow placed inside the child window, with the count bar in its
 * top dock area and the list in its centre. The list view's countsChanged signal drives
 * OnRefreshCounts, which writes both numbers into the read-only boxes. The bar is made first and
 * the signal connected before the view's first update, so that counts sent during that update find
 * their boxes.
 */
#include "app/ChildErrFrm.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>

#include "app/ErrorListView.h"

namespace {

constexpr int kCountBoxWidth = 60;

QLineEdit* NewCountBox(QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignRight);
  box->setFixedWidth(kCountBoxWidth);
  return box;
}

}  // namespace

CChildErrFrm::CChildErrFrm(CZVornDoc& doc, QWidget* parent) : QMdiSubWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  // The bar docks inside the window as a dialog bar does: movable and floatable.
  auto* client = new QMainWindow;
  // A QMainWindow is a window of its own by default; this flag makes it plain content that the
  // child window can hold.
  client->setWindowFlags(Qt::Widget);
  m_pBar = CreateCountBar();
  client->addToolBar(Qt::TopToolBarArea, m_pBar);
  m_pView = new CErrorListView(doc, client);
  client->setCentralWidget(m_pView);
  setWidget(client);
  connect(m_pView, &CErrorListView::countsChanged, this, &CChildErrFrm::OnRefreshCounts);
  m_pView->OnInitialUpdate();
  setFocusProxy(m_pView);
}

QToolBar* CChildErrFrm::CreateCountBar() {
  auto* bar = new QToolBar;
  bar->setObjectName(QStringLiteral("ErrorCountBar"));
  bar->setFloatable(true);
  bar->setMovable(true);
  bar->addWidget(new QLabel(QStringLiteral("ｴﾗｰ数"), bar));
  m_pErrors = NewCountBox(bar);
  bar->addWidget(m_pErrors);
  bar->addSeparator();
  bar->addWidget(new QLabel(QStringLiteral("警告数"), bar));
  m_pWarnings = NewCountBox(bar);
  bar->addWidget(m_pWarnings);
  return bar;
}

QLineEdit* CChildErrFrm::CountBox(int id) const {
  switch (id) {
    case kErrorCountBox:
      return m_pErrors;
    case kWarningCountBox:
      return m_pWarnings;
    default:
      return nullptr;
  }
}

int CChildErrFrm::OnRefreshCounts(int errors, int warnings) {
  m_pErrors->setText(QString::number(errors));
  m_pWarnings->setText(QString::number(warnings));
  return 1;
}
