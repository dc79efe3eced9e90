#pragma once
// Numbers typed into the fields of the model dialogs: shown as the model
// holds them, read back exactly, refused with a message (the dialog stays
// open) when they are no number or do not fit their card field.
#include <QString>
#include <climits>
#include <string>

class QLineEdit;
class QWidget;

// An empty edit field named for the tests and the layout.
QLineEdit* NewEditField(QWidget* parent, const char* name);

// A real in the form that reads back to the same double ("%.15g").
QString RealFieldText(double value);

// The one reading of a typed real: the whole text, blanks around it allowed,
// in the C form, and finite ("2.5x", "1,5", "nan" read not). Full-width
// characters read as the number they spell (vorn::TypedNumberText).
bool ReadTypedReal(const QString& text, double& value);
// The one reading of a typed whole number: the whole text, blanks around it
// allowed, in the C form. A point or an exponent may stand in it when the
// value is whole and an int holds it ("12.0", "1e3"); "2.5" and "2e10" read not.
bool ReadTypedInt(const QString& text, int& value);

// "<low> から <high> までの整数を入力してください。"
std::string IntRangeMessage(int low, int high);

// Reads a whole number (ReadTypedInt) from low to high: a text that is none
// gives "整数を入力してください。", a number outside them `outOfRange`
// (IntRangeMessage when empty); then the focus goes to the field and `value`
// stays as it was.
bool ReadWholeField(QLineEdit* edit, int& value, int low = INT_MIN, int high = INT_MAX,
                    const std::string& outOfRange = {});

// Refuses what a field holds: the message, then the focus on the field with
// its text selected (an edit, or an editable combo box's edit). Returns false.
bool RefuseField(QWidget* field, const std::string& message);

// Reads a real from an edit field. Text that is no number, or a value that
// the card's ten-character real field cannot hold, gives a message, puts the
// focus on the field and returns false; the value is left as it was.
bool ReadRealField(QLineEdit* edit, double& value);
// The same for an integer card field ("%5d", "%10d" in the long layout).
bool ReadIntField(QLineEdit* edit, int& value);
