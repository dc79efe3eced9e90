// Stands in for the table grids until they are part of the program: a plain
// pane naming the table and its row count.
#include <QLabel>

#include "app/TableWindowFactory.h"
#include "app/WindowKinds.h"
#include "app/ZVornDoc.h"
#include "model/DataMng.h"

QWidget* CreateTableWindow(int nKind, CZVornDoc& doc, QWidget* parent) {
  const WindowKind* kind = FindWindowKind(nKind);
  CDataTable* table = kind ? doc.DataMng().GetTableById(kind->tableId) : nullptr;
  auto* pane = new QLabel(parent);
  pane->setFocusPolicy(Qt::StrongFocus);
  pane->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pane->setMargin(8);
  pane->setText(QString::fromStdString(table ? table->m_strName : std::string()) +
                QStringLiteral(": %1 行").arg(table ? table->GetRowCount() : 0));
  return pane;
}
