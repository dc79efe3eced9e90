/*
 * A widget whose key handling ends here, since subclasses cannot override a final keyPressEvent.
 */
#pragma once
#include <QWidget>

class CCanvas : public QWidget {
 protected:
  void keyPressEvent(QKeyEvent* event) final;
};
