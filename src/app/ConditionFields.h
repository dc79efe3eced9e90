#pragma once
// The number fields of the analysis-condition dialogs: shown in the form the
// dialogs give them, read back on OK, refused with a message (the dialog
// stays open and the field gets the focus) when they hold no number or one
// outside the field's range.
#include <QString>
#include <climits>

class QLineEdit;

QString IntConditionText(int value);
// A real as the dialogs show it by default ("%.15g", which reads back exactly).
QString RealConditionText(double value);
// A tolerance: its ten-character card form without trailing zeros.
QString ToleranceConditionText(double value);

bool ReadIntCondition(QLineEdit* edit, int& value, int low = INT_MIN, int high = INT_MAX);
bool ReadRealCondition(QLineEdit* edit, double& value);
