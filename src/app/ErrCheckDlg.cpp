/*
 * Checks a model's data before an analysis run and, when there are findings, lets the user choose
 * how to proceed. PassDataCheckForRun fills in the counts and runs the dialog. Buttons, Escape and
 * the close box all meet in Choose, which stores the choice and closes. The outcome is read from
 * m_nResult and not from the dialog's return code, which is the same for stopping and going on.
 */
#include "app/ErrCheckDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/MainFrame.h"
#include "model/DataMng.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/WaitCursor.h"

namespace {

const struct {
  int id;
  const char* text;
  int result;
} kButtons[] = {
    {CErrCheckDlg::kShowListButton, "ｴﾗｰﾘｽﾄを参照する", CErrCheckDlg::kShowList},
    {CErrCheckDlg::kStopButton, "保存を中止する", CErrCheckDlg::kStop},
    {CErrCheckDlg::kGoOnButton, "保存を続行する", CErrCheckDlg::kGoOn},
};

// The box has no parent yet; the dialog takes it over when its grid joins the main layout.
QLineEdit* NewCountBox() {
  auto* box = new QLineEdit;
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignRight);
  box->setFixedWidth(80);
  return box;
}

}  // namespace

CErrCheckDlg::CErrCheckDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ｴﾗｰﾁｪｯｸ"));
  CreateControls();
}

void CErrCheckDlg::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("入力ﾃﾞｰﾀにｴﾗｰがあります。処理を選択してください。")));
  auto* counts = new QGridLayout;
  const struct {
    int id;
    const char* label;
  } boxes[] = {{kFatalBox, "致命的ｴﾗｰ"}, {kWarningBox, "警告ﾚﾍﾞﾙのｴﾗｰ"}};
  for (int row = 0; row < 2; ++row) {
    QLineEdit* box = NewCountBox();
    // The map only finds controls by id; the dialog owns them as their Qt parent.
    m_controls[boxes[row].id] = box;
    counts->addWidget(new QLabel(QString::fromUtf8(boxes[row].label)), row, 0);
    counts->addWidget(box, row, 1);
  }
  // The empty third column takes the spare width, which keeps the boxes beside their labels.
  counts->setColumnStretch(2, 1);
  layout->addLayout(counts);
  auto* buttons = new QHBoxLayout;
  for (const auto& b : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(b.text));
    // An auto-default button becomes the default when it gets the focus. With that off, Enter
    // stays with the list button.
    button->setAutoDefault(false);
    button->setDefault(b.id == kShowListButton);
    m_controls[b.id] = button;
    vorn::Connect(button, &QPushButton::clicked, this, [this, result = b.result] { Choose(result); });
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
}

QWidget* CErrCheckDlg::Control(int id) const {
  const auto at = m_controls.find(id);
  return at == m_controls.end() ? nullptr : at->second;
}

int CErrCheckDlg::DoModal() {
  // The casts rely on CreateControls having stored line edits under these two ids.
  static_cast<QLineEdit*>(Control(kFatalBox))->setText(QString::number(m_nFatal));
  static_cast<QLineEdit*>(Control(kWarningBox))->setText(QString::number(m_nWarning));
  return exec();
}

// The base class calls must stay qualified. A plain reject() would reach the override below, which
// calls Choose(kStop) again without end and loses the choice.
void CErrCheckDlg::Choose(int result) {
  m_nResult = result;
  // Only the list closes the dialog as OK; stop and go on close it as cancelled.
  if (result == kShowList)
    QDialog::accept();
  else
    QDialog::reject();
}

bool CErrCheckDlg::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QDialog::event(event); });
}

void CErrCheckDlg::reject() { Choose(kStop); }

bool PassDataCheckForRun(CMxDataMng& model, int kind, QWidget* parent) {
  // Stays at going on when the check finds nothing, so no dialog appears.
  int result = CErrCheckDlg::kGoOn;
  {
    CWaitCursor wait;
    model.CheckData(kind);
    const CMxErrorList& findings = model.m_errors;
    if (findings.GetCount() > 0) {
      CErrCheckDlg dialog(parent);
      dialog.m_nFatal = findings.CountLevel(CMxError::kFatal);
      dialog.m_nWarning = findings.CountLevel(CMxError::kWarning);
      // The user chooses with the normal cursor.
      QApplication::setOverrideCursor(Qt::ArrowCursor);
      dialog.DoModal();
      // Override cursors form a stack, so this removes only the arrow pushed above.
      QApplication::restoreOverrideCursor();
      result = dialog.m_nResult;
    }
  }
  // This comes after the block, so the wait cursor object is gone before the main frame runs its
  // own check. Looking at the list also ends this run, as the result is then not kGoOn.
  if (result == CErrCheckDlg::kShowList && g_pMainFrame) g_pMainFrame->OnRunDataCheck(kind);
  return result == CErrCheckDlg::kGoOn;
}
