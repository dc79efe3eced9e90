#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Codec.h"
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
// Its last append is Finish's, whose failure is the write's: the writer's end never throws.
static_assert(std::is_nothrow_destructible_v<CardWriter>);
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
    card.Finish();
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

namespace {

// What a card field reads as, worked out apart from the parsers: the field's
// bytes as cut from the line, the integer by strtoll clamped to int, the real
// by strtod over the number that atof's grammar takes from its front; the
// words inf and nan (after blanks and a sign) and values beyond a double
// refused.
struct ReferenceField {
  std::string text;
  int integer = 0;
  bool refused = false;
  double real = 0.0;

  ReferenceField(const std::string& line, CardColumn c) {
    if (c.start < static_cast<int>(line.size())) text = line.substr(c.start, c.width);
    integer = static_cast<int>(std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), INT_MIN, INT_MAX));
    size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos) i = text.size();
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const auto digitAt = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    size_t digits = 0;
    for (; digitAt(i); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
      for (++i; digitAt(i); ++i) ++digits;
    if (digits == 0) {
      std::string word = text.substr(start + (start < text.size() && (text[start] == '+' || text[start] == '-')), 3);
      for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      refused = word == "inf" || word == "nan";
      return;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      size_t j = i + 1;
      if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
      if (digitAt(j)) {
        while (digitAt(j)) ++j;
        i = j;
      }
    }
    real = std::strtod(text.substr(start, i - start).c_str(), nullptr);
    refused = !std::isfinite(real);
  }
};

}  // namespace

// Card lines of every shape, cut at columns of both layouts and at columns
// beyond the line's end: each field reads as the reference reads it, and a
// refused real throws with the field's text.
TEST(CardFormat, RandomCardFieldsReadAsTheReference) {
  std::mt19937_64 random(3636);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const char* const pieces[] = {"0", "1", "-4", "65536", "0.625000", "-25.000000", "10.00000000000", "1.50000E-3",
                                "1e999", "inf", "-NaN", "2147483648", "-99999999999", "+7", ".5", "5.", "-", "1.2.3",
                                "\t3", "12345678901234567890", "0.0000000000000000001", "9007199254740993"};
  for (int n = 0; n < 20000; ++n) {
    std::string line;
    for (int fields = pick(0, 9); fields > 0; --fields) {
      std::string piece = pieces[pick(0, static_cast<int>(std::size(pieces)) - 1)];
      if (pick(0, 9) == 0) piece[static_cast<size_t>(pick(0, static_cast<int>(piece.size()) - 1))] = static_cast<char>(pick(1, 255));
      const int width = std::vector<int>{5, 10, 15}[static_cast<size_t>(pick(0, 2))];
      line += std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(piece.size()))), ' ') + piece;
    }
    const CardColumn column{pick(0, static_cast<int>(line.size()) + 5), std::vector<int>{5, 10, 15}[static_cast<size_t>(pick(0, 2))]};
    const ReferenceField expected(line, column);
    ASSERT_EQ(CardInt(line, column), expected.integer) << '"' << line << "\" at " << column.start;
    if (expected.refused) {
      try {
        CardReal(line, column);
        FAIL() << "not refused: \"" << expected.text << '"';
      } catch (const NumberFieldError& error) {
        // The field up to a comma, in UTF-8, as the message shows it.
        EXPECT_EQ(error.Field(), vorn::FromCp932(Trim(std::string_view(expected.text).substr(0, expected.text.find(',')))));
      }
    } else {
      const double read = CardReal(line, column);
      ASSERT_EQ(std::memcmp(&read, &expected.real, sizeof read), 0) << '"' << expected.text << "\": " << read;
    }
  }
}
