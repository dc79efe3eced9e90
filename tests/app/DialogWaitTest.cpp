// The tests' waits for a dialog: each answers the dialog that comes while its
// test runs, and one whose dialog never came fails that test and stops, so
// that no later test's dialog is answered by it.
#include <gtest/gtest-spi.h>

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DlgTestSupport.h"
#include "support/NextModal.h"

namespace {

using Wait = std::function<void(int& answered)>;

// Both helpers, each closing the dialog it answers.
const Wait kWaits[] = {
    [](int& answered) {
      OnNextModal([&answered](QWidget& dialog) {
        ++answered;
        dialog.close();
      });
    },
    [](int& answered) {
      WhenShown<QDialog>([&answered](QDialog& dialog) {
        ++answered;
        dialog.close();
      });
    },
};

// A modal dialog, closed by itself after a while should nothing answer it.
void RunADialog() {
  QDialog dialog;
  QTimer::singleShot(200, &dialog, &QDialog::reject);
  dialog.exec();
}

}  // namespace

TEST(DialogWait, TheDialogThatComesIsAnsweredOnce) {
  TestApplication();
  for (const Wait& wait : kWaits) {
    int answered = 0;
    wait(answered);
    RunADialog();
    EXPECT_EQ(answered, 1);
    FailDialogsNotShown();  // nothing is left waiting
    RunADialog();
    EXPECT_EQ(answered, 1);
  }
}

TEST(DialogWait, ADialogThatNeverCameFailsTheTestThatWaitedAndIsAnsweredByNoLaterOne) {
  TestApplication();
  for (const Wait& wait : kWaits) {
    int answered = 0;
    EXPECT_NONFATAL_FAILURE(
        {
          wait(answered);
          QTest::qWait(30);
          FailDialogsNotShown();
        },
        "the dialog waited for here never showed");
    RunADialog();
    EXPECT_EQ(answered, 0) << "the wait stopped with its test";
  }
}
