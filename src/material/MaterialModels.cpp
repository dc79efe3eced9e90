/*
 * Keeps one constant table that ties a material type code to its bar, fields, radio buttons and
 * slopes, and answers lookups on it by type, by index and by parameter. A model's index is its
 * place in the table, so the lookups by type and by index undo each other for the listed types.
 */
#include "material/MaterialModels.h"

namespace {

using F = MaterialField;
constexpr int E = MaterialField::kE;

// The stress-strain points of the multilinear steels.
const std::vector<F> kPoints3 = {{1067, "σ1y", 0}, {1068, "ε1", 1}, {1070, "σ2y", 2},
                                 {1069, "ε2", 3},  {1071, "σ3y", 4}, {1072, "ε3", 5}};
// Slopes are shown, not stored: the 0 in each entry is a filler, not parameter p0, and
// MaterialDivisorField does not search this list.
const std::vector<F> kStiffness3 = {
    {1073, "K1", 0}, {1074, "K2", 0}, {1288, "K2/K1", 0}, {1075, "K3", 0}, {1077, "K3/K1", 0}};

// Extends the three-point list, so p0 to p5 keep their meaning; point n has its stress in p(2n-2)
// and its strain in p(2n-1), as point 4 in p6 and p7.
std::vector<F> Points5() {
  std::vector<F> points = kPoints3;
  points.insert(points.end(), {{1109, "σ4y", 6}, {1111, "ε4", 7}, {1115, "σ5y", 8}, {1116, "ε5", 9}});
  return points;
}

std::vector<F> Stiffness5() {
  std::vector<F> slopes = kStiffness3;
  slopes.insert(slopes.end(), {{1076, "K4", 0}, {1078, "K4/K1", 0}, {1092, "K5", 0}, {1094, "K5/K1", 0}});
  return slopes;
}

const std::vector<F> kAsymmetric = {{1649, "σyp", 0}, {1647, "εyp", 1}, {1650, "σym", 2},
                                    {1648, "εym", 3}, {1271, "Hp", 4},  {1272, "Hm", 5}};

}  // namespace

const std::array<MaterialModel, kMaterialModelCount>& MaterialModels() {
  // Control numbers repeat between bars (1073 is K1 in one, εcu in another), so a number has a
  // meaning only together with its model. In the last model p8 shows the first radio button for 0
  // and 1 but stores 1 for it.
  static const std::array<MaterialModel, kMaterialModelCount> models = {{
      {"線形", 999, 264, {{nullptr, {{1274, "ﾔﾝｸﾞ率", E}}}}, {}, {}, false},
      {"鋼材(ﾊﾞｲﾆﾘｱ、多直線､移動硬化則)", 6, 186, {{nullptr, Points5()}}, {}, Stiffness5(), true},
      {"ｼｪﾙ鋼材（ﾊﾞｲﾆﾘｱ、移動硬化則、Mises降伏）",
       11,
       267,
       {{nullptr, {{1274, "ﾔﾝｸﾞ率", E}, {1325, "降伏応力", 0}, {1276, "硬化後ﾔﾝｸﾞ率", 1}, {1270, "硬化後ﾊﾟﾗﾒｰﾀ", 2}}}},
       {},
       {},
       false},
      {"鋼材(ﾄﾘﾘﾆｱ､等方硬化則)", 0, 180, {{nullptr, kPoints3}}, {}, kStiffness3, true},
      {"鋼材(新技術小委員会)",
       5,
       185,
       {{nullptr, {{1067, "σ1y", 0}, {1068, "ε1", 1}, {1094, "εst", 2}, {1090, "E/Est", 3}, {1060, "ξ", 4}}}},
       {{1301, "移動硬化則", 1302, "等方硬化則", 5, 0, 1, 0, 0}},
       {{1073, "K1", 0}},
       true},
      {"非対称ﾊﾞｲﾆﾘｱ(移動硬化則)", 30, 300, {{nullptr, kAsymmetric}}, {}, {}, false},
      {"非線形弾性(非対称)", 21, 301, {{nullptr, kAsymmetric}}, {}, {}, false},
      {"ｺﾝｸﾘｰﾄ(新技術小委員会)",
       1,
       181,
       {{"圧縮側ﾊﾟﾗﾒｰﾀ", {{1141, "σck", 0}, {1143, "ε0", 1}, {1123, "Edes", 2}, {1148, "εu", 3}}},
        {"引張側ﾊﾟﾗﾒｰﾀ", {{1074, "εt0", 4}, {1075, "εt1", 5}, {1076, "εtu", 6}}}},
       {},
       {},
       true},
      {"ｺﾝｸﾘｰﾄ(道示Ⅴ)",
       7,
       188,
       {{nullptr,
         {{1289, "ｺﾝｸﾘｰﾄﾔﾝｸﾞ率 Ec", 0},
          {1141, "ｺﾝｸﾘｰﾄ設計基準強度 σck", 1},
          {1291, "横拘束筋の降伏点 σsy", 2},
          {1292, "横拘束筋の断面積 Ah", 3},
          {1293, "横拘束筋の間隔 S", 4},
          {1197, "横拘束筋の有効長 d", 5}}},
        {"断面補正係数", {{1049, "α", 6}, {1296, "β", 7}}},
        {"地震動ﾀｲﾌﾟ", {}},
        {"圧縮終局ひずみ", {{1073, "εcu", 9}}},
        {"引張側ﾊﾟﾗﾒｰﾀ", {{1074, "εt0", 10}, {1075, "εt1", 11}, {1076, "εtu", 12}}}},
       {{1121, "ﾀｲﾌﾟⅠ", 1298, "ﾀｲﾌﾟⅡ", 8, 1, 2, 0, 1}},
       {},
       true},
  }};
  return models;
}

// Type 0 is a listed code, at index 3, so callers must test for a missing model with -1 and not
// with zero.
int IndexOfMaterialModel(int type) {
  const auto& models = MaterialModels();
  for (int i = 0; i < kMaterialModelCount; ++i)
    if (models[i].type == type) return i;
  return -1;
}

int MaterialModelType(int index) {
  return index >= 0 && index < kMaterialModelCount ? MaterialModels()[index].type : -1;
}

// The result points into the static table and stays valid. derivedE is not consulted: the shell
// steel returns its p1 field although its E is not derived, while the linear model, having only
// kE, gives null.
const MaterialField* MaterialDivisorField(const MaterialModel& model) {
  for (const MaterialBarLine& line : model.lines)
    for (const MaterialField& field : line.fields)
      if (field.param == 1) return &field;
  return nullptr;
}
