/*
 * Moves numbers between dialog fields and the model's values. Typed text is first brought to plain
 * number characters, then parsed, and the field readers add the range or card width limits. A
 * refusal passes through RefuseField, and the caller's value is written only after the last check,
 * so a refused field leaves it as it was.
 */
#include "app/DialogFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <climits>
#include <cmath>

#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "records/CardFormat.h"

bool RefuseField(QWidget* field, const std::string& message) {
  vorn::CurrentPrompts().Message(message, vorn::Buttons::ok, vorn::Icon::warning);
  field->setFocus();
  // An editable combo box keeps its text in an inner line edit, so the selection has to go there.
  // Other widgets just get the focus.
  if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) field = combo->lineEdit();
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
  return false;
}

namespace {

// The typed text in the ASCII characters of the number it spells.
QString SpelledNumber(const QString& text) {
  return QString::fromStdString(vorn::TypedNumberText(text.toStdString())).trimmed();
}

}  // namespace

bool ReadTypedReal(const QString& text, double& value) {
  bool ok = false;
  const double typed = SpelledNumber(text).toDouble(&ok);  // always the C form
  if (!ok || !std::isfinite(typed)) return false;
  value = typed;
  return true;
}

bool ReadTypedInt(const QString& text, int& value) {
  bool ok = false;
  const int plain = SpelledNumber(text).toInt(&ok);
  if (ok) {
    value = plain;
    return true;
  }
  // Text such as "12.0" fails toInt but parses as the real 12, which equals its truncation and
  // becomes 12. "1e10" is whole too but lies above INT_MAX. The range test must come before the
  // cast, because converting a double outside int's range is undefined.
  double typed = 0.0;
  if (!ReadTypedReal(text, typed) || typed != std::trunc(typed) || typed < INT_MIN || typed > INT_MAX) return false;
  value = static_cast<int>(typed);
  return true;
}

std::string IntRangeMessage(int low, int high) {
  return vorn::StrFormat("%d から %d までの整数を入力してください。", low, high);
}

bool ReadWholeField(QLineEdit* edit, int& value, int low, int high, const std::string& outOfRange) {
  int typed = 0;
  if (!ReadTypedInt(edit->text(), typed)) return RefuseField(edit, "整数を入力してください。");
  // Both limits are themselves accepted.
  if (typed < low || typed > high) return RefuseField(edit, outOfRange.empty() ? IntRangeMessage(low, high) : outOfRange);
  value = typed;
  return true;
}

QLineEdit* NewEditField(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QString RealFieldText(double value) { return QString::fromStdString(vorn::StrFormat("%.15g", value)); }

bool ReadRealField(QLineEdit* edit, double& value) {
  double typed = 0.0;
  if (!ReadTypedReal(edit->text(), typed)) return RefuseField(edit, "数値を入力してください。");
  // The length of the card text decides here, not the magnitude of the number.
  if (FormatReal10(typed).size() > 10) return RefuseField(edit, "数値が大きすぎます。");
  value = typed;
  return true;
}

bool ReadIntField(QLineEdit* edit, int& value) {
  int typed = 0;
  if (!ReadTypedInt(edit->text(), typed)) return RefuseField(edit, "整数を入力してください。");
  // A printf width such as "%5d" is a minimum, so 123456 comes out with six characters and does
  // not fit a width of 5.
  if (CardIntField(typed).size() > static_cast<size_t>(CardIntWidth()))
    return RefuseField(edit, "数値が大きすぎます。");
  value = typed;
  return true;
}
