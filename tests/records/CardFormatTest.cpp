#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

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

// The fixed form of both formatters gives, byte for byte, what "%.6f" and
// "%.11f" give, cut to the field: exact ties round to even, carries reach
// the integer part.
TEST(CardFormat, FixedFormMatchesPrintf) {
  struct Case {
    double x;
    const char* text10;
    const char* text15;
  };
  const Case cases[] = {
      {0.0234375, "  0.023438", "  0.02343750000"},  // 3/128: a tie at the 7th decimal, up to even
      {0.0703125, "  0.070312", "  0.07031250000"},  // 9/128: down to even
      {-0.0703125, " -0.070312", " -0.07031250000"},
      {1.000244140625, "  1.000244", "  1.00024414062"},  // 1 + 2^-12: a tie at the 12th decimal
      {5.000732421875, "  5.000732", "  5.00073242188"},
      {0.9999995, "  1.000000", "  0.99999950000"},  // the decimals carry into the integer part
      {-12.99999999999, "-13.000000", "-12.99999999999"},
      {123456.1234565, "123456.123", "123456.12345650"},
      {99999.99999999999, "100000.000", "99999.999999999"},
      {999999999.9999999, "1000000000", "999999999.99999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatReal10(c.x), c.text10) << c.x;
    EXPECT_EQ(FormatReal15(c.x), c.text15) << c.x;
  }
}

TEST(CardFormat, FixedFormMatchesPrintfOverManyValues) {
  const auto printed = [](double x, int width, int precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", precision, x);
    std::string text(buffer);
    const size_t point = text.find('.');
    if (point > static_cast<size_t>(width)) return std::string();  // the exponent form
    text.resize(std::min(text.size(), static_cast<size_t>(width)));
    return std::string(width - text.size(), ' ') + text;
  };
  std::mt19937_64 random(36);
  for (int i = 0; i < 200000; ++i) {
    // Magnitudes from 0.01 to 10^15, many of them with few decimals.
    double x = std::pow(10.0, std::uniform_real_distribution<double>(-2.0, 15.0)(random));
    if (i % 3 == 0) x = std::round(x * 1024.0) / 1024.0;
    if (i % 2) x = -x;
    if ((x >= 0.01 && x < 1e10) || (x > -1e9 && x <= -0.01)) {
      const std::string expected = printed(x, 10, 6);
      if (!expected.empty()) {
        ASSERT_EQ(FormatReal10(x), expected) << x;
      }
    }
    if ((x >= 0.01 && x < 1e15) || (x > -1e14 && x <= -0.01)) {
      const std::string expected = printed(x, 15, 11);
      if (!expected.empty()) {
        ASSERT_EQ(FormatReal15(x), expected) << x;
      }
    }
  }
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
