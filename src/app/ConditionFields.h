#pragma once
// What the analysis-condition dialogs add to the dialog fields: the
// tolerances in their card form, and integers checked against a range.
#include <QString>

class QLineEdit;

// A tolerance: its ten-character card form without trailing zeros.
QString ToleranceFieldText(double value);

// Reads an integer field (ReadIntField) and refuses, with a message that
// keeps the dialog open, a value outside low to high.
bool ReadIntInRange(QLineEdit* edit, int& value, int low, int high);
