/*
 * Binds line edits to ints and doubles through raw pointers, so the widgets and variables must
 * stay alive while the exchange is used. Show writes the values out and remembers each text. Read
 * compares the fields with those texts, gathers the results in temporaries and stores them only
 * after the last field has passed.
 */
#include "section/FieldExchange.h"

#include <QLineEdit>

#include "app/DialogFields.h"
#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "records/CardFormat.h"

QString EditorRealText(double value) { return QString::fromStdString(TrimZeros(FormatReal10(value))); }

void CFieldExchange::Int(QLineEdit* edit, int* value, int min, int max) {
  m_fields.push_back({edit, value, nullptr, min, max, {}});
}

void CFieldExchange::Real(QLineEdit* edit, double* value) {
  m_fields.push_back({edit, nullptr, value, 0, 0, {}});
}

void CFieldExchange::Show() {
  for (Field& field : m_fields) {
    field.shown = field.intValue ? QString::number(*field.intValue) : EditorRealText(*field.realValue);
    field.edit->setText(field.shown);
  }
}

bool CFieldExchange::Read() {
  std::vector<int> ints(m_fields.size());
  std::vector<double> reals(m_fields.size());
  for (size_t i = 0; i < m_fields.size(); ++i) {
    const Field& field = m_fields[i];
    const bool typed = field.edit->text() != field.shown;
    if (!field.intValue) {
      reals[i] = *field.realValue;
      if (typed && !ReadRealField(field.edit, reals[i])) return false;
      continue;
    }
    ints[i] = *field.intValue;
    if (typed && !ReadIntField(field.edit, ints[i])) return false;
    // The range also applies to an untouched field, so an int that was already outside min..max
    // when shown is refused here too.
    if (ints[i] < field.min || ints[i] > field.max) {
      vorn::CurrentPrompts().Message(vorn::StrFormat("%d から %d までの整数を入力してください。", field.min, field.max),
                                     vorn::Buttons::ok, vorn::Icon::warning);
      field.edit->setFocus();
      field.edit->selectAll();
      return false;
    }
  }
  for (size_t i = 0; i < m_fields.size(); ++i) {
    Field& field = m_fields[i];
    if (field.intValue)
      *field.intValue = ints[i];
    else
      *field.realValue = reals[i];
    // The accepted text becomes the new baseline, so another Read without edits does not parse it
    // again.
    field.shown = field.edit->text();
  }
  return true;
}
