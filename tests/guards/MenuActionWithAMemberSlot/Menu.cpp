/*
 * Adds a closing item connected to the window's own slot; Qt disconnects it when the window is
 * destroyed.
 */
#include <QMenu>
#include <QWidget>

void AddCloseItem(QMenu* menu, QWidget* window) {
  menu->addAction(QStringLiteral("閉じる"), window, &QWidget::close);
}
