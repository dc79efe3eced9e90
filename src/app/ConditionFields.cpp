#include "app/ConditionFields.h"

#include <QLineEdit>
#include <cmath>

#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "records/CardFormat.h"

namespace {

bool Refuse(QLineEdit* edit, const std::string& message) {
  vorn::CurrentPrompts().Message(message, vorn::Buttons::ok, vorn::Icon::warning);
  edit->setFocus();
  edit->selectAll();
  return false;
}

}  // namespace

QString IntConditionText(int value) { return QString::number(value); }

QString RealConditionText(double value) { return QString::fromStdString(vorn::StrFormat("%.15g", value)); }

QString ToleranceConditionText(double value) { return QString::fromStdString(TrimZeros(FormatReal10(value))); }

bool ReadIntCondition(QLineEdit* edit, int& value, int low, int high) {
  bool ok = false;
  const int typed = edit->text().trimmed().toInt(&ok);
  if (!ok) return Refuse(edit, "整数を入力してください。");
  if (typed < low || typed > high)
    return Refuse(edit, vorn::StrFormat("%d から %d までの整数を入力してください。", low, high));
  value = typed;
  return true;
}

bool ReadRealCondition(QLineEdit* edit, double& value) {
  bool ok = false;
  const double typed = edit->text().trimmed().toDouble(&ok);  // the C form, whatever the locale
  if (!ok || !std::isfinite(typed)) return Refuse(edit, "数値を入力してください。");
  value = typed;
  return true;
}
