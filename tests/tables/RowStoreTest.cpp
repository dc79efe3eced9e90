#include <gtest/gtest.h>

#include "tables/RowStore.h"
#include "records/MxRecord.h"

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
