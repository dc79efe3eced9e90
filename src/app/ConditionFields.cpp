#include "app/ConditionFields.h"

#include <QLineEdit>

#include "app/DialogFields.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "records/CardFormat.h"

QString ToleranceFieldText(double value) { return QString::fromStdString(TrimZeros(FormatReal10(value))); }

bool ReadIntInRange(QLineEdit* edit, int& value, int low, int high) {
  int typed = value;
  if (!ReadIntField(edit, typed)) return false;
  if (typed < low || typed > high) {
    vorn::CurrentPrompts().Message(vorn::StrFormat("%d から %d までの整数を入力してください。", low, high),
                                   vorn::Buttons::ok, vorn::Icon::warning);
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  value = typed;
  return true;
}
