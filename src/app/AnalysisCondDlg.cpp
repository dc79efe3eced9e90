/*
 * Carries values between the members of a derived dialog and its controls. DoModal calls
 * ShowFields before the dialog runs; both run handlers call ReadFields and close only when it
 * succeeds. The result and the key state stay in members for the caller to read after DoModal
 * returns.
 */
#include "app/AnalysisCondDlg.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/GridGlobals.h"
#include "app/SolverOptionDlg.h"
#include "app/ZVornDoc.h"
#include "platform/qt/Guarded.h"

CAnalysisCondDlg::CAnalysisCondDlg(QWidget* parent, const QString& title) : QDialog(parent) {
  setWindowTitle(title);
}

int CAnalysisCondDlg::DoModal() {
  ShowFields();
  return exec();
}

void CAnalysisCondDlg::AddButtons(QBoxLayout* layout, bool runVisible) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  struct Button {
    int id;
    const char* text;
    void (CAnalysisCondDlg::*handler)();
  };
  const Button buttons[] = {
      {1, "解析開始...", &CAnalysisCondDlg::OnRun},
      {3, "解析データを保存して閉じる", &CAnalysisCondDlg::OnSaveAndClose},
      {2, "ｷｬﾝｾﾙ", &CAnalysisCondDlg::reject},
  };
  for (const Button& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.text), this);
    button->setObjectName(QStringLiteral("button%1").arg(b.id));
    // Without this a focused button would become the default, and Enter would press it instead of
    // button 3.
    button->setAutoDefault(false);
    button->setDefault(b.id == 3);
    button->setVisible(b.id != 1 || runVisible);
    vorn::Connect(button, &QPushButton::clicked, this, b.handler);
    row->addWidget(button);
  }
  layout->addLayout(row);
}

QLineEdit* CAnalysisCondDlg::AddEdit(QFormLayout* form, int id, const QString& label) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QStringLiteral("edit%1").arg(id));
  form->addRow(label, edit);
  return edit;
}

void CAnalysisCondDlg::OnRun() {
  // Shift wins when both keys are held: Shift with Ctrl gives 1, Ctrl alone gives 2.
  m_nRunKeyState = IsKeyDown(Qt::Key_Shift) ? 1 : IsKeyDown(Qt::Key_Control) ? 2 : 0;
  m_nResult = 1;
  if (ReadFields()) accept();
}

void CAnalysisCondDlg::OnSaveAndClose() {
  if (!ReadFields()) return;
  // Ctrl here opens the solver options on the way out; cancelling them keeps the old sizes but
  // still closes this dialog.
  if (IsKeyDown(Qt::Key_Control)) {
    CSolverOptionDlg options(this);
    options.m_nRealSize = g_nSolverRealSize;
    options.m_nIntSize = g_nSolverIntSize;
    if (options.DoModal() == QDialog::Accepted) {
      g_nSolverRealSize = options.m_nRealSize;
      g_nSolverIntSize = options.m_nIntSize;
    }
  }
  m_nRunKeyState = 0;
  m_nResult = 3;
  accept();
}

bool CAnalysisCondDlg::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QDialog::event(event); });
}

void CAnalysisCondDlg::reject() {
  m_nResult = 0;
  QDialog::reject();
}
