#pragma once
// The "OK" and "ｷｬﾝｾﾙ" buttons of a modal dialog.
#include <QDialogButtonBox>
#include <QString>

class QDialog;

// The buttons "OK" (the default, named "ok") and "ｷｬﾝｾﾙ" (named "cancel"),
// bound to the dialog's accept and reject. `okText` names a command in
// place of "OK" (a find dialog's "検索").
QDialogButtonBox* NewOkCancelButtons(QDialog* dialog, const QString& okText = QStringLiteral("OK"));
