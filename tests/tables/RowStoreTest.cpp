#include <gtest/gtest.h>

#include "tables/RowStore.h"
#include "records/MxRecord.h"
#include "support/FailingAllocation.h"

namespace {
// Distinct addresses to stand for rows; the store never dereferences them.
CMxRecord g_rows[4];
CMxRecord* const A = &g_rows[0];
CMxRecord* const B = &g_rows[1];
CMxRecord* const C = &g_rows[2];
CMxRecord* const D = &g_rows[3];

void Fill(CRowStore& store, std::initializer_list<CMxRecord*> rows) {
  for (CMxRecord* r : rows) store.Add(r);
}
}  // namespace

TEST(RowStore, GrowsSparselyPageByPage) {
  CRowStore store;
  EXPECT_EQ(store.GetSize(), 0);
  EXPECT_EQ(store.GetLast(), -1);
  EXPECT_TRUE(store.SetAt(300, A));
  EXPECT_EQ(store.GetSize(), 301);
  EXPECT_FALSE(store.PageExists(0));
  EXPECT_TRUE(store.PageExists(1));
  for (int i = 0; i < 300; ++i) ASSERT_EQ(store.GetAt(i), nullptr);
  EXPECT_EQ(store.GetAt(300), A);
  EXPECT_EQ(store.GetAt(-1), nullptr);
  EXPECT_EQ(store.GetAt(301), nullptr);
  // Null at the last index keeps the slot: a trailing empty row stays a row.
  store.SetAt(300, nullptr);
  EXPECT_EQ(store.GetSize(), 301);
  EXPECT_EQ(store.GetLast(), -1);
}

TEST(RowStore, RefusesSlotsPastTheLimit) {
  CRowStore store;
  EXPECT_FALSE(store.SetAt(65536, A));
  EXPECT_EQ(store.GetSize(), 0);
  EXPECT_TRUE(store.SetAt(65535, A));
  EXPECT_EQ(store.GetSize(), 65536);
  EXPECT_FALSE(store.Add(B));
  // An insertion that would push rows out of the store is refused whole.
  EXPECT_EQ(store.InsertAt(10, 1), 65536);
  EXPECT_EQ(store.GetAt(65535), A);
}

TEST(RowStore, InsertAndRemove) {
  CRowStore store;
  Fill(store, {A, B, C, D});
  EXPECT_EQ(store.InsertAt(2, 3), 7);
  const CMxRecord* expected[] = {A, B, nullptr, nullptr, nullptr, C, D};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(store.GetAt(i), expected[i]) << i;

  CRowStore tail;
  Fill(tail, {A, B, C, D});
  EXPECT_EQ(tail.InsertAt(4, 1), 4);
  EXPECT_EQ(tail.RemoveAt(0, 0), 4);
  EXPECT_EQ(tail.RemoveAt(1, 10), 1);
  EXPECT_EQ(tail.GetAt(0), A);
  EXPECT_EQ(tail.GetAt(1), nullptr);
}

namespace {
// The store holds the rows at their indexes and nothing else up to its size.
void ExpectRows(const CRowStore& store, const std::vector<std::pair<int, CMxRecord*>>& rows, const char* what) {
  std::vector<CMxRecord*> expected(store.GetSize(), nullptr);
  for (auto [index, row] : rows)
    if (index < store.GetSize()) expected[index] = row;
  for (int i = 0; i < store.GetSize(); ++i) ASSERT_EQ(store.GetAt(i), expected[i]) << what << " at " << i;
}
}  // namespace

// Rows that move after others into a page not yet made: when there is no
// memory for it, no row moves; else every row lands where it belongs.
TEST(RowStore, InsertAndRemoveMoveEveryRowOrNone) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, CMxRecord*>> rows;
    bool insert;
    int start, count;
    std::vector<std::pair<int, CMxRecord*>> after;
  } cases[] = {
      {"insert", {{0, A}, {250, B}, {600, C}}, true, 0, 10, {{10, A}, {260, B}, {610, C}}},
      {"remove", {{0, A}, {300, B}, {900, C}}, false, 0, 200, {{100, B}, {700, C}}},
  };
  for (const Case& c : cases) {
    CRowStore store;
    for (auto [index, row] : c.rows) store.SetAt(index, row);
    const int size = store.GetSize();
    const int stopped = test_support::RunWithEachAllocationFailing(
        [&] { c.insert ? store.InsertAt(c.start, c.count) : store.RemoveAt(c.start, c.count); },
        [&] {
          EXPECT_EQ(store.GetSize(), size) << c.what;
          ExpectRows(store, c.rows, c.what);
        });
    EXPECT_GE(stopped, 1) << c.what;
    EXPECT_EQ(store.GetSize(), size + (c.insert ? c.count : -c.count)) << c.what;
    ExpectRows(store, c.after, c.what);
  }
}
