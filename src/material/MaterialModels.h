#pragma once
// The nine material models of the material editor: the model combo's text,
// the material type code, the dialog bar and the transfer between the bar's
// controls and the material's fields.
#include <array>
#include <vector>

// An edit of a model bar and the material field it carries.
struct MaterialField {
  static constexpr int kE = -1;  // Young's modulus in place of a parameter
  int control;
  const char* label;
  int param;  // p0 .. p19, or kE
};

// Two radio buttons that store one parameter: `firstValue` when the first is
// on, `secondValue` otherwise. The first is shown on exactly for the stored
// values `firstShownA` and `firstShownB`.
struct MaterialRadio {
  int first;
  const char* firstLabel;
  int second;
  const char* secondLabel;
  int param;
  double firstValue;
  double secondValue;
  double firstShownA;
  double firstShownB;
};

// A line of a bar: a heading, then its fields in order. A heading without
// fields stands over the model's radio buttons.
struct MaterialBarLine {
  const char* heading;  // null for none
  std::vector<MaterialField> fields;
};

struct MaterialModel {
  const char* comboText;
  int type;
  int bar;
  std::vector<MaterialBarLine> lines;
  std::vector<MaterialRadio> radios;
  std::vector<MaterialField> stiffness;  // read-only slopes of the stress-strain points
  bool derivedE;  // E = p0 / p1 when the bars are read
};

inline constexpr int kMaterialModelCount = 9;
const std::array<MaterialModel, kMaterialModelCount>& MaterialModels();

// The model index of a type code, -1 when the type has no model.
int IndexOfMaterialModel(int type);
// The type code of a model index, -1 outside 0 to 8.
int MaterialModelType(int index);
// The field of a model that carries p1 (the divisor of a derived E); null when none.
const MaterialField* MaterialDivisorField(const MaterialModel& model);
