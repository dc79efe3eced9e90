/*
 * Checks the error catalogue and the list that collects findings. A finding carries a code, its
 * place in a table, two values and a level; GetText turns the code into an item name or a message
 * with the values filled in. The list has room for 100 findings and raises a flag when one more is
 * added.
 */
#include <gtest/gtest.h>

#include <string>

#include "records/MxErrorList.h"
#include "records/MxNode.h"

namespace {

// Passing 1 to GetText selects the short item name instead of the message.
std::string Item(int code) {
  CMxError e;
  e.Set(code, 1, 0, 0, 12, 3, 0, nullptr);
  std::string text;
  return e.GetText(text, 1);
}

// The text starts with leftovers, so a message that was appended instead of replaced would fail
// the comparisons.
std::string Message(int code, int value1 = 12, int value2 = 3) {
  CMxError e;
  e.Set(code, 1, 0, 0, value1, value2, 0, nullptr);
  std::string text = "left over";
  return e.GetText(text, 0);
}

}  // namespace

TEST(MxError, TextsFillTwoOneOrNoPlaceholders) {
  EXPECT_EQ(Item(7), "節点");
  EXPECT_EQ(Message(7), "節点番号12が複数個(3個)存在します");
  EXPECT_EQ(Message(101, 5, -2), "要素5のi端側節点番号-2が存在しません");
  EXPECT_EQ(Message(6), "節点番号12は使用されていません");
  EXPECT_EQ(Message(8), "節点が定義されていません");
  EXPECT_EQ(Message(202), "拘束の方向が指定されていません);");
  EXPECT_EQ(Item(1504), "ﾌｧｲﾙｱｸｾｽ静解");
  EXPECT_EQ(Message(1504, 0, 0), "静解書出ﾌｧｲﾙの荷重ｹｰｽ0、ｽﾃｯﾌﾟ0が存在しません");
}

TEST(MxError, ItemNamesFollowThePropertyKind) {
  EXPECT_EQ(Item(315), "断面");
  EXPECT_EQ(Item(316), "ｽｶﾗｰ");
  EXPECT_EQ(Item(321), "弾性ﾋﾞｰﾑ");
  EXPECT_EQ(Item(328), "ﾌﾟﾛﾊﾟﾃｨ");
  EXPECT_EQ(Item(329), "断面");
  EXPECT_EQ(Item(333), "ｷﾞｬｯﾌﾟ");
  EXPECT_EQ(Item(336), "剛体");
  EXPECT_EQ(Item(338), "弾性ﾋﾞｰﾑ");
  EXPECT_EQ(Item(2606), "トラス");
  EXPECT_EQ(Message(2606, 4, 9), "断面4で使用する材料(G)9が定義されていません");
}

TEST(MxError, CodesOutsideTheCatalogue) {
  // Gaps between known codes, large codes and negative ones share the same fallback texts.
  for (int code : {5001, 5009, 5019, 508, 9999, -1}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Item(code), "???");
    EXPECT_EQ(Message(code), "原因不明のエラーです");
  }
}

TEST(MxError, TheCatalogueHolds231CodesIn230Entries) {
  int codes = 0;
  for (int code = 1; code < 10000; ++code) codes += FindCatalogueText(code) ? 1 : 0;
  EXPECT_EQ(codes, 231);
  // These two codes share one entry, which is why 231 codes need 230 entries.
  EXPECT_EQ(FindCatalogueText(1406), FindCatalogueText(1407));
  EXPECT_EQ(Message(1407), "動解書出ﾌｧｲﾙの出力時間が、解析時間の範囲外です");
  EXPECT_EQ(Item(1407), "ﾌｧｲﾙｱｸｾｽ動解");
}

TEST(MxError, ClearAndCopyLeaveTheLevel) {
  CMxNode row;
  CMxError a;
  a.Set(103, 2, 4, 5, 6, 7, 1, &row);
  CMxError b;
  b.Copy(a);
  EXPECT_EQ(b.m_nCode, 103);
  EXPECT_EQ(b.m_nTableId, 2);
  EXPECT_EQ(b.m_nRow, 4);
  EXPECT_EQ(b.m_nColumn, 5);
  EXPECT_EQ(b.m_nValue1, 6);
  EXPECT_EQ(b.m_nValue2, 7);
  EXPECT_EQ(b.m_pRow, &row);
  // The level stays at b's own 0, although a has level 1; Clear keeps it in the same way.
  EXPECT_EQ(b.m_nLevel, 0);
  a.Clear();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.m_pRow, nullptr);
  EXPECT_EQ(a.m_nLevel, 1);
}

TEST(MxErrorList, HoldsAHundredFindings) {
  CMxErrorList list;
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.CountLevel(0), 0);
  EXPECT_EQ(list.CountLevel(1), 0);
  // An unused slot gives an empty finding, whereas an index outside 0 to 99 gives null.
  ASSERT_NE(list.GetAt(0), nullptr);
  EXPECT_TRUE(list.GetAt(0)->IsEmpty());
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetAt(100), nullptr);

  // Level 1 goes to i = 0, 3, ..., 99, which is 34 findings and leaves 66 at level 0.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(list.Add(i + 1, 1, i, 0, i, 0, i % 3 == 0 ? 1 : 0, nullptr), i);
  EXPECT_EQ(list.m_bOverflow, 0);
  // The finding that does not fit is dropped, and the flag is the lasting sign of it until Clear.
  EXPECT_EQ(list.Add(999, 2, 0, 0, 0, 0, 0, nullptr), -1);
  EXPECT_EQ(list.m_bOverflow, 1);
  EXPECT_EQ(list.GetCount(), 100);
  EXPECT_EQ(list.CountLevel(1), 34);
  EXPECT_EQ(list.CountLevel(0), 66);
  EXPECT_EQ(list.GetAt(99)->m_nCode, 100);
  EXPECT_EQ(list.GetAt(0)->m_nCode, 1);

  list.Clear();
  EXPECT_EQ(list.m_bOverflow, 0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.Add(5, 1, 0, 0, 0, 0, 0, nullptr), 0);
}
