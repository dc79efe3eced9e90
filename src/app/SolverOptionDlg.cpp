/*
 * Edits two integer array sizes: the caller fills the public members, DoModal copies them into the
 * fields, and accept reads them back for the caller to collect.
 */
#include "app/SolverOptionDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/DialogFields.h"
#include "platform/qt/DialogButtons.h"

CSolverOptionDlg::CSolverOptionDlg(QWidget* parent)
    : QDialog(parent), m_pRealSize(new QLineEdit(this)), m_pIntSize(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("ｵﾌﾟｼｮﾝﾀﾞｲｱﾛｸﾞ"));
  m_pRealSize->setObjectName(QStringLiteral("edit1630"));
  m_pIntSize->setObjectName(QStringLiteral("edit1629"));
  auto* group = new QGroupBox(QStringLiteral("ソルバーの配列サイズの設定"), this);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("実数配列の大きさ"), m_pRealSize);
  form->addRow(QStringLiteral("整数配列の大きさ"), m_pIntSize);
  QDialogButtonBox* buttons = NewOkCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
}

int CSolverOptionDlg::DoModal() {
  m_pRealSize->setText(QString::number(m_nRealSize));
  m_pIntSize->setText(QString::number(m_nIntSize));
  return exec();
}

void CSolverOptionDlg::accept() {
  // The real size is read first, and the integer size only when that succeeded. Returning without
  // QDialog::accept keeps the dialog open, so the user can correct the entry.
  if (!ReadIntField(m_pRealSize, m_nRealSize) || !ReadIntField(m_pIntSize, m_nIntSize)) return;
  QDialog::accept();
}
