// The steel-plate evaluation of pushover runs: for every element of a steel
// box section in an effective failure-length region, the width-thickness
// parameters of its compression plate and stiffeners, the column slenderness
// of a stiffener between diaphragms and the shear parameter of its web.
#include "io/SteelPlates.h"

#include <cmath>

#include "io/DataCheckRun.h"
#include "platform/Prompts.h"
#include "records/BoxRecognition.h"

namespace {

constexpr double kOneOverPi = 0.3183098861837907;

// One plate of the box: its stiffener count, stiffener thickness and height,
// its own thickness and width.
struct Plate {
  int n;
  double ts, bs, t, b;
};

// The y-plate (width along y) and the z-plate of a section, with the
// defaults of a section that is no steel box.
struct BoxOfPlates {
  Plate y{2, 0.02, 0.2, 0.02, 0.2};
  Plate z{2, 0.02, 0.2, 0.02, 0.2};
};

BoxOfPlates PlatesOf(CMxDataMng& model, const CMxSection& section) {
  BoxPlates p;
  const MaterialTypeLookup materialType = [&model](int number) -> std::optional<int> {
    const CMxMaterial* material = model.FindMaterial(number);
    return material ? std::optional<int>(material->m_nType) : std::nullopt;
  };
  BoxOfPlates box;
  if (!GetBoxPlates(section, materialType, p)) return box;
  box.y = {p.flangeRibCount, p.flangeRibThick, p.flangeRibHeight, p.flangeThick, p.flangeWidth};
  box.z = {p.webRibCount, p.webRibThick, p.webRibWidth, p.webThick, p.webHeight};
  return box;
}

bool IsConcreteType(int type) { return type == 1 || type == 2 || type == 3 || type == 7; }

// The plate-strength ratio from the width-thickness parameter, at most 1.
double PlateStrengthRatio(double r) {
  const double g = 1.33 * r + 0.868;
  const double rho = (g - std::sqrt(g * g - 4 * r)) / (2 * r);
  return rho > 1 ? 1 : rho;
}

// The shear buckling coefficient of a panel of aspect ratio alpha.
double ShearBucklingCoefficient(double alpha) {
  return alpha >= 1 ? 4 / (alpha * alpha) + 5.34 : 5.34 / (alpha * alpha) + 4;
}

// One stiffener with its panel of plate (panel area ap, plate thickness t):
// its area, its moment of inertia about its centroid and its radius of gyration.
struct StiffenedPanel {
  double area, inertia, gyration;
};

StiffenedPanel StiffenerWithPanel(double ap, double t, double bs, double ts) {
  const double as = ts * bs;
  const double a = ap + as;
  const double z0 = (ap * t / 2 + as * (t + bs / 2)) / a;  // from the plate's outer face
  const double ep = std::fabs(z0 - t / 2);
  const double es = std::fabs(t + bs / 2 - z0);
  const double inertia = ap * t * t / 12 + ap * ep * ep + as * bs * bs / 12 + as * es * es;
  return {a, inertia, std::sqrt(inertia / a)};
}

// The results an element keeps when it is not evaluated.
void ClearResults(CMxElement& element) {
  using namespace steel_eval;
  for (Real field : {kR, kLambda, kYieldForce, kTauU, kYieldStrain}) element.m_adEval[field] = 0;
}

}  // namespace

int DominantAxis(double& x, double& y, double& z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  x /= length, y /= length, z /= length;
  if (std::sqrt(x * x + y * y) < std::fabs(z)) return z > 0 ? 3 : -3;
  if (std::fabs(x) < std::fabs(y)) return y > 0 ? 2 : -2;
  return x > 0 ? 1 : -1;
}

int QuadrantCode(double a, double b) {
  if (std::fabs(b) > std::fabs(a)) return b >= 0 ? 1 : 3;
  return a >= 0 ? 0 : 2;
}

int CMxDataMng::GetPushoverDirection() {
  int loadCase = 0;
  bool found = false;
  WalkDataRows(m_analysis.m_loadCases, [&](int, const CMxLoadCase& row) {
    if (row.m_nMethod != 0 && row.m_nMethod != 1) return;
    if (HasLoadCaseLoads(row.m_nCase)) loadCase = row.m_nCase, found = true;
  });
  if (!found) return 0;
  int direction = 0;
  WalkDataRows(m_forces, [&](int, const CMxForce& row) {
    if (row.m_nLoad >= 1 && (row.m_nDir == 1 || row.m_nDir == 2) && row.m_nLoad == loadCase) direction = row.m_nDir;
  });
  return direction == 0 ? 0 : direction - 1;
}

double CMxDataMng::FindRegionInterval(int region) {
  for (int i = 0; i < m_le.GetRowCount(); ++i)
    if (const CMxLe* row = m_le.At(i); row && row->m_nNo == region) return row->m_dA;
  return 0.0;
}

int CMxDataMng::GetMemberDirection(const CMxElement& element) {
  const CMxNode* i = m_nodes.FindNode(element.m_nNodeI);
  const CMxNode* j = m_nodes.FindNode(element.m_nNodeJ);
  if (!i || !j) return 0;
  double x = j->m_dX - i->m_dX, y = j->m_dY - i->m_dY, z = j->m_dZ - i->m_dZ;
  return DominantAxis(x, y, z);
}

int CMxDataMng::GetSectionOrientation(const CMxSection& section, int memberDirection) {
  const double vx = section.m_dVx, vy = section.m_dVy, vz = section.m_dVz;
  if (std::abs(memberDirection) == 3) {
    const double length = std::sqrt(vx * vx + vy * vy);
    return QuadrantCode(vx / length, vy / length);
  }
  const double length = std::sqrt(vy * vy + vz * vz);
  return QuadrantCode(vz / length, vy / length);
}

double CMxDataMng::GetSteelYieldForce(const CMxSection& section) {
  double force = 0;
  for (const CMxSecBlock* b = section.m_pFirstBlock; b; b = b->next) {
    const CMxMaterial* material = FindMaterial(b->m_nMaterial ? b->m_nMaterial : section.m_nMaterial);
    if (material && !IsConcreteType(material->m_nType)) force += b->GetArea() * material->m_dP[0];
  }
  return force;
}

void CMxDataMng::CalcPlateParams(double b, int panels, double t, double sy, double e, double bs, double ts, double a,
                                 int narrower, double w, double& r, double& rs, double& rtau, double& gamma,
                                 double& gammaReq, double& lambda) {
  const double width = narrower ? b - w : b + w;
  const double n = panels;
  const double s = std::sqrt(sy / e);
  r = 0.526 * width / (n * t) * s;
  rs = 1.61 * bs / ts * s;
  const double k = ShearBucklingCoefficient(a / (width / n));
  rtau = 1.05 * width / (n * t) * std::sqrt((sy / std::sqrt(3.0)) / (k * e));
  const double rho = PlateStrengthRatio(r);
  const double as = bs * ts;
  const double delta = as / (width * t);
  gamma = (ts * bs * bs * bs / 12 + as * (bs / 2) * (bs / 2)) / (width * t * t * t * 0.09090909090909091);
  const double alpha = a / width;
  const double alpha0 = std::sqrt(std::sqrt(1 + n * gamma));
  const double spread = 1 + n * delta;
  if (alpha >= alpha0) {
    const double q = 2 * n * n * spread - 1;
    gammaReq = (q * q - 1) / n;
  } else {
    gammaReq = 4 * alpha * alpha * n * spread - (alpha * alpha + 1) * (alpha * alpha + 1) / n;
  }
  const StiffenedPanel panel = StiffenerWithPanel(t * width / n, t, bs, ts);
  lambda = (1 / std::sqrt(rho)) * (a / panel.gyration) * s * kOneOverPi;
}

int CMxDataMng::EvalSteelPlates() {
  using namespace steel_eval;
  const int d = GetPushoverDirection();
  bool intervalMissingShown = false;
  for (int i = 0; i < m_elements.GetRowCount(); ++i) {
    CMxElement* element = m_elements.At(i);
    if (!element) continue;
    const CMxSection* section = m_sections.FindByNumber(element->m_nProperty);
    if (!section) continue;
    const int m = GetMemberDirection(*element);
    const int q = GetSectionOrientation(*section, m);
    element->m_anEval[kMemberDirection] = m;
    element->m_anEval[kOrientation] = q;
    const CMxMaterial* material = FindMaterial(section->m_nMaterial);
    // Without a region, or without the nodes or the material the evaluation
    // needs, the element keeps its direction and orientation only.
    if (element->m_nRegion < 1 || m == 0 || !material) {
      ClearResults(*element);
      continue;
    }
    const BoxOfPlates box = PlatesOf(*this, *section);
    const Plate& compression = ((d != 0) != (q != 0)) ? box.z : box.y;
    const Plate& web = q == 0 ? box.z : box.y;
    const double e = material->m_dE, sy = material->m_dP[0];
    const double s = std::sqrt(sy / e);
    const double panels = compression.n + 1;

    const double r = 0.526 * compression.b / (panels * compression.t) * s;
    const double g = 1.33 * r + 0.868;
    const double rho = PlateStrengthRatio(r);
    const double rs = 1.61 * compression.bs / compression.ts * s;
    const StiffenedPanel panel =
        StiffenerWithPanel(compression.t * compression.b / panels, compression.t, compression.bs, compression.ts);

    const double a = FindRegionInterval(element->m_nRegion);
    if (a < 1e-50 && !intervalMissingShown) {
      vorn::CurrentPrompts().Message("ダイアフラム間隔の取得に失敗しました\n有効破壊長領域を確認してください",
                                     vorn::Buttons::ok, vorn::Icon::warning);
      intervalMissingShown = true;
    }
    const double lambda = (1 / std::sqrt(rho)) * (a / panel.gyration) * s * kOneOverPi;
    const double steelArea = 2 * (box.y.n * box.y.ts * box.y.bs + box.z.n * box.z.ts * box.z.bs + box.y.t * box.y.b +
                                  box.z.t * box.z.b);

    const double webPanels = web.n + 1;
    const double tauY = sy / std::sqrt(3.0);
    const double alphaW = a / (web.b / webPanels);
    const double k = ShearBucklingCoefficient(alphaW);
    const double rtau = 1.05 * web.b / (webPanels * web.t) * std::sqrt(tauY / (k * e));
    const double tauU = tauY * std::pow(0.662 / rtau, 0.333);

    auto& ints = element->m_anEval;
    ints[kLoadDirection] = d;
    ints[kPanels] = compression.n + 1;
    ints[kWebPanels] = web.n + 1;
    auto& reals = element->m_adEval;
    reals[kInterval] = a;
    reals[kWidth] = compression.b;
    reals[kThickness] = compression.t;
    reals[kStiffenerHeight] = compression.bs;
    reals[kStiffenerThickness] = compression.ts;
    reals[kSteelArea] = steelArea;
    reals[kYieldForce] = GetSteelYieldForce(*section);
    reals[kYieldStress] = sy;
    reals[kYieldStrain] = sy / e;
    reals[kModulus] = e;
    reals[kR] = r;
    reals[kGyration] = panel.gyration;
    reals[kG] = g;
    reals[kRho] = rho;
    reals[kLambda] = lambda;
    reals[kStiffenedArea] = panel.area;
    reals[kInertia] = panel.inertia;
    reals[kRs] = rs;
    reals[kRtau] = rtau;
    reals[kTauY] = tauY;
    reals[kK] = k;
    reals[kAlphaW] = alphaW;
    reals[kWebWidth] = web.b;
    reals[kWebThickness] = web.t;
    reals[kTauU] = tauU;
    // A missing interval or a yield stress of 0 leaves values that are no
    // number (k and tau_u, rho and lambda): those are not evaluated.
    for (double& value : reals) value = EvalResult(value);
  }
  m_weight.m_nEvaluation = d;
  return 0;
}
