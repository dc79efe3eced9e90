// Elastic response spectra of a waveform: peak responses of damped single-
// degree-of-freedom oscillators, integrated exactly over each step with the
// ground acceleration linear within the step.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/NumberText.h"
#include "records/MxWave.h"

using vorn::StrFormat;

namespace {

constexpr double kTwoPi = 6.2831853071796;

// One step maps the state (x, v) and the ground accelerations at both ends of the step to the next
// state: the a terms carry displacement and velocity, the b terms the ground at the start and end.
struct StepCoefficients {
  double a11, a12, a21, a22;
  double b11, b12, b21, b22;
};

// Closed-form solution of the damped oscillator for linearly varying ground acceleration, so the
// step length brings no integration error of its own. Needs w, wd and dt above zero, because all
// three are divisors.
StepCoefficients MakeCoefficients(double h, double w, double wd, double dt) {
  const double e = std::exp(-h * w * dt);
  const double s = std::sin(wd * dt);
  const double c = std::cos(wd * dt);
  const double w2 = w * w;
  const double k1 = (2 * h * h - 1) / (w2 * dt);
  const double k2 = 2 * h / (w2 * w * dt);
  const double sd = s / wd;
  // Apart from the decay factor e, cd is the time derivative of e * sd and ds the negated
  // derivative of e * c; the velocity rows of the matrices use them.
  const double cd = c - h * w * sd;
  const double ds = wd * s + h * w * c;
  StepCoefficients k;
  k.a11 = e * (c + h * w * sd);
  k.a12 = e * sd;
  k.a21 = -w2 * e * sd;
  k.a22 = e * cd;
  k.b11 = e * ((k1 + h / w) * sd + (k2 + 1 / w2) * c) - k2;
  k.b12 = -e * (k1 * sd + k2 * c) - 1 / w2 + k2;
  k.b21 = e * ((k1 + h / w) * cd - (k2 + 1 / w2) * ds) + 1 / (w2 * dt);
  k.b22 = -e * (k1 * cd - k2 * ds) - 1 / (w2 * dt);
  return k;
}

// The larger of two reals; the second when they are equal.
double Larger(double a, double b) { return a > b ? a : b; }

// A record of ground accelerations g(i) at `points` points with interval
// lengths dt(i) (i from 0 to points - 2) and the first interval dt0.
template <class Accel, class Interval>
struct Record {
  int points;
  Accel g;
  Interval dt;
  double dt0;
};

// Starts from zero displacement with the velocity -g0 * dt0, and the peaks start from that state.
// For g0 = 2 and dt0 = 0.01 the first velocity is -0.02. Needs at least one point, since g(0) is
// read at once.
template <class Accel, class Interval>
double PeakResponse(double h, double period, int kind, const Record<Accel, Interval>& r, double peakGround) {
  // Period 0 is a rigid oscillator: it moves with the ground, so its absolute acceleration is the
  // ground's and its relative motion is zero. Returning here also avoids dividing by the period.
  if (period == 0) return kind == CMxWave::absoluteAcceleration ? peakGround : 0.0;
  const double w = kTwoPi / period;
  const double wd = w * std::sqrt(1 - h * h);
  const double g0 = r.g(0);
  double x = 0;
  double v = -g0 * r.dt0;
  double peakAcc = 2 * h * w * r.dt0 * std::fabs(g0);
  double peakVel = r.dt0 * std::fabs(g0);
  double peakDisp = 0;
  StepCoefficients k{};
  // NAN compares unequal to any step, which forces the first computation; afterwards the
  // coefficients are rebuilt when the interval changes, so an equal-step record computes them
  // once.
  double coefficientStep = NAN;
  double gi = g0;
  for (int i = 0; i + 1 < r.points; ++i) {
    const double step = r.dt(i);
    if (step != coefficientStep) {
      k = MakeCoefficients(h, w, wd, step);
      coefficientStep = step;
    }
    const double gn = r.g(i + 1);
    // Both new values need the old x and v, so neither is assigned until both are known.
    const double xn = k.a11 * x + k.a12 * v + k.b11 * gi + k.b12 * gn;
    const double vn = k.a21 * x + k.a22 * v + k.b21 * gi + k.b22 * gn;
    x = xn;
    v = vn;
    gi = gn;
    // By the equation of motion, relative plus ground acceleration equals -2hwv - w²x, so no
    // ground term appears here.
    peakAcc = Larger(peakAcc, std::fabs(-2 * h * w * v - w * w * x));
    peakVel = Larger(peakVel, std::fabs(v));
    peakDisp = Larger(peakDisp, std::fabs(x));
  }
  switch (kind) {
    case CMxWave::absoluteAcceleration: return peakAcc;
    case CMxWave::relativeVelocity: return peakVel;
    default: return peakDisp;
  }
}

void CheckInput(double h, int n, const double* periods, int kind) {
  // The negated test rejects NaN as well. At h = 1 the damped frequency wd would be 0 and the
  // coefficients would divide by it.
  if (!(h >= 0 && h < 1)) throw SpectrumError(StrFormat("減衰定数 h は 0 以上 1 未満で指定してください (h = %g)。", h));
  if (kind < CMxWave::absoluteAcceleration || kind > CMxWave::relativeDisplacement)
    throw SpectrumError(StrFormat("応答の種類 %d は計算できません。", kind));
  if (n < 0) throw SpectrumError(StrFormat("周期の数 %d は計算できません。", n));
  for (int i = 0; i < n; ++i)
    if (!(periods[i] >= 0) || !std::isfinite(periods[i]))
      throw SpectrumError(StrFormat("周期は 0 以上で指定してください (%d 番目の周期 %g)。", i + 1, periods[i]));
}

void CheckTimeStep(double dt) {
  if (!(dt > 0) || !std::isfinite(dt))
    throw SpectrumError(StrFormat("時間刻みは 0 より大きい値で指定してください (時間刻み %g)。", dt));
}

void CheckFinite(const double* values, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i]))
      throw SpectrumError("計算結果が数値になりません。波形の値、倍率と周期を確かめてください。");
}

// Writes n pairs of period and response, so out needs room for 2 * n reals. The work is done in a
// local vector and checked before the copy, so a throw leaves out unchanged. A record without
// points yields zero responses.
template <class Accel, class Interval>
void FillSpectrum(double h, int n, const double* periods, int kind, const Record<Accel, Interval>& r, double* out) {
  double peakGround = 0;
  for (int i = 0; i < r.points; ++i) peakGround = Larger(peakGround, std::fabs(r.g(i)));
  std::vector<double> result(2 * static_cast<size_t>(n));
  for (int j = 0; j < n; ++j) {
    result[2 * j] = periods[j];
    result[2 * j + 1] = r.points > 0 ? PeakResponse(h, periods[j], kind, r, peakGround) : 0.0;
  }
  CheckFinite(result.data(), result.size());
  std::copy(result.begin(), result.end(), out);
}

}  // namespace

void CMxWave::SpectrumEqualStep(double h, int n, const double* periods, double dt, int count, const double* values,
                                double scale, int kind, double* out) {
  CheckInput(h, n, periods, kind);
  CheckTimeStep(dt);
  auto g = [values, scale](int i) { return scale * values[i]; };
  auto interval = [dt](int) { return dt; };
  FillSpectrum(h, n, periods, kind, Record<decltype(g), decltype(interval)>{count, g, interval, dt}, out);
}

void CMxWave::SpectrumPairs(double h, int n, const double* periods, int points, const double* pairs, double scale,
                            int kind, double* out) {
  CheckInput(h, n, periods, kind);
  // The index counts from 0 while the message counts from 1: for i = 3 it names points 3 and 4,
  // with the times pairs[4] and pairs[6].
  if (const int i = FirstPairNotAfterPrevious(points, pairs); i > 0)
    throw SpectrumError(StrFormat("時刻は増加する順に並べてください (%d 点目の時刻 %g, %d 点目の時刻 %g)。", i,
                                  pairs[2 * i - 2], i + 1, pairs[2 * i]));
  auto g = [pairs, scale](int i) { return scale * pairs[2 * i + 1]; };
  auto interval = [pairs](int i) { return pairs[2 * i + 2] - pairs[2 * i]; };
  // A single point has no interval: it starts nothing.
  const double dt0 = points > 1 ? interval(0) : 0.0;
  FillSpectrum(h, n, periods, kind, Record<decltype(g), decltype(interval)>{points, g, interval, dt0}, out);
}

const double* CMxWave::ComputeSpectrum(double h, int n, const double* periods) {
  const int points = GetPointCount();
  if (points < 1) return nullptr;
  // A negative n gets an empty vector here and is then rejected by CheckInput; cast directly, it
  // would become an enormous size.
  std::vector<double> result(2 * static_cast<size_t>(n > 0 ? n : 0));
  if (m_nPairs)
    SpectrumPairs(h, n, periods, points, m_aValues.data(), m_dScale, absoluteAcceleration, result.data());
  else
    SpectrumEqualStep(h, n, periods, m_dDt, points, m_aValues.data(), m_dScale, absoluteAcceleration, result.data());
  // The wave's stored damping, buffer and count are touched once the calculation has succeeded, so
  // a SpectrumError from it leaves the previous spectrum in place.
  SetSpectrumDamping(h);
  double* buffer = SpectrumStorage(result.size());
  std::copy(result.begin(), result.end(), buffer);
  m_nSpectrumCount = n;
  return buffer;
}

// Forward differences of the scaled values. Values 0, 1, 3, 6 with scale 2 and step 0.5 give 0, 8,
// 12, 0; fewer than three values give zeros throughout.
const double* CMxWave::ComputeDerivative() {
  const int count = GetValueCount();
  if (count < 1) return nullptr;
  CheckTimeStep(m_dDt);
  std::vector<double> series(static_cast<size_t>(count), 0.0);
  for (int i = 1; i + 1 < count; ++i) series[i] = (m_aValues[i + 1] - m_aValues[i]) * m_dScale / m_dDt;
  // Entry 0 is 0; so is the last entry, which has no next value.
  CheckFinite(series.data(), series.size());
  // Shares SpectrumStorage and m_nSpectrumCount with ComputeSpectrum; here the count is of single
  // values, there of pairs.
  double* buffer = SpectrumStorage(series.size());
  std::copy(series.begin(), series.end(), buffer);
  m_nSpectrumCount = count;
  return buffer;
}
