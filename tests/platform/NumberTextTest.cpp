#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/NumberText.h"

using namespace vorn;

TEST(NumberText, ParsesLikeTheCLibrary) {
  struct IntCase {
    const char* text;
    int value;
  };
  const IntCase ints[] = {{"  12", 12}, {"-7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0},
                          {" 1 2", 1},  {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
                          {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1},
                          {"-2147483647", -2147483647}, {"         -12", -12}, {"                7", 7},
                          {"        \t+5", 5}, {"                ", 0}, {"        x1", 0},
                          {"00000000000000000000042", 42}, {"123456789012345678901234567890", 2147483647}};
  for (const IntCase& c : ints) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;

  struct RealCase {
    const char* text;
    double value;
  };
  const RealCase reals[] = {{" 1.5", 1.5}, {"-2.5e3", -2500.0}, {"1.5E-3x", 0.0015}, {".5", 0.5},
                            {"5.", 5.0},   {"abc", 0.0},        {"1e", 1.0},          {"1,5", 1.0},
                            {"inf", 0.0},  {"nan", 0.0},        {"0x10", 0.0},        {"   ", 0.0},
                            {"           -2.25", -2.25}, {"        \t 1e2", 100.0}, {"                ", 0.0}};
  for (const RealCase& c : reals) EXPECT_DOUBLE_EQ(TextToReal(c.text), c.value) << c.text;
}

TEST(NumberText, FormatsWithCSemantics) {
  EXPECT_EQ(StrFormat("%5d%10d", 12, -3), "   12        -3");
  EXPECT_EQ(StrFormat("%10.4f", 3.14159), "    3.1416");
  EXPECT_EQ(StrFormat("%s", std::string(300, 'x').c_str()).size(), 300u);
  EXPECT_EQ(FormatExp3(1500.0, 15, 6), "  1.500000e+003");
  EXPECT_EQ(FormatExp3(-1.5e-120, 15, 6), " -1.500000e-120");
  EXPECT_EQ(FormatExp3(0.0, 15, 6), "  0.000000e+000");
}

TEST(NumberText, IgnoresADecimalCommaLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_EQ(StrFormat("%10.4f", 3.14159), "    3.1416");
  EXPECT_EQ(FormatExp3(1500.0, 15, 6), "  1.500000e+003");
  EXPECT_DOUBLE_EQ(TextToReal("1.25"), 1.25);
  std::setlocale(LC_ALL, saved.c_str());
}

// Exact values, bit for bit, where a faster parser could part from strtod:
// the ends of the range, halfway cases, long digit strings, signs.
TEST(NumberText, RealsAreExactlyWhatStrtodGives) {
  const std::string longDigits = "0." + std::string(200, '3');
  const char* const texts[] = {"+1.5",
                               "-0",
                               "1e308",
                               "1e309",
                               "-1e400",
                               "1e-400",
                               "4.9406564584124654e-324",
                               "2.2250738585072011e-308",
                               "9007199254740993",
                               "0.1000000000000000055511151231257827",
                               "123456789012345678901234567890e-20",
                               " -12.750E+02  ",
                               longDigits.c_str()};
  for (const char* text : texts) {
    const double expected = std::strtod(text, nullptr);
    const double parsed = TextToReal(text);
    EXPECT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << text << ": " << parsed << " against " << expected;
  }
  EXPECT_EQ(TextToReal("1e309"), HUGE_VAL);
  EXPECT_EQ(TextToReal("4.9406564584124654e-324"), 0x1p-1074);
}

// Card fields of every shape, compared bit for bit with strtod: short and
// long digit strings, the point anywhere, exponents around the exact range.
TEST(NumberText, RandomCardNumbersAreWhatStrtodGives) {
  std::mt19937_64 random(36);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int n = 0; n < 100000; ++n) {
    std::string text(static_cast<size_t>(pick(0, 4)), ' ');
    if (const int sign = pick(0, 2); sign) text += sign == 1 ? '-' : '+';
    const int digits = pick(1, 22), point = pick(-1, digits);
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + pick(0, 9));
    }
    if (pick(0, 2) == 0) {
      text += pick(0, 1) ? 'E' : 'e';
      text += std::to_string(pick(-30, 30));
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    const double parsed = TextToReal(text);
    ASSERT_EQ(std::memcmp(&parsed, &expected, sizeof parsed), 0) << text << ": " << parsed << " against " << expected;
  }
}
