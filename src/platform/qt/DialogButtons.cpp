/*
 * Builds a dialog's two-button box as a child of the dialog, which thus owns it, and ties its
 * outcomes to closing the dialog.
 */
#include "platform/qt/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/qt/Guarded.h"

QDialogButtonBox* NewOkCancelButtons(QDialog* dialog, const QString& okText) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setText(okText);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  cancel->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  cancel->setObjectName(QStringLiteral("cancel"));
  // Connected through the guard, so an exception thrown while the dialog closes is reported and
  // not passed through Qt.
  vorn::Connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  vorn::Connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}
