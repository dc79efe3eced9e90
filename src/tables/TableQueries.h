#pragma once
// Lookups by a key and a number over a table's rows, for the data check and
// the editors: built once per change of the table, so that a lookup inside a
// loop over another table costs a hash probe instead of a walk of the table.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "tables/NumberIndex.h"
#include "tables/RowTable.h"
#include "tables/TableIndex.h"

// The rows a lookup looks at: every row (empty slots passed over), or the
// leading rows, from the first row up to the first empty slot.
enum class RowScope { all, leading };


// Rows indexed by a key and the numbers each row holds (one arithmetic range
// per row). Very long ranges are kept as ranges and tested arithmetically.
class CKeyedRowIndex {
 public:
  struct Held {
    int64_t key = 0;
    NumberRange range;
  };
  using HeldOf = std::function<std::optional<Held>(CMxRecord&)>;

  // Builds the index unless it is current for the table and the scope.
  void Update(const CDataTable& table, RowScope scope, const HeldOf& heldOf);
  // The first row that holds the number under the key, or -1.
  int FirstRow(int64_t key, int64_t number) const;
  // The number of rows that hold the number under the key.
  int CountRows(int64_t key, int64_t number) const;

 private:
  struct Item {
    int64_t key;
    int64_t number;
    bool operator==(const Item&) const = default;
  };
  struct ItemHash {
    size_t operator()(const Item& item) const {
      return std::hash<uint64_t>()(static_cast<uint64_t>(item.key) * 0x9E3779B97F4A7C15ULL ^
                                   static_cast<uint64_t>(item.number));
    }
  };
  struct Rows {
    int firstRow;
    int rowCount;
    int lastRow;
  };
  struct LongRange {
    int row;
    NumberRange range;
  };
  static bool Holds(const NumberRange& range, int64_t number);

  std::unordered_map<Item, Rows, ItemHash> m_items;
  std::unordered_map<int64_t, std::vector<LongRange>> m_longRanges;  // by key, in row order
  const CDataTable* m_pTable = nullptr;
  unsigned long m_nGeneration = 0;
  RowScope m_scope = RowScope::all;
  bool m_bBuilt = false;
};

// The numbers a node or element series holds for the data check: none for a
// first number of 0 or less, for End 0 with Inc not 0, or for End below the
// first number or Inc below 1; else first, first + Inc, ... up to End.
std::optional<NumberRange> CheckedSeries(int first, int end, int inc);

// A table whose rows begin with a number the data check asks about: the load
// number of the load rows.
template <class Row, int Row::*First>
class CFirstNumberTable : public CRowTable<Row> {
 public:
  // 1 when a leading row holds the number in its first field.
  int HasFirstNumber(int number) const {
    return m_firstNumbers.For(*this).FirstRow(number) >= 0 ? 1 : 0;
  }

 private:
  CTableIndex m_firstNumbers{IndexedRows::leading, RowRanges<Row>([](const Row& row) -> std::optional<NumberRange> {
                               return NumberRange{row.*First, 0, 1};
                             })};
};

// 1 when a row, from the first row up to the first empty slot, holds the key
// in its first integer field.
template <class Table>
int TableHasNumber(const Table& table, int key) {
  return table.HasFirstNumber(key);
}
