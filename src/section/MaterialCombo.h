#pragma once
// The material lists of the section dialogs: one entry per material row of
// the model, empty rows passed over, each entry carrying its material number.
class CMaterialsTable;
class QComboBox;

// The material filters of the polar block dialog.
enum MaterialFilter { kAllMaterials = 0, kConcreteOnly = 1, kSteelOnly = 2, kShearOnly = 3 };
bool FilterAdmits(int filter, int materialType);

struct MaterialListStyle {
  const char* format;  // "%d" for the number, "%s" for the label
  int filter = kAllMaterials;
  bool sorted = false;  // entries in text order, else in table order
};

// Empties the combo and lists the admitted materials; the entry of material
// `selected` is selected, none when no entry has that number.
void FillMaterialCombo(QComboBox& combo, const CMaterialsTable* table, const MaterialListStyle& style, int selected);
// The material number of the selected entry; 0 with none selected.
int SelectedMaterial(const QComboBox& combo);
