/*
 * Works on arithmetic series of row numbers without listing their items, so the cost does not grow
 * with the count. Common finds the shared numbers of two series, and IndexesOf turns such a result
 * back into item positions. The arithmetic is done in 128 bits because products of 64-bit steps
 * would overflow.
 */
#include "records/NumberSeries.h"

#include <algorithm>
#include <limits>

namespace {

using Wide = __int128;

// Floor and ceiling of a / b for b > 0.
Wide FloorDiv(Wide a, Wide b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// C++ division truncates toward zero, hence the separate roundings: CeilDiv(7, 3) is 3 and
// CeilDiv(-2, 6) is 0.
Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// x with a * x = 1 (mod m), for a and m coprime, m >= 1.
Wide Inverse(Wide a, Wide m) {
  // Extended Euclid: at each step t0 * a = r0 (mod m), so r0 = 1 at the end leaves the inverse in
  // t0. For a = 2, m = 3 it ends at -1, returned as 2. For m = 1 the result is 0.
  Wide r0 = m, r1 = ((a % m) + m) % m, t0 = 0, t1 = 1;
  while (r1 != 0) {
    const Wide q = r0 / r1;
    Wide t = t0 - q * t1;
    t0 = t1;
    t1 = t;
    t = r0 - q * r1;
    r0 = r1;
    r1 = t;
  }
  return ((t0 % m) + m) % m;
}

Wide Gcd(Wide a, Wide b) {
  while (b != 0) {
    const Wide t = a % b;
    a = b;
    b = t;
  }
  return a;
}

}  // namespace

NumberSeries NumberSeries::Part(int64_t k, int64_t count) const {
  // A negative k loses the items before the start: Part(-1, 3) of 10, 15, 20, 25 is 10, 15.
  const int64_t from = std::max<int64_t>(k, 0);
  const int64_t to = std::min<int64_t>(k + count, m_nCount);
  return to > from ? Items(Item(from), m_nStep, to - from) : NumberSeries();
}

NumberSeries NumberSeries::Common(const NumberSeries& other) const {
  if (IsEmpty() || other.IsEmpty()) return {};
  if (m_nStep == 0) return other.Holds(m_nFirst) ? *this : NumberSeries();
  if (other.m_nStep == 0) return Holds(other.m_nFirst) ? other : NumberSeries();
  const Wide lowA = Low(), lowB = other.Low();
  const Wide stepA = m_nStep < 0 ? -Wide(m_nStep) : Wide(m_nStep);
  const Wide stepB = other.m_nStep < 0 ? -Wide(other.m_nStep) : Wide(other.m_nStep);
  const Wide low = std::max(lowA, lowB), high = std::min<Wide>(High(), other.High());
  if (low > high) return {};
  // x = lowA + stepA * t, with stepA * t = lowB - lowA (mod stepB).
  const Wide g = Gcd(stepA, stepB);
  const Wide delta = lowB - lowA;
  // Steps 4 and 6 from 1 and 4 never meet: the difference 3 is no multiple of 2.
  if (delta % g != 0) return {};
  const Wide modulus = stepB / g;
  // For 1, 4, ..., 13 and 2, 4, ..., 12: t = 1, period 6, anchor 4, so the result is 4, 10.
  const Wide t = ((delta / g) % modulus + modulus) % modulus * Inverse(stepA / g, modulus) % modulus;
  const Wide period = stepA / g * stepB;
  const Wide anchor = lowA + stepA * t;
  const Wide first = anchor + CeilDiv(low - anchor, period) * period;
  if (first > high) return {};
  const Wide count = (high - first) / period + 1;
  if (period > std::numeric_limits<int64_t>::max()) return Single(static_cast<int64_t>(first));
  return Items(static_cast<int64_t>(first), static_cast<int64_t>(period), static_cast<int64_t>(count));
}

NumberSeries NumberSeries::IndexesOf(const NumberSeries& part) const {
  if (part.IsEmpty() || IsEmpty()) return {};
  const int64_t k = IndexOf(part.First());
  if (k < 0) return {};
  if (part.Count() == 1 || m_nStep == 0) return Single(k);
  const int64_t kStep = part.Step() / m_nStep;
  if (kStep > 0) return Items(k, kStep, part.Count());
  // A part running against this series is listed from its last item, to ascend. For 50, 40, ...,
  // 10 and the part 10, 30, 50, k is 4 and kStep -2, giving 0, 2, 4.
  return Items(k + (part.Count() - 1) * kStep, -kStep, part.Count());
}

NumberSeries NumberSeries::IndexesWithin(int64_t low, int64_t high) const {
  if (IsEmpty() || low > high) return {};
  if (m_nStep == 0) return m_nFirst >= low && m_nFirst <= high ? Single(0) : NumberSeries();
  Wide from, to;
  if (m_nStep > 0) {
    from = CeilDiv(Wide(low) - m_nFirst, m_nStep);
    to = FloorDiv(Wide(high) - m_nFirst, m_nStep);
  } else {
    // For a downward series both signs are turned, which keeps the divisor above 0 as FloorDiv
    // needs.
    from = CeilDiv(Wide(m_nFirst) - high, -Wide(m_nStep));
    to = FloorDiv(Wide(m_nFirst) - low, -Wide(m_nStep));
  }
  from = std::max<Wide>(from, 0);
  to = std::min<Wide>(to, m_nCount - 1);
  if (from > to) return {};
  return Items(static_cast<int64_t>(from), 1, static_cast<int64_t>(to - from + 1));
}

// The numbers are narrowed to int, so the series must lie within its range.
NumberSeries::RowNumbers NumberSeries::AsRow() const {
  RowNumbers row;
  row.no = static_cast<int>(m_nFirst);
  if (m_nCount > 1) {
    row.end = static_cast<int>(Last());
    row.inc = static_cast<int>(m_nStep);
  }
  return row;
}
