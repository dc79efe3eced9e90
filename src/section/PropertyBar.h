#pragma once
// A property bar of the section editor: the fields of one property kind,
// docked at the right of the editor, each control known by its number.
#include <QComboBox>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;

enum class BarControl {
  edit,       // a line edit
  number,     // the editable property-number combo
  kind,       // the kind combo
  material,   // the material combo, filled when it drops down
  direction,  // the nonlinear spring's direction list
  radio,      // a radio button of its group
  button,     // a push button
  caption,    // a text of its own, no control
};

struct BarField {
  int id;
  const char* label;
  BarControl type;
  const char* group = nullptr;  // the group box the field stands in
};

struct BarSpec {
  int kind;
  int templateId;
  int controlId;
  std::vector<BarField> fields;
};

// The specs of the five bars, in the order of the kind table's offered rows.
const std::vector<BarSpec>& PropertyBarSpecs();


class CPropertyBar : public QWidget {
  Q_OBJECT
 public:
  CPropertyBar(const BarSpec& spec, QWidget* parent = nullptr);

  int Kind() const { return m_nKind; }
  int ControlId() const { return m_nControlId; }
  QWidget* Control(int id) const;
  QComboBox* Combo(int id) const;

  // Texts of edits and combos, in UTF-8.
  std::string Text(int id) const;
  void SetText(int id, const std::string& text);
  // The fields as the editors read them (FieldExchange): a refused value
  // gives its message and the focus to its field, and the value stays.
  // A real field; what it showed when loaded it reads back unchanged.
  bool ReadReal(int id, double& value) const;
  // A whole-number field; empty reads 0.
  bool ReadInt(int id, int& value) const;
  // The property number (1153): a whole number of 1 or more (empty reads 0).
  bool ReadNumber(int& number) const;
  // A text that is stored (the comment).
  bool ReadText(int id, std::string& text) const;
  void SetInt(int id, int value);
  void SetReal(int id, double value);
  bool IsChecked(int id) const;
  void SetChecked(int id, bool on);
  // The material combo: the number inside its "[%3d]:" text, 0 when empty.
  int MaterialNumber() const;
  // Leaves exactly this text in the material combo, selected.
  void SetMaterialText(const std::string& text);
  // Everything the fields of the property hold, as one text (the kind combo,
  // which follows the bar on show, is not a field): equal texts, nothing changed.
  std::string FieldState() const;
  // Empties the fields, as the bar stands when made.
  void ClearFields();

 signals:
  // A push button: 1058 register, 1062 delete, 1357 section information.
  void command(int id);
  void kindSelected();
  void materialDropDown();

 private:
  QWidget* MakeControl(const BarField& field);
  std::string Label(int id) const;
  QLineEdit* Edit(int id) const;

  int m_nKind;
  int m_nControlId;
  std::map<int, QWidget*> m_controls;
  std::map<int, const char*> m_labels;
};
