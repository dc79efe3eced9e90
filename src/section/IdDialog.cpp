/*
 * Registers the standard OK and cancel buttons under item numbers 1 and 2, so Control finds them,
 * and passes the dialog's events through GuardedEvent.
 */
#include "section/IdDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/qt/DialogButtons.h"
#include "platform/qt/Guarded.h"

bool CIdDialog::event(QEvent* event) {
  return vorn::GuardedEvent(event, [&] { return QDialog::event(event); });
}

QDialogButtonBox* CIdDialog::OkCancelButtons() {
  QDialogButtonBox* buttons = NewOkCancelButtons(this);
  Add(kIdOk, buttons->button(QDialogButtonBox::Ok));
  Add(kIdCancel, buttons->button(QDialogButtonBox::Cancel));
  return buttons;
}
