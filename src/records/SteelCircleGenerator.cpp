/*
 * Builds a pipe from two half rings, with radial ribs and a concrete core inside it. The fill,
 * pipe and ribs each derive the same inner face, d / 2 - t / 2, from the parameters, so a change
 * to that radius must be made in all three places.
 */
#include "records/SteelCircleGenerator.h"

#include <cmath>

namespace {

using P = SteelCircleParams;
constexpr int P::*kInts[] = {&P::nt, &P::nw, &P::k3, &P::nr, &P::ntr, &P::nwr, &P::fill, &P::i8, &P::i9};
constexpr double P::*kReals[] = {&P::yc, &P::zc, &P::d, &P::t, &P::hr, &P::tr, &P::a0, &P::g};
constexpr FixedParamLayout<P> kLayout{kShapeSteelCircle, kFamilySteelCircle, kInts, kReals};

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kTwoThirds = 0.6666666666666666;

// The ring widths add up to the inner face of the pipe: d = 100, t = 4 and g = 8 give f = 40 and
// outer radii of about 26.67, 40 and 48.
void AppendFill(SectionBuilder& builder, const SteelCircleParams& p) {
  const double f = p.d / 2 - p.t / 2 - p.g;
  struct Ring {
    double width;
    Divisions div;
  };
  const Ring rings[] = {{kTwoThirds * f, {2, 4}}, {f - kTwoThirds * f, {4, 8}}, {p.g, {4, 16}}};
  double inner = 0;
  for (const Ring& ring : rings) {
    const double outer = inner + ring.width;
    // A ring without width (the outer ring at g = 0) would be blocks of no area.
    if (outer != inner) builder.HalfRings(inner, outer, 0, ring.div, p.mc);
    inner = outer;
  }
}

void AppendRibs(SectionBuilder& builder, const SteelCircleParams& p) {
  const double face = p.d / 2 - p.t / 2;
  for (int k = 1; k <= p.nr; ++k) {
    // Counting from 1 puts the last rib at a0 plus a full turn; nr = 4 and a0 = 45 give 135, 225,
    // 315 and 405 degrees. With nr = 0 the loop never runs, so nothing is divided by zero.
    const double angle = k * (kTwoPi / p.nr) + p.a0 * kRadiansPerDegree;
    const double c = std::cos(angle), s = std::sin(angle);
    builder.Straight({c * face, s * face}, {c * (face - p.hr), s * (face - p.hr)}, p.tr, {p.ntr, p.nwr}, 0, 0, true);
  }
}

}  // namespace

void MakeSteelCircle(CMxSection& section, const SteelCircleParams& p) {
  StoreFixedParams(section, kLayout, p);
  SectionBuilder builder(section, p.yc, p.zc);
  if (p.fs > 0) AppendFill(builder, p);
  const double inner = p.d / 2 - p.t / 2;
  builder.HalfRings(inner, inner + p.t, p.t, {p.nt, p.nw}, 0);
  AppendRibs(builder, p);
}

bool GetCircleParams(CMxSection& section, SteelCircleParams& params) {
  return LoadFixedParams(section, kLayout, params);
}
