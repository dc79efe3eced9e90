/*
 * An event filter that subclasses cannot override again: eventFilter is final and returns Hold's
 * answer.
 */
#pragma once
#include <QObject>

class CKeyFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) final { return Hold(watched, event); }

 private:
  bool Hold(QObject* watched, QEvent* event);
};
