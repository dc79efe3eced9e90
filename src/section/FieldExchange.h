#pragma once
// The numbers of an editor dialog's edit fields: shown as the editors show
// reals (TrimZeros of FormatReal10), read back through the dialogs' field
// readers, all or none. A field whose text was not touched keeps the exact
// value it showed, so that opening a dialog and pressing OK never rounds a
// value to the ten characters of its field.
#include <QString>
#include <climits>
#include <vector>

class QLineEdit;

// A real as the editors show it: "1.5", "100.", "0".
QString EditorRealText(double value);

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
