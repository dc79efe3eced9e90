#pragma once
// Numbers typed into the fields of the model dialogs: shown as the model
// holds them, read back exactly, refused with a message (the dialog stays
// open) when they are no number or do not fit their card field.
#include <QString>

class QLineEdit;
class QWidget;

// An empty edit field named for the tests and the layout.
QLineEdit* NewEditField(QWidget* parent, const char* name);

// A real in the form that reads back to the same double ("%.15g").
QString RealFieldText(double value);

// Reads a real from an edit field. Text that is no number, or a value that
// the card's ten-character real field cannot hold, gives a message, puts the
// focus on the field and returns false; the value is left as it was.
bool ReadRealField(QLineEdit* edit, double& value);
// The same for an integer card field ("%5d", "%10d" in the long layout).
bool ReadIntField(QLineEdit* edit, int& value);
