#pragma once
// The modal dialog that a test's next step opens, answered from inside its
// event loop once it is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

// Runs `act` on the modal dialog that the next call opens, once it is shown:
// a window open now (the one whose button opens it) is not that one.
inline void OnNextModal(std::function<void(QWidget&)> act) {
  QList<QPointer<QWidget>> open;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) open.append(window);
  auto* poll = new QTimer(qApp);
  QTimer::singleShot(10000, poll, [poll] {
    if (poll->isActive()) ADD_FAILURE() << "no dialog opened";
    poll->deleteLater();
  });
  QObject::connect(poll, &QTimer::timeout, [poll, open, act] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible() || open.contains(dialog)) return;
    poll->stop();
    act(*dialog);
  });
  poll->start(0);
}
