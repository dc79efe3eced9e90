#include "platform/SlimString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

TEST(SlimString, HoldsOnePointerAndCopiesOwnTheirText) {
  static_assert(sizeof(vorn::SlimString) == sizeof(void*));
  vorn::SlimString text;
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.str(), "");

  text = std::string("橋脚 P1");
  vorn::SlimString copy = text;
  text = std::string("径間 2");
  EXPECT_EQ(copy, std::string("橋脚 P1"));
  EXPECT_FALSE(copy == text);

  EXPECT_EQ(copy.Take(), "橋脚 P1");
  EXPECT_TRUE(copy.empty());
  copy = text;
  EXPECT_TRUE(copy == text);
}

// A caller may keep the text's reference while the text changes, as it
// could with a std::string member.
TEST(SlimString, ReferenceStaysGoodThroughChanges) {
  vorn::SlimString text;
  text = std::string("a comment longer than the short-string room");
  const std::string& held = text.str();
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(held, "");
  text = std::string("again");
  EXPECT_EQ(held, "again");
}
