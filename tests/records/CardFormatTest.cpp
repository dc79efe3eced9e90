#include <gtest/gtest.h>

#include <clocale>

#include "platform/ScopedValue.h"
#include "records/CardFormat.h"

TEST(CardFormat, FormatReal10) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "         0"},          {0.5, "  0.500000"},          {0.01, "  0.010000"},
      {-0.01, " -0.010000"},        {123.456, "123.456000"},       {12345678.9, "12345678.9"},
      {9999999999.4, "9999999999"}, {-999999999.5, "-999999999"},  {0.001, "1.00000E-3"},
      {1.2345678e-5, "1.23456E-5"}, {1e10, "1.00000E10"},          {-1e9, "-1.00000E9"},
      {1e-100, "1.000E-100"},       {-0.5, " -0.500000"},          {0.0099999, "9.99990E-3"},
      // Rounding that carries into an eleventh digit falls back to the exponent form.
      {9999999999.9999996, "1.00000E10"}, {-999999999.9999996, "-1.00000E9"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReal10(c.x), c.text) << c.x;
}

TEST(CardFormat, FormatReal15) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {123.456, "123.45600000000"}, {1e10, "10000000000.000"}, {0.001, "1.0000000000E-3"},
      {0.0, "              0"},     {-1e14, "-1.000000000E14"}, {999999999999999.9, "999999999999999"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReal15(c.x), c.text) << c.x;
}

TEST(CardFormat, FormattingIgnoresADecimalCommaLocale) {
  std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_EQ(FormatReal10(123.456), "123.456000");
  EXPECT_EQ(FormatReal10(0.001), "1.00000E-3");
  EXPECT_DOUBLE_EQ(CardReal("    1.5   ", {0, 10}), 1.5);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(CardFormat, TrimZeros) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"1.00000E-3", "1.E-3"}, {"1.50000E-3", "1.5E-3"}, {"2.000", "2."},
                        {"120", "120"},          {"  1.500  ", "1.5"},     {"0e5", "0E5"},
                        {"1.5e10", "1.5E10"}};
  for (const Case& c : cases) EXPECT_EQ(TrimZeros(c.in), c.out) << c.in;
}

TEST(CardFormat, SmallHelpers) {
  EXPECT_EQ(IntPow(2, 0), 1);
  EXPECT_EQ(IntPow(2, 5), 32);
  EXPECT_EQ(IntPow(3, -1), 0);
  EXPECT_EQ(ReplaceAll("a%Nb%N", "%N", "[%N]"), "a[%N]b[%N]");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");

  {
    vorn::ScopedValue<int> layout(g_bLongFormat, 0);
    EXPECT_EQ(IsShortIdOverflow(99999), 0);
    EXPECT_EQ(IsShortIdOverflow(100000), 1);
  }
  vorn::ScopedValue<int> layout(g_bLongFormat, 1);
  EXPECT_EQ(IsShortIdOverflow(100000), 0);
}

TEST(CardFormat, FieldsAreCutByColumnAndShortLinesGiveZero) {
  std::vector<CardColumn> layout = ConsecutiveColumns({5, 5, 10});
  EXPECT_EQ(layout[2].start, 10);
  std::string line = "   12   -3       1.5";
  EXPECT_EQ(CardInt(line, layout[0]), 12);
  EXPECT_EQ(CardInt(line, layout[1]), -3);
  EXPECT_DOUBLE_EQ(CardReal(line, layout[2]), 1.5);
  EXPECT_EQ(CardInt("   12", layout[1]), 0);
  EXPECT_EQ(CardField("   12", 3, 10), "12");
}

TEST(CardFormat, TextFieldsKeepTheirColumnsInShiftJisBytes) {
  // "節点A" is 5 bytes in CP932: a field of 4 must not split the second character.
  EXPECT_EQ(CardTextField("節点A", 4), "\x90\xDF\x93\x5F");
  EXPECT_EQ(CardTextField("節点A", 3), "\x90\xDF ");
  EXPECT_EQ(CardTextField("ab", 4, true), "  ab");
  EXPECT_EQ(CardText("  \x90\xDF\x93\x5F  x", {0, 8}), "節点");
}
