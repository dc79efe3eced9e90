/*
 * Holds one pane or four in nested splitters: a vertical one of rows, and in each row a horizontal
 * one of panes. Focus changes of the whole application arrive in OnFocusChanged, which marks the
 * pane holding the focus as active, and SetActivePane repaints the panes when that changes.
 * Panes() reads the splitters afresh on each call, row by row, so no list needs keeping in step
 * while ToggleSplit adds or deletes panes.
 */
#include "app/ChildFrame.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QSplitter>

#include "platform/qt/Guarded.h"

namespace {

constexpr int kMinimumPaneSize = 10;

QSplitter* NewSplitter(Qt::Orientation orientation, QWidget* parent) {
  auto* splitter = new QSplitter(orientation, parent);
  splitter->setChildrenCollapsible(true);
  splitter->setHandleWidth(5);
  return splitter;
}

}  // namespace

CChildFrame::CChildFrame(CZVornDoc& doc, PaneFactory paneFactory, QWidget* parent)
    : QMdiSubWindow(parent), m_doc(doc), m_paneFactory(std::move(paneFactory)) {
  setAttribute(Qt::WA_DeleteOnClose);
  m_rows = NewSplitter(Qt::Vertical, this);
  m_activePane = AddPane(NewSplitter(Qt::Horizontal, m_rows));
  setWidget(m_rows);
  m_focusWatch =
      vorn::Connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
  m_stateWatch =
      vorn::Connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before ^ now) & Qt::WindowActive) RepaintPanes();
      });
}

CChildFrame::~CChildFrame() {
  disconnect(m_focusWatch);
  disconnect(m_stateWatch);
}

QWidget* CChildFrame::AddPane(QSplitter* row) {
  QWidget* pane = m_paneFactory(m_doc, row);
  pane->setMinimumSize(kMinimumPaneSize, kMinimumPaneSize);
  row->addWidget(pane);
  return pane;
}

std::vector<QWidget*> CChildFrame::Panes() const {
  std::vector<QWidget*> panes;
  for (int r = 0; r < m_rows->count(); ++r) {
    auto* row = static_cast<QSplitter*>(m_rows->widget(r));
    for (int c = 0; c < row->count(); ++c) panes.push_back(row->widget(c));
  }
  return panes;
}

// The QPointer turns null when its pane is deleted, and the first pane then answers; ToggleSplit
// never deletes that one.
QWidget* CChildFrame::ActivePane() const { return m_activePane ? m_activePane.data() : Panes().front(); }

bool CChildFrame::IsSplit() const { return Panes().size() > 1; }

void CChildFrame::ToggleSplit() {
  QWidget* first = Panes().front();
  if (IsSplit()) {
    // Panes() returned a copy, so deleting the widgets does not disturb the loop.
    for (QWidget* pane : Panes())
      if (pane != first) delete pane;
    delete m_rows->widget(1);
    SetActivePane(first);
    first->setFocus();
    return;
  }
  auto* firstRow = static_cast<QSplitter*>(m_rows->widget(0));
  AddPane(firstRow);
  auto* secondRow = NewSplitter(Qt::Horizontal, m_rows);
  AddPane(secondRow);
  AddPane(secondRow);
  // The two rows keep their columns in line.
  vorn::Connect(firstRow, &QSplitter::splitterMoved, secondRow, [firstRow, secondRow] { secondRow->setSizes(firstRow->sizes()); });
  // setSizes does not emit splitterMoved, so the two connections cannot set each other off in
  // turn.
  vorn::Connect(secondRow, &QSplitter::splitterMoved, firstRow, [firstRow, secondRow] { firstRow->setSizes(secondRow->sizes()); });
  const QSize size = m_rows->size();
  // The second part takes the odd pixel: a height of 401 gives 200 and 201.
  m_rows->setSizes({size.height() / 2, size.height() - size.height() / 2});
  firstRow->setSizes({size.width() / 2, size.width() - size.width() / 2});
  secondRow->setSizes(firstRow->sizes());
}

void CChildFrame::ActivateNextPane(bool previous) {
  std::vector<QWidget*> visible;
  for (QWidget* pane : Panes())
    if (pane->width() > 0 && pane->height() > 0) visible.push_back(pane);
  if (visible.empty()) return;
  const auto at = std::find(visible.begin(), visible.end(), ActivePane());
  const int count = static_cast<int>(visible.size());
  const int index = at == visible.end() ? 0 : static_cast<int>(at - visible.begin());
  // Wraps round at both ends: with four visible panes, previous from index 0 gives (0 + 3) % 4 =
  // 3. A pane dragged to zero size was left out above; if it is the active one, index 0 serves as
  // the starting point.
  QWidget* next = visible[(index + (previous ? count - 1 : 1)) % count];
  SetActivePane(next);
  next->setFocus();
}

void CChildFrame::OnFocusChanged(QWidget* now) {
  // A null `now` means that no widget has the focus; the active pane then stays as it was.
  for (QWidget* pane : Panes())
    if (now && (now == pane || pane->isAncestorOf(now))) SetActivePane(pane);
}

void CChildFrame::SetActivePane(QWidget* pane) {
  if (m_activePane == pane) return;
  m_activePane = pane;
  RepaintPanes();
}

void CChildFrame::RepaintPanes() {
  for (QWidget* pane : Panes()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(pane))
      area->viewport()->update();
    else
      pane->update();
  }
}

void CChildFrame::OnGotoError() {
  if (auto* target = dynamic_cast<CGotoErrorTarget*>(ActivePane())) target->OnGotoError();
}
