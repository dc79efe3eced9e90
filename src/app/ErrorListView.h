#pragma once
// The list of the last data check's findings: code, level, item, message,
// row and column of each. A click shows a finding in the status bar, a
// double click takes the user to it.
#include <QTreeWidget>
#include <string>
#include <vector>

#include "records/MxErrorList.h"

class CMxDataMng;
class CZVornDoc;

class CErrorListView : public QTreeWidget {
  Q_OBJECT
 public:
  enum Column { kCodeColumn, kLevelColumn, kItemColumn, kMessageColumn, kRowColumn, kColumnColumn, kColumnCount };

  explicit CErrorListView(CZVornDoc& doc, QWidget* parent = nullptr);
  ~CErrorListView() override;

  // Takes the document's model, makes the columns and fills the list.
  void OnInitialUpdate();
  // Fills the list again from the model's findings; returns 1.
  int OnRefreshView();

  // The finding an item shows, as it was when the list was filled; null for
  // the item that says there is none.
  const CMxError* FindingOf(const QTreeWidgetItem* item) const;
  // The status-bar text of a finding: row and column from 1, item and message.
  static std::string StatusText(const CMxError& error);
  // "致命的", "警告", or "" for any other level.
  static const char* LevelText(int level);

 signals:
  // After each fill: the numbers of fatal findings and of warnings.
  void countsChanged(int errors, int warnings);

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void InsertColumns();
  void Fill();
  void AddFinding(int index, const CMxError& error);
  void AddNoErrorItem();
  void WidenColumns();

  CZVornDoc& m_doc;
  CMxDataMng* m_pDataMng = nullptr;
  // Copies of the findings as filled, so that an item keeps showing and
  // jumping to what it says after a later check refills the model's list.
  std::vector<CMxError> m_aFindings;
};

// The one error list while it exists; set and cleared by the view itself.
extern CErrorListView* g_pErrorListView;
