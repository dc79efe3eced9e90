#pragma once
// The dialog that a test's next step opens, answered from inside its event
// loop once it is shown. A wait belongs to the test that began it: when that
// test ends, a dialog that never came fails it, at the line that waited, and
// the wait stops there, so that no later test answers or is blamed for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

namespace dialog_wait {

// A wait still looking for its dialog, and the line of the test that began it.
struct Pending {
  QPointer<QTimer> poll;
  std::string file;
  int line;
};

inline std::vector<Pending>& Waits() {
  static std::vector<Pending> waits;
  return waits;
}

// Looks with `find` until it gives a window, then runs `act` on it once.
inline void Begin(std::function<QWidget*()> find, std::function<void(QWidget&)> act, std::source_location where,
                  int interval) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [poll, find, act] {
    QWidget* dialog = find();
    if (!dialog) return;
    poll->stop();
    act(*dialog);
    poll->deleteLater();
  });
  Waits().push_back({poll, where.file_name(), static_cast<int>(where.line())});
  poll->start(interval);
}

}  // namespace dialog_wait

// Ends every wait of the test: each whose dialog never came fails the test
// now running, at the line that began it. Called when a test ends.
inline void FailDialogsNotShown() {
  std::vector<dialog_wait::Pending> waits;
  waits.swap(dialog_wait::Waits());
  for (dialog_wait::Pending& wait : waits) {
    if (!wait.poll) continue;
    if (wait.poll->isActive()) ADD_FAILURE_AT(wait.file.c_str(), wait.line) << "the dialog waited for here never showed";
    delete wait.poll.data();
  }
}

namespace dialog_wait {

class EndWithTheTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { FailDialogsNotShown(); }
};

inline const bool kEndWithTheTest = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EndWithTheTest);
  return true;
}();

}  // namespace dialog_wait

// Runs `act` on the modal dialog that the next call opens, once it is shown:
// a window open now (the one whose button opens it) is not that one.
inline void OnNextModal(std::function<void(QWidget&)> act,
                        std::source_location where = std::source_location::current()) {
  QList<QPointer<QWidget>> open;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) open.append(window);
  dialog_wait::Begin(
      [open]() -> QWidget* {
        QWidget* dialog = QApplication::activeModalWidget();
        return dialog && dialog->isVisible() && !open.contains(dialog) ? dialog : nullptr;
      },
      std::move(act), where, 0);
}
