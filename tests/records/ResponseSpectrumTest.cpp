/*
 * Checks the response spectrum and the difference quotient of CMxWave against values found by
 * other means. LoadElCentro supplies a measured record, Rk4Peaks integrates the same motion step
 * by step, and Spectrum wraps the static entry point so that the two can be compared period by
 * period. A spectrum comes as pairs, the period at index 2j and its peak at 2j + 1, and kind 0, 1
 * or 2 selects acceleration, velocity or displacement. Other tests use CMxWave objects, whose
 * result buffer, damping and count persist between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "records/MxWave.h"

namespace {

// 2π rounded to thirteen decimals, about 16 units in the last place from the nearest double. The
// single-point test uses EXPECT_DOUBLE_EQ, which allows 4, so these digits matter.
constexpr double kTwoPi = 6.2831853071796;

struct Record {
  std::vector<double> times;
  std::vector<double> accels;  // in g
};

// The real record, parsed here on its own: a heading, then "time,value" lines.
Record LoadElCentro() {
  std::ifstream in(std::string(VORN_TEST_DATA) + "/elcentro-1940-ns.csv");
  std::string line;
  std::getline(in, line);
  Record r;
  while (std::getline(in, line)) {
    const size_t comma = line.find(',');
    r.times.push_back(std::strtod(line.substr(0, comma).c_str(), nullptr));
    r.accels.push_back(std::strtod(line.substr(comma + 1).c_str(), nullptr));
  }
  return r;
}

struct Peaks {
  double acc = 0, vel = 0, disp = 0;
  double Of(int kind) const { return kind == 0 ? acc : kind == 1 ? vel : disp; }
};

// An independent integrator: classical Runge-Kutta with fine substeps on the
// same ground motion, linear between the record's points; the peaks are
// sampled at the record's points, as the spectrum samples them.
Peaks Rk4Peaks(const std::vector<double>& g, double dt, double period, double h) {
  const double w = kTwoPi / period;
  // Keeps w * hs at or below 0.004, so that the reference error stays far under the 1e-6
  // tolerance. With dt 0.02, period 0.1 gives 1.2566 / 0.004 = 314.2, hence 315 substeps, and
  // period 5 gives 7.
  const int sub = static_cast<int>(std::ceil(w * dt / 0.004));
  const double hs = dt / sub;
  // The oscillator starts with the velocity that the first value imparts over one step, not from
  // rest. This start counts towards the peaks; as x is 0, its acceleration is the damping term
  // alone. g must not be empty.
  double x = 0, v = -g[0] * dt;
  Peaks p{2 * h * w * std::fabs(v), std::fabs(v), 0};
  for (size_t i = 0; i + 1 < g.size(); ++i) {
    auto accel = [&](double t, double xx, double vv) {
      return -(g[i] + (g[i + 1] - g[i]) * t / dt) - 2 * h * w * vv - w * w * xx;
    };
    for (int s = 0; s < sub; ++s) {
      const double t = s * hs;
      const double k1x = v, k1v = accel(t, x, v);
      const double k2x = v + hs / 2 * k1v, k2v = accel(t + hs / 2, x + hs / 2 * k1x, v + hs / 2 * k1v);
      const double k3x = v + hs / 2 * k2v, k3v = accel(t + hs / 2, x + hs / 2 * k2x, v + hs / 2 * k2v);
      const double k4x = v + hs * k3v, k4v = accel(t + hs, x + hs * k3x, v + hs * k3v);
      x += hs / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
      v += hs / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
    }
    // This is the absolute acceleration: adding the ground motion to the relative acceleration
    // cancels the ground term and leaves damping and stiffness.
    p.acc = std::max(p.acc, std::fabs(-2 * h * w * v - w * w * x));
    p.vel = std::max(p.vel, std::fabs(v));
    p.disp = std::max(p.disp, std::fabs(x));
  }
  return p;
}

std::vector<double> Spectrum(const Record& r, double h, const std::vector<double>& periods, int kind, double scale) {
  // The spectrum takes the values in g and applies scale itself, whereas Rk4Peaks is given values
  // already multiplied.
  std::vector<double> out(2 * periods.size());
  CMxWave::SpectrumEqualStep(h, static_cast<int>(periods.size()), periods.data(), 0.02,
                             static_cast<int>(r.accels.size()), r.accels.data(), scale, kind, out.data());
  return out;
}

}  // namespace

TEST(ResponseSpectrum, RealRecordAgainstAnIndependentIntegrator) {
  const Record r = LoadElCentro();
  ASSERT_EQ(r.accels.size(), 1560u);
  const double gravity = 9.80665;
  std::vector<double> g;
  for (double a : r.accels) g.push_back(gravity * a);
  const std::vector<double> periods = {0.1, 0.3, 0.5, 1.0, 2.0, 5.0};
  for (double h : {0.0, 0.05, 0.2}) {
    std::vector<Peaks> reference;
    for (double T : periods) reference.push_back(Rk4Peaks(g, 0.02, T, h));
    for (int kind = 0; kind < 3; ++kind) {
      const std::vector<double> s = Spectrum(r, h, periods, kind, gravity);
      for (size_t j = 0; j < periods.size(); ++j) {
        EXPECT_EQ(s[2 * j], periods[j]);
        const double expected = reference[j].Of(kind);
        EXPECT_NEAR(s[2 * j + 1], expected, 1e-6 * expected) << "h " << h << " kind " << kind << " T " << periods[j];
      }
    }
  }
  // A period of 0 gives the peak ground acceleration, and 0 for the other kinds.
  EXPECT_DOUBLE_EQ(Spectrum(r, 0.05, {0.0}, 0, gravity)[1], 0.31882 * gravity);
  EXPECT_EQ(Spectrum(r, 0.05, {0.0}, 1, gravity)[1], 0.0);
}

TEST(ResponseSpectrum, PairsWithEqualIntervalsMatchEqualSteps) {
  const Record r = LoadElCentro();
  CMxWave stepped, paired;
  stepped.m_dDt = 0.02;
  stepped.m_dScale = 1;
  stepped.m_aValues = r.accels;
  paired.m_nPairs = 1;
  // In pair mode the intervals come from the times, so a step of 0, refused for equal steps, is
  // accepted here.
  paired.m_dDt = 0;
  paired.m_dScale = 1;
  for (size_t i = 0; i < r.times.size(); ++i)
    paired.m_aValues.insert(paired.m_aValues.end(), {r.times[i], r.accels[i]});
  const double periods[] = {0.0, 0.2, 0.7, 3.0};
  const double* a = stepped.ComputeSpectrum(0.05, 4, periods);
  const double* b = paired.ComputeSpectrum(0.05, 4, periods);
  ASSERT_TRUE(a && b);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(a[2 * j + 1], b[2 * j + 1], 1e-9 * a[2 * j + 1]) << periods[j];
  EXPECT_EQ(paired.GetSpectrumDamping(), 0.05);
  EXPECT_EQ(paired.GetSpectrumCount(), 4);
}

TEST(ResponseSpectrum, SinglePointAndAllZeroRecords) {
  // s * a0 is -1, so period 0 gives 1.0 for kind 0. A single value leaves only the starting
  // velocity, 0.01 * 1: at period 0.5, w is 12.566 and the acceleration 2 * 0.05 * 12.566 * 0.01 =
  // 0.012566.
  const double h = 0.05, dt = 0.01, s = 0.5, a0 = -2.0;
  const double periods[] = {0.0, 0.5, 2.0};
  for (int kind = 0; kind < 3; ++kind) {
    double out[6];
    CMxWave::SpectrumEqualStep(h, 3, periods, dt, 1, &a0, s, kind, out);
    EXPECT_EQ(out[1], kind == 0 ? 1.0 : 0.0);
    for (int j = 1; j < 3; ++j) {
      const double w = kTwoPi / periods[j];
      const double expected = kind == 0 ? 2 * h * w * dt * std::fabs(s * a0) : kind == 1 ? dt * std::fabs(s * a0) : 0;
      EXPECT_DOUBLE_EQ(out[2 * j + 1], expected) << kind << " " << periods[j];
    }
    const std::vector<double> zeros(50, 0.0);
    CMxWave::SpectrumEqualStep(h, 3, periods, dt, 50, zeros.data(), s, kind, out);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(out[2 * j + 1], 0.0);
  }
  // A single pair has no interval and starts nothing.
  const double pair[] = {0.0, 3.0};
  double out[6];
  CMxWave::SpectrumPairs(h, 3, periods, 1, pair, 1.0, 0, out);
  EXPECT_EQ(out[1], 3.0);
  EXPECT_EQ(out[3], 0.0);
}

TEST(ResponseSpectrum, BufferAndUnchangedWaveformWithoutValues) {
  CMxWave wave;
  const double periods[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
  EXPECT_EQ(wave.ComputeSpectrum(0.05, 5, periods), nullptr);
  EXPECT_EQ(wave.GetSpectrumDamping(), -1.0);
  EXPECT_EQ(wave.GetSpectrumCount(), 0);
  EXPECT_EQ(wave.ComputeDerivative(), nullptr);

  wave.m_aValues = {0, 1, -1, 0.5};
  const double* five = wave.ComputeSpectrum(0.05, 5, periods);
  const double* three = wave.ComputeSpectrum(0.02, 3, periods);
  EXPECT_EQ(three, five);  // reused
  EXPECT_EQ(wave.GetSpectrumCount(), 3);
  EXPECT_EQ(wave.GetSpectrumDamping(), 0.02);
  // Ten periods need 20 doubles, more than before, so the earlier pointers must not be read after
  // this call. ten[18] is the tenth period.
  const double* ten = wave.ComputeSpectrum(0.02, 10, periods);
  EXPECT_EQ(wave.GetSpectrumCount(), 10);
  EXPECT_EQ(ten[18], 1.0);

  wave.ClearValues();
  EXPECT_EQ(wave.GetSpectrumCount(), 0);
  EXPECT_EQ(wave.GetSpectrum(), nullptr);
}

TEST(ResponseSpectrum, InputWithoutMeaningIsRefusedAndChangesNothing) {
  CMxWave wave;
  wave.m_aValues = {0, 1, -1, 0.5};
  const double good[] = {0.5};
  wave.ComputeSpectrum(0.05, 1, good);
  const double negative[] = {-0.5};
  struct Case {
    double h;
    const double* periods;
    double dt;
  };
  // Damping must satisfy 0 <= h < 1: the first test accepts 0, while 1.0 is refused here. NaN
  // fails every comparison, so a plain check for h < 0 or h >= 1 would let it pass.
  const Case cases[] = {{1.0, good, 0.01},      {-0.01, good, 0.01}, {NAN, good, 0.01},
                        {0.05, negative, 0.01}, {0.05, good, 0.0},   {0.05, good, -0.01}};
  for (const Case& c : cases) {
    wave.m_dDt = c.dt;
    EXPECT_THROW(wave.ComputeSpectrum(c.h, 1, c.periods), SpectrumError) << c.h << " " << c.dt;
    EXPECT_EQ(wave.GetSpectrumDamping(), 0.05);
    EXPECT_EQ(wave.GetSpectrumCount(), 1);
  }

  CMxWave pairs;
  pairs.m_nPairs = 1;
  pairs.m_aValues = {0, 1, 0.01, 2, 0.01, 3};  // the time 0.01 twice
  EXPECT_THROW(pairs.ComputeSpectrum(0.05, 1, good), SpectrumError);
  EXPECT_EQ(pairs.GetSpectrumCount(), 0);
  // Run again to read the message, which says that times must increase and counts points from 1.
  // The EXPECT_THROW above ensures that a missing exception does not go unnoticed.
  try {
    pairs.ComputeSpectrum(0.05, 1, good);
  } catch (const SpectrumError& e) {
    EXPECT_STREQ(e.what(), "時刻は増加する順に並べてください (2 点目の時刻 0.01, 3 点目の時刻 0.01)。");
  }
}

TEST(ResponseSpectrum, DifferenceQuotient) {
  CMxWave wave;
  wave.m_aValues = {1, 2, 4, 7};
  wave.m_dScale = 2;
  wave.m_dDt = 0.5;
  // An inner point gets scale * (next - current) / dt: 2 * (4 - 2) / 0.5 = 8 and 2 * (7 - 4) / 0.5
  // = 12. Both ends are 0. The result has one double per value, not pairs, but shares the
  // spectrum's count.
  const double* d = wave.ComputeDerivative();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(wave.GetSpectrumCount(), 4);
  EXPECT_EQ(std::vector<double>(d, d + 4), (std::vector<double>{0, 8, 12, 0}));

  // The step is refused before the buffer is written, so d still shows the earlier result.
  wave.m_dDt = 0;
  EXPECT_THROW(wave.ComputeDerivative(), SpectrumError);
  EXPECT_EQ(std::vector<double>(d, d + 4), (std::vector<double>{0, 8, 12, 0}));
}
