// The material list (print item 4): one fixed-size block per row slot, a
// label-and-value sheet with the material's stress-strain sketch beside it.
#include "io/PrintMaterials.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "io/PrintDraw.h"
#include "io/PrintFramework.h"
#include "platform/NumberText.h"
#include "records/CardFormat.h"

using vorn::Canvas;
using vorn::Point;
using vorn::Rect;
using vorn::StrFormat;
using vorn::TextAlign;

namespace {

constexpr int kCells = 34;
constexpr int kLines = 16;
// Counted in digit widths, without padding. The 0 lets the last head cell run on to the right edge
// of the block.
constexpr int kHeadWidths[8] = {12, 50, 12, 50, 12, 19, 12, 0};
constexpr int kHeadLines[8] = {1, 1, 2, 2, 3, 3, 3, 3};

// The value of a parameter line: Pn for n > 0, or one of these.
enum ParamValue { kModulus = 0, kHardeningRule = -1, kQuakeType = -2 };

// One parameter line of a material type: the block line from 4 to 16, its label, and the parameter
// number from 1 or a ParamValue. Lines that a type's table leaves out print blank.
struct ParamLine {
  int line;
  const char* label;
  int value;
};

const ParamLine kTrilinearSteel[] = {
    {4, "第1降伏応力σ1y", 1}, {5, "第1降伏ひずみε1", 2}, {6, "第2降伏応力σ2y", 3},
    {7, "第2降伏ひずみε2", 4}, {8, "第3降伏応力σ3y", 5}, {9, "第3降伏ひずみε3", 6},
};
const ParamLine kConcreteTrilinear[] = {
    {4, "降伏応力σck", 1},         {5, "降伏ひずみε0", 2},        {6, "下降勾配Edes", 3},
    {7, "圧縮側終局ひずみεu", 4},  {8, "弾性引張最大歪εt0", 5},   {9, "最大引張ひずみεt1", 6},
    {10, "引張側終局ひずみεtu", 7},
};
const ParamLine kConcreteLines[] = {
    {4, "第1降伏応力σ1y", 1},      {5, "第1降伏ひずみε1", 2},      {6, "第2降伏応力σ2y", 3},
    {7, "第2降伏ひずみε2", 4},     {8, "第3降伏応力σ3y", 5},      {9, "第3降伏ひずみε3", 6},
    {10, "圧縮側終局ひずみεcu", 7}, {11, "弾性引張最大歪εt0", 8},  {12, "最大引張ひずみεt1", 9},
    {13, "引張側終局ひずみεtu", 10},
};
const ParamLine kOkamuraMaekawa[] = {
    {4, "降伏応力σf", 1},          {5, "降伏ひずみεc0", 2},       {6, "圧縮終局ひずみεcu", 3},
    {7, "弾性最大引張歪εt0", 4},   {8, "最大引張ひずみεt1", 5},   {9, "引張終局ひずみεtu", 6},
};
const ParamLine kRebar[] = {
    {4, "第1降伏応力σ1y", 1}, {5, "第1降伏ひずみε1y", 2}, {6, "第2降伏応力σ2y", 3}, {7, "第2降伏ひずみε2y", 4},
};
const ParamLine kHardening[] = {
    {4, "降伏応力σy", 1}, {5, "降伏ひずみε", 2}, {7, "εst", 3}, {8, "E/Est", 4}, {9, "ξ", 5},
    {10, "硬化則", kHardeningRule},
};
const ParamLine kMultiLinear[] = {
    {4, "第1降伏応力σ1y", 1}, {5, "第1降伏ひずみε1", 2},   {6, "第2降伏応力σ2y", 3},   {7, "第2降伏ひずみε2", 4},
    {8, "第3降伏応力σ3y", 5}, {9, "第3降伏ひずみε3", 6},   {10, "第4降伏応力σ4y", 7},  {11, "第4降伏ひずみε4", 8},
    {12, "第5降伏応力σ5y", 9}, {13, "第5降伏ひずみε5", 10},
};
const ParamLine kSpecification[] = {
    {4, "ｺﾝｸﾘｰﾄﾔﾝｸﾞ係数 Ec", 1},      {5, "ｺﾝｸﾘｰﾄ設計基準強度σck", 2}, {6, "横拘束筋の降伏点σsy", 3},
    {7, "横拘束筋の断面積 Ah", 4},     {8, "横拘束筋の間隔 S", 5},      {9, "横拘束筋の有効長 d", 6},
    {10, "断面補正係数 α", 7},          {11, "断面補正係数 β", 8},        {12, "地震動のﾀｲﾌﾟ", kQuakeType},
    {13, "圧縮終局ひずみεcu", 10},     {14, "弾性最大引張歪εt0", 11},   {15, "最大引張ひずみεt1", 12},
    {16, "引張終局ひずみεtu", 13},
};
const ParamLine kBmc[] = {
    {4, "下降伏応力σy", 1},           {5, "下降伏ひずみεy", 2},        {6, "降伏棚の長さεpst", 3},
    {7, "歪硬化勾配Epst", 4},         {8, "歪硬化曲線形状定数a", 5},   {9, "歪硬化曲線形状定数b", 6},
    {10, "弾性域減少定数c", 7},       {11, "弾性域減少定数n", 8},      {12, "非線形遷移領域定数d", 9},
    {13, "非線形遷移領域定数e", 10},  {14, "非線形遷移領域定数f", 11}, {15, "非線形遷移領域定数g", 12},
};
const ParamLine kShear[] = {
    {4, "ヤング率", kModulus},            {6, "第1降伏せん断応力τ1y", 1}, {7, "第1降伏せん断ひずみγ1", 2},
    {8, "第2降伏せん断応力τ2y", 3},       {9, "第2降伏せん断ひずみγ2", 4}, {10, "第3降伏せん断応力τ3y", 5},
    {11, "第3降伏せん断ひずみγ3", 6},
};

// Types without a table, such as 11 and 30, give an empty span, so their blocks show the head
// lines and blank parameter cells.
std::span<const ParamLine> ParamLinesOf(int type) {
  switch (type) {
    case 0: return kTrilinearSteel;
    case 1: return kConcreteTrilinear;
    case 2: return kConcreteLines;
    case 3: return kOkamuraMaekawa;
    case 4: return kRebar;
    case 5: return kHardening;
    case 6: return kMultiLinear;
    case 7: return kSpecification;
    case 8: return kBmc;
    case 10: return kShear;
    default: return {};
  }
}

const char* TypeName(int type) {
  switch (type) {
    case 0: return "鋼材( ﾄﾘﾘﾆｱ､移動硬化則 )";
    case 1: case 2: return "ｺﾝｸﾘｰﾄ( ﾄﾘﾘﾆｱ )";
    case 3: return "ｺﾝｸﾘｰﾄ( 岡村・前川ﾓﾃﾞﾙ )";
    case 4: return "鉄筋( Menegotto-Pintoﾓﾃﾞﾙ )";
    case 5: case 6: return "鋼材( 新技術､移動硬化則 )";
    case 7: return "ｺﾝｸﾘｰﾄ( 示方書 )";
    case 8: return "鋼材( BMCﾓﾃﾞﾙ )";
    case 10: return "せん断非線形";
    case 11: return "ｼｪﾙ専用弾塑性";
    case 30: return "非対称バイリニア";
    default: return "?";
  }
}

std::string Real(double value) { return TrimZeros(FormatReal10(value)); }

// Parameter numbers count from 1 and m_dP from 0, so P3 is read from m_dP[2]. The named values are
// 0 or negative and cannot clash with a number.
std::string ParamText(const CMxMaterial& m, int value) {
  switch (value) {
    case kModulus: return Real(m.m_dE);
    case kHardeningRule: return m.m_dP[5] == 1.0 ? "等方硬化則" : "移動硬化則";
    case kQuakeType: return m.m_dP[8] == 2.0 ? "ﾀｲﾌﾟⅡ" : "ﾀｲﾌﾟⅠ";
    default: return Real(m.m_dP[value - 1]);
  }
}

const CMxMaterial* MaterialAt(const CMaterialsTable& table, int slot) {
  return slot >= 0 && slot < table.GetRowCount() ? table.At(slot) : nullptr;
}

}  // namespace

// The first argument picks the question: 1 the number of cells, 2 the line of a cell, 3 its width
// in digits, 4 its alignment. From cell 8 on, even cells are labels and odd ones values: cell 13
// lies on line (13 - 8) / 2 + 4 = 6 and is 10 digits wide.
int MaterialPrintLayout(int what, int cell) {
  if (what == 1) return kCells;
  if (cell < 0 || cell >= kCells) return 0;
  switch (what) {
    case 2: return cell < 8 ? kHeadLines[cell] : (cell - 8) / 2 + 4;
    case 3: return cell < 8 ? kHeadWidths[cell] : cell % 2 == 0 ? 22 : 10;
    case 4:
      if (cell % 2 == 0) return kCellCentre;
      return cell < 4 ? kCellLeft : kCellRight;
    default: return 0;
  }
}

// A slot without a material gives blank text even for the labels.
std::string MaterialPrintText(const CMaterialsTable& table, int slot, int cell) {
  const CMxMaterial* m = MaterialAt(table, slot);
  if (!m || cell < 0 || cell >= kCells) return {};
  switch (cell) {
    case 0: return "材料名";
    case 1: return StrFormat("[%d]:", m->m_nNo) + m->GetLabel();
    case 2: return "非線型タイプ";
    case 3: return TypeName(m->m_nType);
    case 4: return "横せん断係数";
    case 5: return Real(m->m_dShearCoef);
    case 6: return "比重量";
    case 7: return Real(m->m_dUnitWeight);
    default: break;
  }
  const int line = (cell - 8) / 2 + 4;
  for (const ParamLine& p : ParamLinesOf(m->m_nType))
    if (p.line == line) return cell % 2 == 0 ? p.label : ParamText(*m, p.value);
  return {};
}

MaterialBlockExtent GetMaterialBlockExtent(int lineHeight, int digit, int inset) {
  int lineWidth[kLines + 1] = {};
  for (int cell = 0; cell < kCells; ++cell)
    lineWidth[MaterialPrintLayout(2, cell)] += MaterialPrintLayout(3, cell) * digit + 2 * inset;
  MaterialBlockExtent extent;
  extent.width = *std::max_element(lineWidth + 1, lineWidth + kLines + 1);
  extent.height = kLines * lineHeight;
  extent.sketch = {*std::max_element(lineWidth + 5, lineWidth + kLines + 1), 3 * lineHeight, extent.width,
                   extent.height};
  return extent;
}

// ---- the sketch ----

namespace {

// An integer coordinate of a scaled value, held within reach of int.
int Coordinate(double value) { return static_cast<int>(std::trunc(std::clamp(value, -1e9, 1e9))); }

// Smallest and largest of the finite values; all 0 when there is none.
void FiniteRange(const std::vector<double>& values, double& lo, double& hi) {
  bool any = false;
  lo = hi = 0;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    if (!any) lo = hi = v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    any = true;
  }
}

// The sketch box and what the routines draw in it.
struct SketchBox {
  Canvas& dc;
  int left, top, right, bottom;  // top towards larger stresses
  int dir;                       // +1 when bottom is below top in y-down units
  int curvePen;
  int textHeight;

  using Points = std::vector<std::optional<Point>>;

  // A missing point breaks the curve and is not bridged: two points, a gap and two more give two
  // polylines. A single point between gaps draws nothing.
  void Curve(const Points& points) const {
    PenScope pen(dc, SolidPen(curvePen));
    std::vector<Point> run;
    auto flush = [&] {
      if (run.size() >= 2) dc.Polyline(run);
      run.clear();
    };
    for (const auto& p : points) {
      if (p)
        run.push_back(*p);
      else
        flush();
    }
    flush();
  }
  // From the left edge at the point's level to the point and down to the bottom.
  void GuideTo(const std::optional<Point>& p) const {
    if (!p) return;
    PenScope pen(dc, SolidPen(1));
    dc.MoveTo({left, p->y});
    dc.LineTo(*p);
    dc.LineTo({p->x, bottom});
  }
  void Drop(const std::optional<Point>& p) const {
    if (!p) return;
    PenScope pen(dc, SolidPen(1));
    DrawLine(dc, p->x, p->y, p->x, bottom);
  }
  void Line(int x1, int y1, int x2, int y2) const {
    PenScope pen(dc, SolidPen(1));
    DrawLine(dc, x1, y1, x2, y2);
  }
};

// Strain labels below the box, each at least one spacing width right of the one before.
class StrainLabels {
 public:
  explicit StrainLabels(const SketchBox& box) : m_box(box) {}
  // Labels must be added from left to right, since a label only ever gives way to the right.
  // Points at 100, 110 and 200 with a spacing width of 40 are labelled at 100, 140 and 200.
  void Add(const std::optional<Point>& p, const std::string& text, const char* spacingText = "ε1") {
    if (!p) return;
    int x = p->x;
    if (m_any) x = std::max(x, m_lastX + m_box.dc.TextWidth(spacingText));
    DrawText(m_box.dc, x, m_box.bottom, static_cast<int>(TextAlign::center) | static_cast<int>(TextAlign::top), text);
    m_lastX = x;
    m_any = true;
  }

 private:
  const SketchBox& m_box;
  int m_lastX = 0;
  bool m_any = false;
};

// Stress labels left of the box, each level at least one text height beyond the one before.
class StressLabels {
 public:
  // m_step is the y direction in which labels give way: to the bottom of the box, or to its top
  // with upward set. Levels must be added in that same direction.
  StressLabels(const SketchBox& box, bool upward) : m_box(box), m_step(upward ? -box.dir : box.dir) {}
  void Add(const std::optional<Point>& p, const std::string& text) {
    if (!p) return;
    int level = p->y;
    const int h = m_box.textHeight;
    // With y upward, labels giving way downwards and a text height of 30, a level of -110 after
    // one at -100 is only 10 further on and moves to -130.
    if (m_any && (level - m_lastLevel) * m_step < h) level = m_lastLevel + m_step * h;
    DrawText(m_box.dc, m_box.left, level + m_box.dir * (h / 2),
             static_cast<int>(TextAlign::right) | static_cast<int>(TextAlign::bottom), text);
    m_lastLevel = level;
    m_any = true;
  }

 private:
  const SketchBox& m_box;
  int m_step;
  int m_lastLevel = 0;
  bool m_any = false;
};

SketchBox::Points Scale(const SketchBox& box, const std::vector<double>& strain, const std::vector<double>& stress) {
  return ScaleMaterialPoints(strain, stress, {box.left, box.top, box.right, box.bottom});
}

// Stress and strain alternate in m_dP, stress first. Types 0 and 10 share the curve and differ in
// the label letters. The stress labels go from the third point to the first because they stack
// downwards.
void DrawTrilinear(const SketchBox& box, const CMxMaterial& m) {
  const double* P = m.m_dP;
  const auto pts = Scale(box, {0, P[1], P[3], P[5]}, {0, P[0], P[2], P[4]});
  box.Curve(pts);
  for (int i = 1; i <= 3; ++i) box.GuideTo(pts[i]);
  const bool steel = m.m_nType == 0;
  StrainLabels strain(box);
  for (int i = 1; i <= 3; ++i) strain.Add(pts[i], StrFormat(steel ? "ε%d" : "γ%d", i));
  StressLabels stress(box, false);
  for (int i = 3; i >= 1; --i) stress.Add(pts[i], StrFormat(steel ? "σ%d" : "τ%d", i));
}

void DrawBilinear(const SketchBox& box, const CMxMaterial& m) {
  const double* P = m.m_dP;
  const auto pts = Scale(box, {0, P[1], P[3]}, {0, P[0], P[2]});
  box.Curve(pts);
  box.GuideTo(pts[1]);
  box.GuideTo(pts[2]);
  StrainLabels strain(box);
  strain.Add(pts[1], "ε1y");
  strain.Add(pts[2], "ε2y");
  StressLabels stress(box, false);
  stress.Add(pts[2], "σ2y");
  stress.Add(pts[1], "σ1y");
}

void DrawHardening(const SketchBox& box, const CMxMaterial& m) {
  const double* P = m.m_dP;
  // Origin, yield point and end of the plateau, then 27 samples of the hardening branch: two close
  // behind P[2], 15 steps of 0.1 * P[2] and 10 of P[2], which end at 12.53 * P[2].
  std::vector<double> x(30), s(30);
  x[0] = 0;
  x[1] = P[1];
  x[2] = P[2];
  x[3] = 1.01 * P[2];
  x[4] = x[3] + 0.02 * P[2];
  for (int k = 5; k < 20; ++k) x[k] = x[k - 1] + 0.1 * P[2];
  for (int k = 20; k < 30; ++k) x[k] = x[k - 1] + P[2];
  s[0] = 0;
  s[1] = s[2] = P[0];
  // For positive parameters the stress climbs from P[0] towards P[0] * (1 + 1 / (P[4] * P[3]));
  // 300, 40 and 0.05 for P[0], P[3] and P[4] give 450. With a zero P[3] or P[4] the results are
  // not finite, and the scaling leaves those points out.
  for (int k = 3; k < 30; ++k) s[k] = P[0] * (1 + (1 - std::exp(-P[4] * (x[k] - P[2]) / P[1])) / (P[4] * P[3]));
  const auto pts = Scale(box, x, s);
  box.Curve(pts);
  box.GuideTo(pts[1]);
  // Only the vertical line is needed, as the guide of the yield point already marks the same
  // stress.
  box.Drop(pts[2]);
  StrainLabels strain(box);
  strain.Add(pts[1], "ε");
  strain.Add(pts[2], "εst");
  StressLabels(box, false).Add(pts[1], "σy");
}

void DrawMultiLinear(const SketchBox& box, const CMxMaterial& m) {
  const double* P = m.m_dP;
  std::vector<double> x{0}, s{0};
  for (int i = 0; i < 5; ++i) {
    x.push_back(P[2 * i + 1]);
    s.push_back(P[2 * i]);
  }
  const auto pts = Scale(box, x, s);
  box.Curve(pts);
  for (int i = 1; i <= 5; ++i) box.GuideTo(pts[i]);
  StrainLabels strain(box);
  for (int i = 1; i <= 5; ++i) strain.Add(pts[i], StrFormat("ε%d", i));
  // The labels stack downwards and need the highest stress first, but the stresses may not rise
  // with their numbers. Sorting the numbers keeps each label with its point: 200, 300, 400, 350,
  // 500 are labelled in the order 5, 3, 4, 2, 1.
  int order[5] = {1, 2, 3, 4, 5};
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j)
      if (s[order[i]] < s[order[j]]) std::swap(order[i], order[j]);
  StressLabels stress(box, false);
  for (int i : order) stress.Add(pts[i], StrFormat("σy%d", i));
}

void DrawConcreteLines(const SketchBox& box, const CMxMaterial& m) {
  const double* P = m.m_dP;
  // Both cases would divide by zero below; the sketch then stays an empty box.
  if (P[5] == P[3] || P[1] == 0) return;
  // The last compression segment is carried on to the strain P[6] with its own slope. Stresses of
  // 20 and 16 at strains 2 and 4 give -16 + 2 = -14 at strain 5.
  const double yu = -P[4] - (P[4] - P[2]) * (P[6] - P[5]) / (P[5] - P[3]);
  // Tension begins with the slope of the first compression segment, P[0] / P[1]. Compression is
  // plotted as negative on both axes.
  const double yt = P[0] * P[7] / P[1];
  const std::vector<double> x{-P[6], -P[5], -P[3], -P[1], 0, P[7], P[8], P[9]};
  const std::vector<double> s{yu, -P[4], -P[2], -P[0], 0, yt, 0, 0};
  const auto pts = Scale(box, x, s);
  box.Curve(pts);
  box.Drop(pts[0]);
  for (int i = 1; i <= 3; ++i) box.GuideTo(pts[i]);
  for (int i = 5; i <= 7; ++i) box.Drop(pts[i]);
  if (pts[4]) {
    box.Line(pts[4]->x, box.top, pts[4]->x, box.bottom);
    box.Line(box.left, pts[4]->y, box.right, pts[4]->y);
  }
  StrainLabels strain(box);
  strain.Add(pts[0], "εcu");
  strain.Add(pts[1], "ε3", "εcu");
  strain.Add(pts[2], "ε2", "ε3");
  strain.Add(pts[3], "ε1", "ε3");
  strain.Add(pts[5], "εt0", "ε3");
  strain.Add(pts[6], "εt1", "εt0");
  strain.Add(pts[7], "εtu", "εt0");
  // These labels stack upwards, so the lower of points 1 and 2 comes first. Point 1 carries number
  // 3 and point 2 number 2, hence 4 minus the index: stresses of -30 and -35 there are labelled 2,
  // 3 and then 1.
  const int lower = s[1] <= s[2] ? 1 : 2;
  StressLabels stress(box, true);
  stress.Add(pts[lower], StrFormat("σy%d", 4 - lower));
  stress.Add(pts[3 - lower], StrFormat("σy%d", 4 - (3 - lower)));
  stress.Add(pts[3], "σy1");
}

void DrawConcrete(const SketchBox& box, const CMxMaterial& m) {
  const double* P = m.m_dP;
  if (P[0] == 0 || P[1] == 0 || P[2] == P[1]) return;
  std::vector<double> x(24), s(24);
  x[0] = -P[3];
  // Beyond the peak the stress falls in a straight line of slope P[2]: a peak of 30 at strain 2,
  // slope 5 and end strain 4 give 2 * 5 - 30 = -20.
  s[0] = (P[3] - P[1]) * P[2] - P[0];
  x[1] = -P[1];
  s[1] = -P[0];
  double xk = -P[1];
  // Eighteen steps of P[1] / 18 lead from the peak back to the origin along a parabola. Here eta
  // is the strain as a share of P[1]; at 0.5 the stress is 0.75 of the peak.
  for (int k = 2; k <= 19; ++k) {
    xk += P[1] * 0.05555555555555555;
    const double eta = std::abs(xk / P[1]);
    x[k] = xk;
    s[k] = -P[0] * (2 * eta - eta * eta);
  }
  // After the steps x[19] is zero or a rounding remainder near it. An exact 0 is moved aside
  // because x[19] is a divisor below.
  if (x[19] == 0) x[19] = -1.0E-5;
  x[20] = 0;
  s[20] = 0;
  x[21] = P[4];
  s[21] = std::abs(s[19] * P[4] / x[19]);
  // s[22] and s[23] keep the 0 they were created with, so the tension stress has run out at P[5].
  x[22] = P[5];
  x[23] = P[6];
  const auto pts = Scale(box, x, s);
  box.Curve(pts);
  box.Drop(pts[0]);
  box.GuideTo(pts[1]);
  for (int i = 21; i <= 23; ++i) box.Drop(pts[i]);
  if (pts[20]) {
    box.Line(box.left, pts[20]->y, box.right, pts[20]->y);
    box.Line(pts[20]->x, box.top, pts[20]->x, box.bottom);
  }
  StrainLabels strain(box);
  strain.Add(pts[0], "εcu");
  strain.Add(pts[1], "εy");
  strain.Add(pts[21], "εt0");
  strain.Add(pts[22], "εt1");
  strain.Add(pts[23], "εtu");
  StressLabels(box, false).Add(pts[1], "σck");
}

}  // namespace

// The result has one entry for each pair in the same order, so callers address points by index; a
// pair with a value that is not finite stays empty and does not affect the scale. In a box from 0
// to 400 across and 0 down to -200, strains 0 to 2 and stresses 0 to 190 leave margins of 20 and
// 10, the scales are 190 and 1, and the pair (1, 100) lands on (190, -100).
std::vector<std::optional<Point>> ScaleMaterialPoints(const std::vector<double>& strain,
                                                      const std::vector<double>& stress, const Rect& box) {
  const size_t count = std::min(strain.size(), stress.size());
  std::vector<double> xs, ys;
  for (size_t i = 0; i < count; ++i)
    if (std::isfinite(strain[i]) && std::isfinite(stress[i])) {
      xs.push_back(strain[i]);
      ys.push_back(stress[i]);
    }
  double xmin, xmax, ymin, ymax;
  FiniteRange(xs, xmin, xmax);
  FiniteRange(ys, ymin, ymax);
  const double xr = xmax - xmin, yr = ymax - ymin;

  const int dir = box.top < box.bottom ? 1 : -1;
  const int ix = std::abs((box.right - box.left) / 20), iy = std::abs((box.bottom - box.top) / 20);
  int left = box.left, right = box.right, top = box.top, bottom = box.bottom;
  // A side gets its margin of a twentieth only if the range does not end at 0 there, so a curve
  // that starts at the origin begins on the edge of the box.
  if (xmin != 0) left += ix;
  if (xmax != 0) right -= ix;
  if (ymin != 0) bottom -= dir * iy;
  if (ymax != 0) top += dir * iy;
  // A range of zero, or one that overflows, falls back to the scale 1.
  const double sx = std::isfinite(xr) && xr != 0 ? (right - left) / xr : 1;
  const double ky = std::isfinite(yr) && yr != 0 ? (top - bottom) / yr : 1;
  // Truncated in the same way as the points below, so the smallest value lands exactly on the left
  // or bottom limit.
  const double ox = left - std::trunc(sx * xmin), oy = bottom - std::trunc(ky * ymin);

  std::vector<std::optional<Point>> points(count);
  for (size_t i = 0; i < count; ++i) {
    if (!std::isfinite(strain[i]) || !std::isfinite(stress[i])) continue;
    points[i] = Point{Coordinate(ox + std::trunc(sx * strain[i])), Coordinate(oy + std::trunc(ky * stress[i]))};
  }
  return points;
}

// The box is drawn before the material is looked up, so empty slots and types without a curve,
// such as 3, 7 and 8, still show it.
void DrawMaterialSketch(Canvas& dc, const CMaterialsTable& table, int slot, const Rect& rect) {
  const int dir = rect.top < rect.bottom ? 1 : -1;
  const int dx = std::abs((rect.right - rect.left) / 20), dy = std::abs((rect.bottom - rect.top) / 20);
  const int w8 = dc.TextWidth("8");
  // Selecting a font returns the one in use, which is put back at once; this is how its height is
  // read.
  const vorn::Font font = dc.SelectFont({});
  dc.SelectFont(font);
  const int h8 = font.height;
  // Room is kept for the labels: five digit widths and the table's offset on the left for
  // stresses, a text height and the offset below for strains.
  SketchBox box{dc,
                rect.left + table.m_nSketchOffsetX + 5 * w8,
                rect.top + dir * dy,
                rect.right - dx,
                rect.bottom - dir * (h8 + table.m_nSketchOffsetY),
                dir,
                table.m_nCurvePenWidth,
                h8};
  {
    PenScope pen(dc, SolidPen(table.m_nBoxPenWidth));
    const vorn::Brush brush = dc.SelectBrush({});
    dc.Rectangle({box.left, box.top, box.right, box.bottom});
    dc.SelectBrush(brush);
  }
  const CMxMaterial* m = MaterialAt(table, slot);
  if (!m) return;
  switch (m->m_nType) {
    case 0: case 10: DrawTrilinear(box, *m); break;
    case 1: DrawConcrete(box, *m); break;
    case 2: DrawConcreteLines(box, *m); break;
    case 4: DrawBilinear(box, *m); break;
    case 5: DrawHardening(box, *m); break;
    case 6: DrawMultiLinear(box, *m); break;
    default: break;
  }
}

// ---- the page ----

int CListPrinter::PrintMaterials(Canvas& dc, int& counter, const Rect& rect, bool draw) {
  // The counter is a row slot counted from 1, and slots without a material take a block too.
  // Counting and drawing share the layout down to the draw test, so a page is drawn with the
  // blocks it was counted with.
  const CMaterialsTable& table = m_model.m_materials;
  const int first = counter;
  const ListBox box = BeginList(dc, m_settings, NormalFont(), rect);
  const int dir = box.dir;
  MaterialBlockExtent extent = GetMaterialBlockExtent(box.H, box.d, box.inset);
  const int BH = extent.height;
  int n = BH > 0 ? (box.Height() - box.T) / BH : 0;
  // Not one block fits. The counter one below the first slot tells Paginate that nothing was
  // placed, and it tries a new page or reports an error.
  if (n <= 0) {
    counter = first - 1;
    return 0;
  }
  const int R = box.RowNumberWidth(TestPrintFlag(m_settings, PRINT_OPT_ROW_NUMBERS));
  const int W = extent.width + R;
  extent.sketch.left += R;
  extent.sketch.right += R;
  const int B = W + m_settings.furtherWidth;
  // B includes the gap after a tier, so an area of 2000 takes two tiers of 950 plus 50. One tier
  // is kept even if a block is wider than the area.
  const int k = TestPrintFlag(m_settings, PRINT_OPT_TIERS) ? std::max(1, (box.right - box.left) / std::max(B, 1)) : 1;

  const long long remaining = static_cast<long long>(table.GetRowCount()) - first + 1;
  // Reached when the page before was filled exactly: 12 slots at 6 a page leave the counter at 12,
  // and the next call starts with 13.
  if (remaining <= 0) return rect.top;
  int answer;
  // A last, partly filled page spreads its blocks over the tiers: 5 slots in 2 tiers give n = (5 +
  // 1) / 2 = 3, and the sixth block has no material. A count that fills the page exactly takes the
  // other branch.
  if (remaining < static_cast<long long>(k) * n) {
    n = static_cast<int>((remaining + k - 1) / k);
    answer = box.top + dir * (box.T + n * BH + m_settings.insets.top);
  } else {
    answer = 0;
    counter = first + k * n - 1;
  }
  if (!draw) return answer;

  CanvasStateScope state(dc, NormalFont(), SolidPen(m_settings.secondRulingPen));
  DrawListTitle(dc, box, TitleFont(), NormalFont(), table.m_strName);
  const bool rules = TestPrintFlag(m_settings, PRINT_OPT_RULES);
  const vorn::Pen thick = SolidPen(m_settings.firstRulingPen), thin = SolidPen(m_settings.secondRulingPen);

  for (int c = 0; c < k; ++c) {
    for (int s = 0; s < n; ++s) {
      const int x0 = box.left + c * B - 1;
      const int y0 = box.top + dir * (box.T + s * BH);
      // Blocks run down one tier before the next begins; with n = 3 the second tier starts at
      // position 3.
      const int position = c * n + s;
      const int slot = first - 1 + position;

      // Cell edges: x restarts at x0 + R on every new line.
      int x = x0 + R, previousLine = -1;
      for (int cell = 0; cell < kCells; ++cell) {
        const int line = MaterialPrintLayout(2, cell);
        const int width = MaterialPrintLayout(3, cell);
        if (line != previousLine) x = x0 + R;
        previousLine = line;
        const int right = width > 0 ? x + width * box.d + 2 * box.inset : x0 + W;
        const int lower = y0 + dir * line * box.H;
        // The outer edges are left to the thick rectangle drawn after the cells. Below the head
        // the rules end at the value cells, which keeps the sketch area clear.
        if (rules) {
          dc.SelectPen(thin);
          if (line != kLines) DrawLine(dc, x, lower, right, lower);
          if (right != x0 + W) DrawLine(dc, right, lower, right, y0 + dir * (line - 1) * box.H);
        }
        const int code = MaterialPrintLayout(4, cell);
        std::string text = MaterialPrintText(table, slot, cell);
        int tx = (x + right) / 2;
        if (code == kCellLeft) {
          tx = x + box.inset;
          text = CutToBytes(text, width);
        } else if (code == kCellRight) {
          tx = right - box.inset;
        }
        DrawText(dc, tx, y0 + dir * (line * box.H - box.gap), CellTextAlign(code, true), text);
        x = right;
      }
      if (rules) {
        dc.SelectPen(thick);
        dc.Rectangle({x0, y0, x0 + W, y0 + dir * BH});
        if (R > 0) {
          dc.SelectPen(thin);
          DrawLine(dc, x0 + R, y0, x0 + R, y0 + dir * BH);
        }
      }
      // This is the slot number; the material's own number stands in cell 1. Half a block plus
      // half a line down, with bottom alignment, puts it at mid-height.
      if (R > 0)
        DrawText(dc, x0 + R / 2, y0 + dir * (BH + box.H) / 2,
                 static_cast<int>(TextAlign::center) | static_cast<int>(TextAlign::bottom),
                 StrFormat("%d", first + position));
      dc.SelectPen(thin);
      // The extent counts downwards from the block's corner, and dir turns that into page
      // coordinates.
      DrawMaterialSketch(dc, table, slot,
                         {x0 + extent.sketch.left, y0 + dir * extent.sketch.top, x0 + extent.sketch.right,
                          y0 + dir * extent.sketch.bottom});
    }
  }
  return answer;
}
