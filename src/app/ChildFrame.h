#pragma once
// The child window of a grid: up to two rows and two columns of panes, each a
// view of the same table, in splitters. The pane that last held the focus is
// the active one; its cursor alone shows as active, and only while this
// window is the current one.
#include <QMdiSubWindow>
#include <QPointer>
#include <vector>

#include "app/CommandTarget.h"
#include "app/WindowKinds.h"

class QSplitter;

class CChildFrame : public QMdiSubWindow, public CGotoErrorTarget {
  Q_OBJECT
 public:
  CChildFrame(CZVornDoc& doc, PaneFactory paneFactory, QWidget* parent = nullptr);
  ~CChildFrame() override;

  CZVornDoc& Document() { return m_doc; }
  // The pane that last held the keyboard focus; the first pane at the start.
  QWidget* ActivePane() const;
  std::vector<QWidget*> Panes() const;

  bool IsSplit() const;
  // Splits the window into two rows and two columns of panes, or back into one pane.
  void ToggleSplit();
  // Moves the focus to the next or the previous visible pane.
  void ActivateNextPane(bool previous);
  // Passes the jump to a finding on to the active pane.
  void OnGotoError() override;

 private:
  QWidget* AddPane(QSplitter* row);
  void OnFocusChanged(QWidget* now);
  // Makes the pane the active one; every pane shows whether it is.
  void SetActivePane(QWidget* pane);
  void RepaintPanes();

  CZVornDoc& m_doc;
  PaneFactory m_paneFactory;
  QSplitter* m_rows;
  QPointer<QWidget> m_activePane;
  // Dropped before the panes go, whose going moves the focus, and before the
  // window's own part, which leaves the active state as it goes.
  QMetaObject::Connection m_focusWatch, m_stateWatch;
};
