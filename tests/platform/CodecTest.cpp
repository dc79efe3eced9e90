#include <gtest/gtest.h>

#include "platform/Codec.h"

using namespace vorn;

TEST(Codec, MapsTheCp932Extensions) {
  struct Case {
    const char* utf8;
    const char* cp932;
  };
  const Case cases[] = {
      {"Ⅰ", "\x87\x54"},   {"Ⅱ", "\x87\x55"}, {"～", "\x81\x60"}, {"ｱ", "\xB1"},
      {"節点番号", "\x90\xDF\x93\x5F\x94\xD4\x8D\x86"}, {"abc", "abc"}, {"①", "\x87\x40"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_TRUE(Utf8ToCp932(c.utf8, out)) << c.utf8;
    EXPECT_EQ(out, c.cp932) << c.utf8;
    EXPECT_EQ(FromCp932(c.cp932), c.utf8) << c.utf8;
  }
}

TEST(Codec, ReportsCharactersOutsideCp932) {
  std::string out;
  EXPECT_FALSE(Utf8ToCp932("a😀b", out));
  EXPECT_EQ(out, "a?b");
  EXPECT_FALSE(IsCp932Encodable("한국어"));
  EXPECT_TRUE(IsCp932Encodable("鉄筋コンクリート"));
}

TEST(Codec, BadBytesBecomeReplacementCharacters) {
  EXPECT_EQ(FromCp932("a\x81"), "a\xEF\xBF\xBD");
}

TEST(Codec, SafeLengthNeverSplitsADoubleByteCharacter) {
  std::string s = ToCp932("ab節点");  // a b [2] [2]
  EXPECT_EQ(Cp932SafeLength(s, 3), 2u);
  EXPECT_EQ(Cp932SafeLength(s, 4), 4u);
  EXPECT_EQ(Cp932SafeLength(s, 5), 4u);
  EXPECT_EQ(Cp932SafeLength(s, 100), 6u);
  EXPECT_EQ(Cp932SafeLength("\xB1\xB2", 1), 1u);  // half-width katakana is one byte
  EXPECT_EQ(Cp932Length("節点"), 4u);
}
