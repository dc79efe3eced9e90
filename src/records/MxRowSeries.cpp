#include "records/MxRowSeries.h"

int64_t UpwardCount(int no, int end, int inc) {
  if (no < 1) return 0;
  if (end == 0) return inc == 0 ? 1 : 0;
  if (inc < 1 || end < no) return 0;
  return (static_cast<int64_t>(end) - no) / inc + 1;
}

bool SeriesHolds(int64_t base, int inc, int64_t count, int64_t value) {
  if (count <= 0) return false;
  if (inc == 0) return value == base;
  const int64_t delta = value - base;
  if (delta % inc != 0) return false;
  const int64_t k = delta / inc;
  return k >= 0 && k < count;
}

int64_t ExchangeLineCount(int no, int end, int inc) {
  if (inc == 0) return 1;
  if ((no < end && inc < 0) || (end < no && inc > 0)) return -1;
  // Downward: a row starting above End has no item that is not above End; a
  // row starting at End has that one item (walking on would never end).
  if (inc < 0) return no == end ? 1 : 0;
  return (static_cast<int64_t>(end) - no) / inc + 1;
}
