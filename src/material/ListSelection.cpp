/*
 * Qt emits the selection signals during these calls, so `quiet` must be true around them.
 */
#include "material/ListSelection.h"

#include <QListWidget>

void SelectRowQuietly(QListWidget& list, int row, bool& quiet) {
  quiet = true;
  if (QListWidgetItem* found = list.item(row)) {
    list.setCurrentItem(found);
    found->setSelected(true);
  } else {
    list.clearSelection();
  }
  quiet = false;
}
