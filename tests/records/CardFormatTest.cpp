#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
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

// The formatters' rules spelt out with printf: "%.<p>f" cut to the field
// while its integer part fits, else the "%.<p>e" mantissa cut to make room
// for "E" and the exponent without "+" or leading zeros; right-aligned.
std::string PrintfReal(double x, int width, int precision, double upper, double lower) {
  const auto padded = [width](const std::string& text) {
    return std::string(std::max(0, width - static_cast<int>(text.size())), ' ') + text;
  };
  if (x == 0.0) return padded("0");
  if (std::isnan(x)) return padded("NaN");
  if (std::isinf(x)) return padded(x > 0 ? "INF" : "-INF");
  char buffer[512];
  if ((x >= 0.01 && x < upper) || (x > lower && x <= -0.01)) {
    std::snprintf(buffer, sizeof buffer, "%.*f", precision, x);
    const std::string text(buffer);
    if (text.find('.') <= static_cast<size_t>(width)) return padded(text.substr(0, width));
  }
  std::snprintf(buffer, sizeof buffer, "%.*e", precision, x);
  const std::string text(buffer);
  const size_t e = text.find('e');
  const std::string exponent = std::to_string(std::atoi(text.c_str() + e + 1));
  return padded(text.substr(0, std::min(e, width - 1 - exponent.size())) + "E" + exponent);
}

TEST(CardFormat, RealFieldsMatchPrintf) {
  const double cases[] = {0.0, -0.0, 0.01, -0.01, 0.0099999999, 0.00999999999999, 0.5, -0.5, 0.0234375, 0.0703125,
                          1.000244140625, 0.9999995, 0.99999949999, 9.9999995, 99999.9999995, 12345.1234996,
                          999999999.4999999, 9999999999.4, 9999999999.5, -999999999.5, 1e10, -1e9, 1e14, -1e14,
                          999999999999999.9, 1e15, 1e-5, -1.2345678e-5, 1e-99, 1e-100, -1e-100, 1e100, 1e300,
                          -1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308, 123.456, 300.0, -299.99999,
                          1.0 / 3.0, -2.0 / 3.0, 4503599627370495.5, std::nan(""), INFINITY, -INFINITY};
  for (double x : cases) {
    EXPECT_EQ(FormatReal10(x), PrintfReal(x, 10, 6, 1e10, -1e9)) << x;
    EXPECT_EQ(FormatReal15(x), PrintfReal(x, 15, 11, 1e15, -1e14)) << x;
    EXPECT_EQ(CardRealField(x, 10), FormatReal10(x)) << x;
    EXPECT_EQ(CardRealField(x, 15), FormatReal15(x)) << x;
  }
  std::mt19937_64 random(3636);
  for (int i = 0; i < 200000; ++i) {
    // Every magnitude a double has, many of them with few decimals, and bit patterns at random.
    double x = std::pow(10.0, std::uniform_real_distribution<double>(-320.0, 308.0)(random));
    if (i % 4 == 1) x = std::round(x * 1e6) / 1e6;
    if (i % 4 == 2) x = std::bit_cast<double>(random());
    if (!std::isfinite(x)) continue;
    if (i % 2) x = -x;
    ASSERT_EQ(FormatReal10(x), PrintfReal(x, 10, 6, 1e10, -1e9)) << x;
    ASSERT_EQ(FormatReal15(x), PrintfReal(x, 15, 11, 1e15, -1e14)) << x;
  }
}

TEST(CardFormat, IntegerFieldsMatchPrintf) {
  const auto printed = [](int value, int width) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    return std::string(buffer);
  };
  const int values[] = {0, 1, -1, 9, 10, -10, 99, 100, 99999, 100000, -9999, -10000, 123456789, 1000000000,
                        2147483647, -2147483647 - 1};
  for (int width : {0, 1, 5, 10, 11, 12, 31, 32, 33, 40})
    for (int value : values) {
      EXPECT_EQ(CardIntField(value, width), printed(value, width)) << value << " in " << width;
      std::string appended = "x";
      AppendCardInt(appended, value, width);
      EXPECT_EQ(appended, "x" + printed(value, width)) << value << " in " << width;
    }
  std::mt19937 random(36);
  for (int i = 0; i < 100000; ++i) {
    const int value = static_cast<int>(random()) >> (random() % 32);
    const int width = i % 2 ? 5 : 10;
    ASSERT_EQ(CardIntField(value, width), printed(value, width)) << value;
  }
}

// A card writer's text comes out whole in order, also when it runs past its
// own buffer and with fields and blanks wider than the buffer or the room of a field.
TEST(CardFormat, CardWriterAppendsEverythingInOrder) {
  std::string out = "$head\n";
  std::string expected = out;
  {
    CardWriter card(out);
    for (int i = 0; i < 200; ++i) {
      card.Int(i, 5);
      card.Real(i * 0.5);
      card.Char(i % 8 == 7 ? '\n' : '|');
      expected += CardIntField(i, 5) + FormatReal10(i * 0.5) + (i % 8 == 7 ? "\n" : "|");
    }
    card.Blanks(1500);
    card.Int(-7, 40);
    card.Text(std::string(700, 'a'));
    card.Text("bc");
    card.LineEnd();
    EXPECT_EQ(card.Size(), expected.size() + 1500 + 40 + 703);
  }
  expected += std::string(1500, ' ') + std::string(38, ' ') + "-7" + std::string(700, 'a') + "bc\n";
  EXPECT_EQ(out, expected);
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
