/*
 * Asks for one spacing through a field bound to m_dSpacing: DoModal writes the caller's value into
 * it before the dialog shows, and OK closes the dialog only when the field reads back
 * successfully.
 */
#include "section/SpacingDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSpacingDlg::CSpacingDlg(QWidget* parent) : CIdDialog(parent) {
  setWindowTitle(QStringLiteral("a"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("ダイアフラムまたは横方向補剛材の間隔")));
  auto* edit = Add(1269, new QLineEdit);
  layout->addWidget(edit);
  m_fields.Real(edit, &m_dSpacing);
  QDialogButtonBox* buttons = OkCancelButtons();
  layout->addWidget(buttons);
}

int CSpacingDlg::DoModal() {
  m_fields.Show();
  return exec();
}

void CSpacingDlg::accept() {
  if (m_fields.Read()) QDialog::accept();
}
