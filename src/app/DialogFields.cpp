#include "app/DialogFields.h"

#include <QLineEdit>
#include <cmath>

#include "platform/NumberText.h"
#include "platform/Prompts.h"
#include "records/CardFormat.h"

namespace {

bool Refuse(QLineEdit* edit, const char* message) {
  vorn::CurrentPrompts().Message(message, vorn::Buttons::ok, vorn::Icon::warning);
  edit->setFocus();
  edit->selectAll();
  return false;
}

}  // namespace

QLineEdit* NewEditField(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QString RealFieldText(double value) { return QString::fromStdString(vorn::StrFormat("%.15g", value)); }

bool ReadRealField(QLineEdit* edit, double& value) {
  bool ok = false;
  const double typed = edit->text().trimmed().toDouble(&ok);  // always the C form
  if (!ok || !std::isfinite(typed)) return Refuse(edit, "数値を入力してください。");
  if (FormatReal10(typed).size() > 10) return Refuse(edit, "数値が大きすぎます。");
  value = typed;
  return true;
}

bool ReadIntField(QLineEdit* edit, int& value) {
  bool ok = false;
  const int typed = edit->text().trimmed().toInt(&ok);
  if (!ok) return Refuse(edit, "整数を入力してください。");
  if (CardIntField(typed).size() > static_cast<size_t>(CardIntWidth()))
    return Refuse(edit, "数値が大きすぎます。");
  value = typed;
  return true;
}
