#include <gtest/gtest.h>

#include <clocale>

#include "platform/NumberText.h"

using namespace vorn;

TEST(NumberText, ParsesLikeTheCLibrary) {
  struct IntCase {
    const char* text;
    int value;
  };
  const IntCase ints[] = {{"  12", 12}, {"-7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0},
                          {" 1 2", 1},  {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  for (const IntCase& c : ints) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;

  struct RealCase {
    const char* text;
    double value;
  };
  const RealCase reals[] = {{" 1.5", 1.5}, {"-2.5e3", -2500.0}, {"1.5E-3x", 0.0015}, {".5", 0.5},
                            {"5.", 5.0},   {"abc", 0.0},        {"1e", 1.0},          {"1,5", 1.0},
                            {"inf", 0.0},  {"nan", 0.0},        {"0x10", 0.0},        {"   ", 0.0}};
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
