#include "section/IdDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include "platform/qt/DialogButtons.h"

QDialogButtonBox* CIdDialog::OkCancelButtons() {
  QDialogButtonBox* buttons = NewOkCancelButtons(this);
  Add(kIdOk, buttons->button(QDialogButtonBox::Ok));
  Add(kIdCancel, buttons->button(QDialogButtonBox::Cancel));
  return buttons;
}
