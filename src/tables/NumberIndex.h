#pragma once
// Index from an item number to the rows that hold it, so that lookups inside
// loops over other tables cost a hash probe instead of a walk of the table.
// Rows are given as arithmetic ranges (first, step, count); very long ranges
// are kept as ranges and tested arithmetically.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class CDataTable;
class CMxRecord;

struct NumberRange {
  int64_t first = 0;
  int64_t step = 0;  // 0 for a single item
  int64_t count = 1;
};

class CNumberIndex {
 public:
  using RangeOf = std::function<std::optional<NumberRange>(CMxRecord&)>;

  // Indexes every non-empty row of the table through rangeOf (nothing for a
  // row that holds no number).
  void Build(const CDataTable& table, const RangeOf& rangeOf);
  // Index of the first row that holds the number, or -1.
  int FirstRow(int64_t number) const;
  // Number of rows that hold the number.
  int CountRows(int64_t number) const;

  // Rebuilds only when the table changed since the last build.
  bool IsCurrentFor(const CDataTable& table) const;

 private:
  struct Entry {
    int firstRow;
    int rowCount;
    int lastRow;
  };
  struct LongRange {
    int row;
    NumberRange range;
  };
  static bool Holds(const NumberRange& r, int64_t number);

  std::unordered_map<int64_t, Entry> m_items;
  std::vector<LongRange> m_longRanges;
  const CDataTable* m_pTable = nullptr;
  unsigned long m_nGeneration = 0;
  bool m_bBuilt = false;
};
