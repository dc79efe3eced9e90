#pragma once
// The number fields of the analysis-condition dialogs: shown in the form the
// dialogs give them, read back on OK, refused with a message (the dialog
// stays open and the field gets the focus) when they hold no number or one
// outside the field's range.
#include <QString>
#include <climits>

class QLineEdit;

QString IntFieldText(int value);
// A real as the dialogs show it by default ("%.15g", which reads back exactly).
QString RealFieldText(double value);
// A tolerance: its ten-character card form without trailing zeros.
QString ToleranceFieldText(double value);

bool ReadIntField(QLineEdit* edit, int& value, int low = INT_MIN, int high = INT_MAX);
bool ReadRealField(QLineEdit* edit, double& value);
