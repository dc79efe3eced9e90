/*
 * Snaps an angle within 1e-10 of a quarter turn to that turn and takes its sine or cosine from a
 * table, so right-angled geometry carries no floating-point residue; other angles use the standard
 * functions.
 */
#include "section/SectionAngles.h"

#include <cmath>
#include <numbers>

namespace {

// The quarter turn the angle lies on, or -1 when it lies between two.
int QuarterTurn(double degrees) {
  const double k = std::round(degrees / 90.0);  // halves away from zero
  if (!(std::fabs(degrees - 90.0 * k) < 1e-10)) return -1;  // NaN too
  // Reducing by 4 first keeps the cast within long. For -90, k is -1, which becomes quarter 3 and
  // sine -1.
  const long turns = static_cast<long>(std::fmod(k, 4.0));
  return static_cast<int>((turns % 4 + 4) % 4);
}

}  // namespace

double SinDeg(double degrees) {
  static constexpr double kSines[4] = {0, 1, 0, -1};
  const int quarter = QuarterTurn(degrees);
  return quarter >= 0 ? kSines[quarter] : std::sin(degrees * std::numbers::pi / 180.0);
}

double CosDeg(double degrees) {
  static constexpr double kCosines[4] = {1, 0, -1, 0};
  const int quarter = QuarterTurn(degrees);
  return quarter >= 0 ? kCosines[quarter] : std::cos(degrees * std::numbers::pi / 180.0);
}

int AngleQuadrant(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360.
  if (degrees >= 360.0) degrees -= 360.0;
  if (degrees < 45) return 0;
  if (degrees < 135) return 1;
  if (degrees < 225) return 2;
  if (degrees < 315) return 3;
  return 0;
}

double RoundDecimals(double x, int n) {
  const double sign = x < 0 ? -1.0 : 1.0;
  double y = std::fabs(x);
  // 0.125 with n = 2 becomes 12.5, then 13, then 0.13.
  for (int i = 0; i < n; ++i) y *= 10.0;
  y = std::floor(y + 0.5);
  for (int i = 0; i < n; ++i) y *= 0.1;
  return sign * y;
}
