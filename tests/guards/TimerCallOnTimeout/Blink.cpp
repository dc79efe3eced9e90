/*
 * Toggles the caret every 500 ms; as the connection's context, its destruction ends the calls.
 */
#include <QTimer>
#include <QWidget>

void Blink(QTimer& timer, QWidget* caret) {
  timer.callOnTimeout(caret, [caret] { caret->setVisible(!caret->isVisible()); });
  timer.start(500);
}
