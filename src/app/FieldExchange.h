#pragma once
// The numbers of an editor dialog's edit fields: shown as the editors show
// reals (TrimZeros of FormatReal10), read back through the dialogs' field
// readers, all or none. A field whose text was not touched keeps the exact
// value it showed, so that opening a dialog and pressing OK never rounds a
// value to the ten characters of its field.
//
// The editors' own boxes (outside their grids) are read by the same rules,
// through the functions below: no box reads its text by itself.
#include <QString>
#include <climits>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

// A real as the editors show it: "1.5", "100.", "0".
QString EditorRealText(double value);

// The edit a control is typed into: a line edit, or an editable combo box's
// edit; null for any other control.
QLineEdit* TypedEdit(QWidget* control);

// Shows a real in a field (EditorRealText). The field remembers the value:
// while its text stays as shown it reads back exactly this value, never the
// rounded text. A field that has shown no value stands, empty, for the 0 of
// a new record.
void ShowRealField(QLineEdit* edit, double value);
// Empties the field, which then stands for 0 again.
void ClearRealField(QLineEdit* edit);
// The field's real: the value it showed while its text is unchanged, else
// the typed text as the dialogs read it (ReadRealField: a text that is no
// number or that no card can carry gives a message and the focus; false).
bool ReadShownReal(QLineEdit* edit, double& value);
// The same without a word, for what only shows the value (a graph, a
// derived field): false, and `value` as it was, for a text that reads not.
bool PeekShownReal(const QLineEdit* edit, double& value);

// A number box of an editor, read as ReadWholeField reads a dialog's field,
// but an empty box reads 0 (the number of a new record), which its range
// then refuses with `outOfRange`.
bool ReadNumberBox(QLineEdit* edit, int& value, int low = INT_MIN, int high = INT_MAX,
                   const std::string& outOfRange = {});

// A text that is stored: refused, with the message the whole program gives,
// when the Shift-JIS code page cannot hold it; the focus goes to the field.
bool ReadStoredText(QLineEdit* edit, std::string& text);

class CFieldExchange {
 public:
  void Int(QLineEdit* edit, int* value, int min = INT_MIN, int max = INT_MAX);
  void Real(QLineEdit* edit, double* value);

  // The members into their fields.
  void Show();
  // The fields into their members, all or none: the first field that does
  // not read gets a message and the focus, and no member changes.
  bool Read();

 private:
  struct Field {
    QLineEdit* edit;
    int* intValue;
    double* realValue;
    int min, max;
    QString shown;
  };
  std::vector<Field> m_fields;
};
