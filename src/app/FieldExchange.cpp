/*
 * Moves numbers and texts between edit fields and the caller's variables so that an untouched
 * field gives back its exact value. A real's shown text and value are kept as dynamic properties
 * on the edit itself, so the free functions and CFieldExchange share them; a whole number's shown
 * text is kept in its Field. Int and Real bind fields, Show fills them and Read takes them back;
 * the bound edits and variables must outlive these calls.
 */
#include "app/FieldExchange.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include "app/DialogFields.h"
#include "platform/Codec.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

namespace {

// Where a field keeps what it showed.
constexpr char kShownText[] = "vornShownText";
constexpr char kShownValue[] = "vornShownValue";

void RememberShown(QLineEdit* edit, const QString& text, double value) {
  edit->setProperty(kShownText, text);
  edit->setProperty(kShownValue, value);
}

// The value the field showed, while its text is still what it showed.
bool StillShown(const QLineEdit* edit, double& value) {
  // A field that never showed a value has no such property, which reads as an empty string, so it
  // counts as unchanged while it is empty.
  if (edit->text() != edit->property(kShownText).toString()) return false;
  value = edit->property(kShownValue).toDouble();  // 0 for a field that showed none
  return true;
}

}  // namespace

QString EditorRealText(double value) { return QString::fromStdString(TrimZeros(FormatReal10(value))); }

QLineEdit* TypedEdit(QWidget* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(control);
}

void ShowRealField(QLineEdit* edit, double value) {
  const QString text = EditorRealText(value);
  edit->setText(text);
  RememberShown(edit, text, value);
}

void ClearRealField(QLineEdit* edit) {
  edit->clear();
  RememberShown(edit, QString(), 0.0);
}

bool ReadShownReal(QLineEdit* edit, double& value) {
  return StillShown(edit, value) || ReadRealField(edit, value);
}

bool PeekShownReal(const QLineEdit* edit, double& value) {
  return StillShown(edit, value) || ReadTypedReal(edit->text(), value);
}

bool ReadNumberBox(QLineEdit* edit, int& value, int low, int high, const std::string& outOfRange) {
  if (!edit->text().trimmed().isEmpty()) return ReadWholeField(edit, value, low, high, outOfRange);
  // An empty box stands for 0 and must still meet the range: with 1 to 99 it is refused, with 0 to
  // 99 it gives 0.
  if (0 < low || 0 > high) return RefuseField(edit, outOfRange.empty() ? IntRangeMessage(low, high) : outOfRange);
  value = 0;
  return true;
}

bool ReadStoredText(QLineEdit* edit, std::string& text) {
  const std::string typed = edit->text().toStdString();
  if (!vorn::IsCp932Encodable(typed)) return RefuseField(edit, vorn::kNotCp932Text);
  text = typed;
  return true;
}

// Just one of the two value pointers is set, and Show and Read tell a whole number from a real by
// it.
void CFieldExchange::Int(QLineEdit* edit, int* value, int min, int max) {
  m_fields.push_back({edit, value, nullptr, min, max, {}});
}

void CFieldExchange::Real(QLineEdit* edit, double* value) {
  m_fields.push_back({edit, nullptr, value, 0, 0, {}});
}

void CFieldExchange::Show() {
  for (Field& field : m_fields) {
    if (field.realValue) {
      ShowRealField(field.edit, *field.realValue);
      continue;
    }
    field.shown = QString::number(*field.intValue);
    field.edit->setText(field.shown);
  }
}

bool CFieldExchange::Read() {
  // Everything is read into these first and stored in a second loop, so a refusal midway leaves
  // the members as they were.
  std::vector<int> ints(m_fields.size());
  std::vector<double> reals(m_fields.size());
  for (size_t i = 0; i < m_fields.size(); ++i) {
    const Field& field = m_fields[i];
    if (!field.intValue) {
      reals[i] = *field.realValue;
      if (!ReadShownReal(field.edit, reals[i])) return false;
      continue;
    }
    ints[i] = *field.intValue;
    // Unchanged text skips the parser and keeps the member's present value, but the range test
    // below still applies, so a stored value out of range is refused even when nobody touched it.
    if (field.edit->text() != field.shown && !ReadIntField(field.edit, ints[i])) return false;
    if (ints[i] < field.min || ints[i] > field.max) return RefuseField(field.edit, IntRangeMessage(field.min, field.max));
  }
  for (size_t i = 0; i < m_fields.size(); ++i) {
    Field& field = m_fields[i];
    if (field.intValue) {
      *field.intValue = ints[i];
      field.shown = field.edit->text();
    } else {
      *field.realValue = reals[i];
      // The accepted text becomes the shown one, so a second Read without typing gives the same
      // value again.
      RememberShown(field.edit, field.edit->text(), reals[i]);
    }
  }
  return true;
}
