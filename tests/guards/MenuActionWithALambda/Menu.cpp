/*
 * Adds a closing item through a lambda holding a raw pointer: window must exist whenever it is
 * chosen.
 */
#include <QMenu>

void AddCloseItem(QMenu* menu, QWidget* window) {
  menu->addAction(QStringLiteral("閉じる"), [window] { window->close(); });
}
