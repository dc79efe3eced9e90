/*
 * Builds a panel of input controls from a table of field specs and gives typed access to them by
 * control number. The constructor walks the fields of one spec, groups them into boxes and has
 * MakeControl enter each control in m_controls. Later reads and writes all go through that map, so
 * the same calls serve every bar, whatever fields it has. What the user does leaves as the signals
 * command, kindSelected and materialDropDown; the bar itself touches no record of the model.
 */
#include "section/PropertyBar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/DialogBar.h"
#include "app/FieldExchange.h"
#include "platform/NumberText.h"
#include "platform/qt/Guarded.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Q(const char* s) { return QString::fromUtf8(s); }

const char* const kVector = "要素座標定義ﾍﾞｸﾄﾙ";
const char* const kDamping = "要素減衰";

// Puts 1153 and 1064 at the head of each bar's fields; only the caption of the number differs.
// ReadNumber counts on 1153 being there.
std::vector<BarField> Common(const char* numberLabel) {
  return {{1153, numberLabel, BarControl::number}, {1064, "種類", BarControl::kind}};
}

// Takes the first list by value, so the result is an extended copy and the caller's list stays as
// it was.
std::vector<BarField> Join(std::vector<BarField> a, std::initializer_list<BarField> b) {
  a.insert(a.end(), b);
  return a;
}

}  // namespace

// A number is unique only within its bar, the captions' 0 aside: 1137 is Ｉｚ in the bar of kind 4
// but KZY in that of kind 1. Read a number together with Kind(). Fields of one group must stand
// next to each other, since the constructor opens a new box whenever the group changes.
const std::vector<BarSpec>& PropertyBarSpecs() {
  using C = BarControl;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<BarSpec> specs = {
      {0, 145, 100,
       Join(Common("特性番号"),
            {{1066, "材料", C::material}, {1154, "ｺﾒﾝﾄ", C::edit},
             {1130, "Vx", C::edit, kVector}, {1132, "Vy", C::edit, kVector}, {1134, "Vz", C::edit, kVector},
             {1140, "減衰比", C::edit, kDamping}, {1142, "基準振動数(Hz)", C::edit, kDamping},
             {1282, "剛性比例型", C::radio, "タイプ"}, {1283, "質量比例型", C::radio, "タイプ"},
             {1284, "等価減衰", C::radio, "タイプ"},
             {0, "有効ねじり係数", C::caption, "補正係数"}, {1124, "Kx", C::edit, "補正係数"},
             {0, "有効せん断係数", C::caption, "補正係数"}, {1127, "Ky", C::edit, "補正係数"},
             {1129, "Kz", C::edit, "補正係数"}, {1357, "断面情報...", C::button}})},
      {4, 164, 104,
       Join(Common("断面番号"),
            {{1066, "材料", C::material}, {1154, "ｺﾒﾝﾄ", C::edit},
             {1291, "断面積", C::edit, "断面特性"}, {1128, "Ｉｙ", C::edit, "断面特性"},
             {1137, "Ｉｚ", C::edit, "断面特性"}, {1139, "J", C::edit, "断面特性"},
             {1127, "Ky", C::edit, "断面特性"}, {1129, "Kz", C::edit, "断面特性"},
             {1130, "Vx", C::edit, kVector}, {1132, "Vy", C::edit, kVector}, {1134, "Vz", C::edit, kVector},
             {1140, "減衰比", C::edit, kDamping}, {1142, "基準振動数(Hz)", C::edit, kDamping},
             {1282, "剛性比例型", C::radio, kDamping}, {1283, "質量比例型", C::radio, kDamping},
             {1284, "等価減衰", C::radio, kDamping}})},
      {1, 147, 101,
       Join(Common("断面番号"),
            {{1154, "ｺﾒﾝﾄ", C::edit},
             {1124, "Kx", C::edit, "バネ定数"}, {1127, "Ky", C::edit, "バネ定数"}, {1129, "Kz", C::edit, "バネ定数"},
             {1131, "KMx", C::edit, "バネ定数"}, {1133, "KMy", C::edit, "バネ定数"},
             {1136, "KMz", C::edit, "バネ定数"}, {1134, "KYZ", C::edit, "バネ定数"},
             {1137, "KZY", C::edit, "バネ定数"},
             {1147, "Vx", C::edit, kVector}, {1150, "Vy", C::edit, kVector}, {1152, "Vz", C::edit, kVector},
             {1118, "バネ要素", C::radio, "要素の種類"}, {1121, "粘性要素", C::radio, "要素の種類"}})},
      {2, 148, 102,
       Join(Common("断面番号"),
            {{1154, "ｺﾒﾝﾄ", C::edit}, {1065, "方向", C::direction}, {1155, "Pd（Pyではない）", C::edit},
             {1157, "二次剛性", C::edit}, {1125, "一次剛性/二次剛性", C::edit},
             {1130, "Vx", C::edit, kVector}, {1132, "Vy", C::edit, kVector}, {1134, "Vz", C::edit, kVector}})},
      {9, 263, 110, Join(Common("断面番号"), {{1154, "ｺﾒﾝﾄ", C::edit}, {1627, "主節点番号", C::edit}})},
  };
  return specs;
}

// Lays out the two command buttons, then the fields in spec order, and ends with ClearFields so
// that a new bar and a cleared one look the same. The spec is not kept: only its two ids and the
// label pointers are.
CPropertyBar::CPropertyBar(const BarSpec& spec, QWidget* parent)
    : QWidget(parent), m_nKind(spec.kind), m_nControlId(spec.controlId) {
  setObjectName(QStringLiteral("bar%1").arg(spec.controlId));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);

  auto* buttons = new QHBoxLayout;
  for (auto [id, text] : {std::pair{1058, "登録"}, std::pair{1062, "削除"}}) {
    auto* button = new QPushButton(Q(text), this);
    button->setObjectName(QStringLiteral("c%1").arg(id));
    // The number is copied into the handler, as the loop variable is gone by the time of a click.
    vorn::Connect(button, &QPushButton::clicked, this, [this, id = id] { emit command(id); });
    // These two get no entry in m_labels, so Label returns an empty text for them.
    m_controls[id] = button;
    buttons->addWidget(button);
  }
  column->addLayout(buttons);

  QFormLayout* form = new QFormLayout;
  column->addLayout(form);
  QGroupBox* box = nullptr;
  const char* boxTitle = nullptr;
  // Three cases: no group closes the open box and starts a fresh form in the column, a new title
  // opens a box with its own form, and a repeated title goes on in the current form.
  for (const BarField& field : spec.fields) {
    if (!field.group) {
      box = nullptr, boxTitle = nullptr;
      form = new QFormLayout;
      column->addLayout(form);
    } else if (!boxTitle || std::string(boxTitle) != field.group) {
      box = new QGroupBox(Q(field.group), this);
      boxTitle = field.group;
      form = new QFormLayout(box);
      column->addWidget(box);
    }
    QWidget* owner = box ? static_cast<QWidget*>(box) : this;
    // Captions carry number 0 and have no control, so they must be dealt with before MakeControl,
    // which names and registers what it creates.
    if (field.type == BarControl::caption) {
      form->addRow(new QLabel(Q(field.label), owner));
      continue;
    }
    QWidget* control = MakeControl(field);
    // Radio buttons exclude each other among siblings of one parent. With the group box as parent,
    // a choice in one group leaves the radios outside it alone.
    control->setParent(owner);
    // These show their label on themselves, so the row gets no label of its own.
    if (field.type == BarControl::radio || field.type == BarControl::button)
      form->addRow(control);
    else
      form->addRow(Q(field.label), control);
  }
  // Takes up the spare height, so the fields stay together at the top.
  column->addStretch(1);
  // Must come last, as it works on the controls already registered.
  ClearFields();
}

// Creates the control for a field's type, connects its signal where it has one, and registers
// control and label under the field's number. The control has no parent yet; the constructor gives
// it one.
QWidget* CPropertyBar::MakeControl(const BarField& field) {
  QWidget* control = nullptr;
  const int id = field.id;
  switch (field.type) {
    case BarControl::edit: control = new QLineEdit; break;
    case BarControl::number: {
      auto* combo = new QComboBox;
      combo->setEditable(true);
      control = combo;
      break;
    }
    case BarControl::kind: {
      auto* combo = new QComboBox;
      // activated fires only on a choice by the user, so selecting a kind from code does not come
      // back as kindSelected.
      vorn::Connect(combo, &QComboBox::activated, this, [this] { emit kindSelected(); });
      control = combo;
      break;
    }
    case BarControl::material: {
      auto* combo = new CDropDownCombo;
      // The combo starts without items; the signal lets the listener fill it at the moment it
      // opens.
      connect(combo, &CDropDownCombo::droppedDown, this, &CPropertyBar::materialDropDown);
      control = combo;
      break;
    }
    case BarControl::direction: {
      auto* combo = new QComboBox;
      for (const char* d : {"Kx", "Ky", "Kz", "KMx", "KMy", "KMz"}) combo->addItem(Q(d));
      // Qt selects the first item added to an empty combo; -1 undoes that, so no direction shows
      // until one is set.
      combo->setCurrentIndex(-1);
      control = combo;
      break;
    }
    case BarControl::radio: control = new QRadioButton(Q(field.label)); break;
    case BarControl::button: {
      auto* button = new QPushButton(Q(field.label));
      vorn::Connect(button, &QPushButton::clicked, this, [this, id] { emit command(id); });
      control = button;
      break;
    }
    case BarControl::caption: break;
  }
  // The object name follows the number, such as c1066 for the material combo, so a control can
  // also be found by name.
  control->setObjectName(QStringLiteral("c%1").arg(id));
  m_controls[id] = control;
  m_labels[id] = field.label;
  return control;
}

// Null for a number this bar lacks. Text, SetText, IsChecked and SetChecked build on that: they
// read as empty or unchecked, or do nothing.
QWidget* CPropertyBar::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

QComboBox* CPropertyBar::Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }

std::string CPropertyBar::Text(int id) const {
  QWidget* control = Control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText().toStdString();
  return {};
}

void CPropertyBar::SetText(int id, const std::string& text) {
  QWidget* control = Control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(Q(text));
  // An editable combo takes any text. One that is not editable only selects an item with this text
  // and stays as it is when there is none.
  if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentText(Q(text));
}

QLineEdit* CPropertyBar::Edit(int id) const { return TypedEdit(Control(id)); }

bool CPropertyBar::ReadReal(int id, double& value) const { return ReadShownReal(Edit(id), value); }

bool CPropertyBar::ReadInt(int id, int& value) const { return ReadNumberBox(Edit(id), value); }

bool CPropertyBar::ReadNumber(int& number) const {
  // The accepted range is 1 to INT_MAX. The refusal message uses the bar's own caption, 特性番号 for
  // kind 0 and 断面番号 for the others.
  return ReadNumberBox(Edit(1153), number, 1, INT_MAX, RefusedNumberMessage(Label(1153)));
}

bool CPropertyBar::ReadText(int id, std::string& text) const { return ReadStoredText(Edit(id), text); }

std::string CPropertyBar::Label(int id) const {
  const auto label = m_labels.find(id);
  // A null label also gives an empty text, since a std::string cannot be built from a null
  // pointer.
  return label == m_labels.end() || !label->second ? "" : label->second;
}

void CPropertyBar::SetInt(int id, int value) { SetText(id, vorn::StrFormat("%d", value)); }
// The counterpart of ReadReal: both hand the same edit to the field exchange, which shows the
// value here and reads it there.
void CPropertyBar::SetReal(int id, double value) { ShowRealField(Edit(id), value); }

bool CPropertyBar::IsChecked(int id) const {
  auto* button = qobject_cast<QAbstractButton*>(Control(id));
  return button && button->isChecked();
}

void CPropertyBar::SetChecked(int id, bool on) {
  if (auto* button = qobject_cast<QAbstractButton*>(Control(id))) button->setChecked(on);
}

int CPropertyBar::MaterialNumber() const {
  const std::string text = Text(1066);
  // Skips the opening bracket: "[  7]:" is parsed from "  7]:" and gives 7.
  return text.empty() ? 0 : vorn::TextToInt(std::string_view(text).substr(1));
}

// The material combo is not editable, so a text can only show as an item. The old items are
// dropped and this one becomes the whole list until the combo is filled again.
void CPropertyBar::SetMaterialText(const std::string& text) {
  QComboBox* combo = Combo(1066);
  if (!combo) return;
  combo->clear();
  combo->addItem(Q(text));
  combo->setCurrentIndex(0);
}

std::string CPropertyBar::FieldState() const {
  std::string state;
  // The map runs in ascending number, so two states of one bar list their controls in the same
  // order and can be compared as plain text.
  for (const auto& [id, control] : m_controls)
    if (id != 1064) state += InputState(*control) + '\n';
  return state;
}

// Empties by control type, then by number for the combos, which the line-edit cast does not catch.
// The kind combo 1064 is left alone.
void CPropertyBar::ClearFields() {
  for (const auto& [id, control] : m_controls) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) ClearRealField(edit);
    // Only the typed text goes; the numbers in the drop-down list stay.
    if (id == 1153) Combo(id)->setEditText(QString());
    if (id == 1066) Combo(id)->clear();
    if (id == 1065) Combo(id)->setCurrentIndex(-1);
  }
  // The first radio of each group checked, as a new record reads 0.
  for (int id : {1282, 1118})
    if (m_controls.count(id)) SetChecked(id, true);
}
