#include "section/FieldExchange.h"

#include <QLineEdit>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "records/CardFormat.h"

namespace {

// The whole text, blanks around it and a leading "+" allowed.
template <class Number>
bool ParseWhole(const QString& text, Number& value) {
  std::string s = text.trimmed().toStdString();
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return false;
  Number parsed{};
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), parsed);
  if (error != std::errc() || end != s.data() + s.size()) return false;
  if constexpr (std::is_floating_point_v<Number>)
    if (!std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

void Refuse(QLineEdit* edit, const std::string& text) {
  vorn::CurrentPrompts().Message(text, vorn::Buttons::ok, vorn::Icon::warning);
  edit->setFocus();
  edit->selectAll();
}

}  // namespace

QString RealFieldText(double value) { return QString::fromStdString(TrimZeros(FormatReal10(value))); }

void CFieldExchange::Int(QLineEdit* edit, int* value, int min, int max) {
  m_fields.push_back({edit, value, nullptr, min, max, {}});
}

void CFieldExchange::Real(QLineEdit* edit, double* value) {
  m_fields.push_back({edit, nullptr, value, 0, 0, {}});
}

void CFieldExchange::Show() {
  for (Field& field : m_fields) {
    field.shown = field.intValue ? QString::number(*field.intValue) : RealFieldText(*field.realValue);
    field.edit->setText(field.shown);
  }
}

bool CFieldExchange::Read() {
  std::vector<int> ints(m_fields.size());
  std::vector<double> reals(m_fields.size());
  for (size_t i = 0; i < m_fields.size(); ++i) {
    const Field& field = m_fields[i];
    const QString text = field.edit->text();
    if (field.intValue) {
      ints[i] = *field.intValue;
      if (text != field.shown && !ParseWhole(text, ints[i])) {
        Refuse(field.edit, "整数を入力してください。");
        return false;
      }
      if (ints[i] < field.min || ints[i] > field.max) {
        Refuse(field.edit, vorn::StrFormat("%d から %d までの整数を入力してください。", field.min, field.max));
        return false;
      }
    } else {
      reals[i] = *field.realValue;
      if (text != field.shown && !ParseWhole(text, reals[i])) {
        Refuse(field.edit, "数値を入力してください。");
        return false;
      }
    }
  }
  for (size_t i = 0; i < m_fields.size(); ++i) {
    Field& field = m_fields[i];
    if (field.intValue)
      *field.intValue = ints[i];
    else
      *field.realValue = reals[i];
    field.shown = field.edit->text();
  }
  return true;
}
