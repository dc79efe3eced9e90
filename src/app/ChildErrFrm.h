#pragma once
// The child window of the data check's error list: a bar with the numbers of
// errors and warnings above the list.
#include <QMdiSubWindow>

class CErrorListView;
class CZVornDoc;
class QLineEdit;
class QToolBar;

class CChildErrFrm : public QMdiSubWindow {
  Q_OBJECT
 public:
  // The boxes of the bar.
  static constexpr int kErrorCountBox = 1301;
  static constexpr int kWarningCountBox = 1036;

  explicit CChildErrFrm(CZVornDoc& doc, QWidget* parent = nullptr);

  CErrorListView* View() const { return m_pView; }
  QToolBar* CountBar() const { return m_pBar; }
  // The box 1301 or 1036; null for another number.
  QLineEdit* CountBox(int id) const;

  // Shows the numbers of errors and warnings of the last check; returns 1.
  int OnRefreshCounts(int errors, int warnings);

 private:
  QToolBar* CreateCountBar();

  QToolBar* m_pBar = nullptr;
  QLineEdit* m_pErrors = nullptr;
  QLineEdit* m_pWarnings = nullptr;
  CErrorListView* m_pView = nullptr;
};
