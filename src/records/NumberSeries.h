#pragma once
// The numbers a generated row stands for, as one value: first, first + step,
// ... for count items. A row's No, End and Inc are read into a series in one
// of the ways the rows use (as generated items, as the reference queries read
// them, toward End), and a run of items is written back as No, End and Inc.
// Counts and items are 64-bit: a row of int32 numbers may stand for more
// items than an int32 holds.
#include <cstdint>

class NumberSeries {
 public:
  constexpr NumberSeries() = default;

  // count items first, first + step, ...; no items for a count of 0 or less.
  static constexpr NumberSeries Items(int64_t first, int64_t step, int64_t count) {
    NumberSeries s;
    if (count <= 0) return s;
    s.m_nFirst = first;
    s.m_nStep = count > 1 ? step : 0;
    s.m_nCount = step == 0 ? 1 : count;
    return s;
  }
  static constexpr NumberSeries Single(int64_t number) { return Items(number, 0, 1); }

  // A generated row: |(End - No) / Inc| + 1 items from No by Inc, whichever
  // side of No End lies (the division truncates toward zero); No alone when
  // Inc is 0.
  static constexpr NumberSeries Generated(int no, int end, int inc) {
    if (inc == 0) return Single(no);
    const int64_t steps = (static_cast<int64_t>(end) - no) / inc;
    return Items(no, inc, (steps < 0 ? -steps : steps) + 1);
  }
  // As the reference queries read a row: No alone when End and Inc are 0;
  // No, No + Inc, ... not above End when Inc is 1 or more and End is not
  // below No; nothing for No below 1, nor for any other End and Inc.
  static constexpr NumberSeries Upward(int no, int end, int inc) {
    if (no < 1) return {};
    if (end == 0) return inc == 0 ? Single(no) : NumberSeries();
    if (inc < 1 || end < no) return {};
    return Items(no, inc, (static_cast<int64_t>(end) - no) / inc + 1);
  }
  // Toward End: the numbers from No by Inc not past End when Inc leads from
  // No toward End; No alone otherwise.
  static constexpr NumberSeries Toward(int no, int end, int inc) {
    if ((inc > 0 && no < end) || (inc < 0 && no > end))
      return Items(no, inc, (static_cast<int64_t>(end) - no) / inc + 1);
    return Single(no);
  }
  // The exchange lines of a generated row: 1 when Inc is 0; -1 when the row
  // runs against its increment (it writes nothing); otherwise the items from
  // No by Inc that are not above End (a downward row: No alone when it is
  // End, else none).
  static constexpr int64_t ExchangeLines(int no, int end, int inc) {
    if (inc == 0) return 1;
    if ((no < end && inc < 0) || (end < no && inc > 0)) return -1;
    if (inc < 0) return no == end ? 1 : 0;
    return (static_cast<int64_t>(end) - no) / inc + 1;
  }
  // The item k places from `base` along a row whose items step by `inc`: how
  // a field that moves with the row's number (a node of a generated element)
  // reads for item k.
  static constexpr int64_t Stepped(int64_t base, int64_t inc, int64_t k) { return base + k * inc; }

  int64_t First() const { return m_nFirst; }
  int64_t Step() const { return m_nStep; }
  int64_t Count() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }
  // The count where the record interface takes an int: at most 2,147,483,647.
  int CountInt() const { return m_nCount > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(m_nCount); }

  int64_t Item(int64_t k) const { return m_nFirst + k * m_nStep; }
  int64_t Last() const { return Item(m_nCount - 1); }
  int64_t Low() const { return m_nStep < 0 ? Last() : m_nFirst; }
  int64_t High() const { return m_nStep < 0 ? m_nFirst : Last(); }

  // The k of the item that is `number`, or -1.
  int64_t IndexOf(int64_t number) const {
    if (m_nCount == 0) return -1;
    if (m_nStep == 0) return number == m_nFirst ? 0 : -1;
    const int64_t delta = number - m_nFirst;
    if (delta % m_nStep != 0) return -1;
    const int64_t k = delta / m_nStep;
    return k >= 0 && k < m_nCount ? k : -1;
  }
  bool Holds(int64_t number) const { return IndexOf(number) >= 0; }

  // Items k .. k + count - 1 (clipped to the series).
  NumberSeries Part(int64_t k, int64_t count) const;
  // The numbers both series hold, ascending.
  NumberSeries Common(const NumberSeries& other) const;
  // The indexes k, ascending, of the items that are numbers of `part` (a
  // series of numbers this series holds, such as a Common one).
  NumberSeries IndexesOf(const NumberSeries& part) const;
  // The items whose numbers lie in low .. high, as indexes k ascending.
  NumberSeries IndexesWithin(int64_t low, int64_t high) const;

  // A run of items as a row's No, End and Inc: a single item has End and
  // Inc 0; more items have End the last number and Inc the step.
  struct RowNumbers {
    int no = 0;
    int end = 0;
    int inc = 0;
  };
  RowNumbers AsRow() const;

  bool operator==(const NumberSeries&) const = default;

 private:
  int64_t m_nFirst = 0;
  int64_t m_nStep = 0;
  int64_t m_nCount = 0;
};
