#include "section/IdDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* CIdDialog::OkCancelButtons() {
  auto* buttons = new QDialogButtonBox;
  Add(kIdOk, buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole))->setDefault(true);
  Add(kIdCancel, buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  return buttons;
}
