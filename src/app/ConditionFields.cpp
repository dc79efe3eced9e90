/*
 * Formats tolerances for display and reads range-checked integers; typing goes into a local copy,
 * so a refused entry leaves the caller's value as it was.
 */
#include "app/ConditionFields.h"

#include <QLineEdit>

#include "app/DialogFields.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

QString ToleranceFieldText(double value) { return QString::fromStdString(TrimZeros(FormatReal10(value))); }

bool ReadIntInRange(QLineEdit* edit, int& value, int low, int high) {
  int typed = value;
  if (!ReadIntField(edit, typed)) return false;
  if (typed < low || typed > high) return RefuseField(edit, IntRangeMessage(low, high));
  value = typed;
  return true;
}
